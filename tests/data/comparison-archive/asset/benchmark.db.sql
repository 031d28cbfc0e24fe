-- Comparison fixture for the tests: 18 processors with figures (processor 3
-- has no multi-core figure, processor 1 a NULL battery), one row whose model
-- the model database lacks, and one Mac.
CREATE TABLE benchmarks (
  device_id INTEGER NOT NULL,
  platform TEXT NOT NULL,
  score INTEGER,
  multicore_score INTEGER,
  battery INTEGER,
  metal INTEGER,
  opencl INTEGER,
  renderscript INTEGER,
  cuda INTEGER,
  samples INTEGER NOT NULL DEFAULT 1
);
INSERT INTO benchmarks VALUES
  (1, 'processor', 100, 200, NULL, 0, 50, 0, 0, 999),
  (2, 'processor', 200, 400, 20, 0, 100, 0, 0, 998),
  (3, 'processor', 300, 0, 30, 0, 150, 0, 0, 997),
  (4, 'processor', 400, 800, 40, 0, 200, 0, 0, 996),
  (5, 'processor', 500, 1000, 50, 0, 250, 0, 0, 995),
  (6, 'processor', 600, 1200, 60, 0, 300, 0, 0, 994),
  (7, 'processor', 700, 1400, 70, 0, 350, 0, 0, 993),
  (8, 'processor', 800, 1600, 80, 0, 400, 0, 0, 992),
  (9, 'processor', 900, 1800, 90, 0, 450, 0, 0, 991),
  (10, 'processor', 1000, 2000, 100, 0, 500, 0, 0, 990),
  (11, 'processor', 1100, 2200, 110, 0, 550, 0, 0, 989),
  (12, 'processor', 1200, 2400, 120, 0, 600, 0, 0, 988),
  (13, 'processor', 1300, 2600, 130, 0, 650, 0, 0, 987),
  (14, 'processor', 1400, 2800, 140, 0, 700, 0, 0, 986),
  (15, 'processor', 1500, 3000, 150, 0, 750, 0, 0, 985),
  (16, 'processor', 1600, 3200, 160, 0, 800, 0, 0, 984),
  (17, 'processor', 1700, 3400, 170, 0, 850, 0, 0, 983),
  (18, 'processor', 1800, 3600, 180, 0, 900, 0, 0, 982),
  (999, 'processor', 5000, 9000, 1, 0, 0, 0, 0, 5000),
  (2, 'mac', 700, 1400, NULL, 0, 0, 0, 0, 10);
