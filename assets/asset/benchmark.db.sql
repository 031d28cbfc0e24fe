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
