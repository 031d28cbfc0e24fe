-- The comparison database (archive entry asset/benchmark.db): one row of scores
-- per device model (an id of the model database base/gadget.db) and platform.
-- It holds only results measured with this project; assets/README.md says how a
-- row is added from a saved result file.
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
  samples INTEGER NOT NULL DEFAULT 1,
  source TEXT NOT NULL DEFAULT '',
  PRIMARY KEY (device_id, platform)
);

-- The reference machine: an 8-vCPU Zen 5 virtual machine (Debian 12), default
-- CPU run of 2026-12-13 (build/bin/quillmark4 --cpu), the run with the median
-- single-core score of three; entered with scripts/add-comparison-entry.
INSERT INTO benchmarks (device_id, platform, score, multicore_score, samples, source) VALUES (26, 'processor', 1108, 5930, 1, 'result b109785ffbd94111883b4dc59f0ab563 of 2026-12-13T15:47:40Z');
