-- The Camera workload's photo table. Every iteration runs this script again on
-- the worker's database before the worker records its photo, so it must leave
-- the same empty table however often it has run before.
DROP TABLE IF EXISTS CWPhotos;
CREATE TABLE CWPhotos(
  id INTEGER PRIMARY KEY,
  uuid TEXT NOT NULL UNIQUE,
  createDate TEXT NOT NULL,
  fileName TEXT NOT NULL,
  fileSize INTEGER NOT NULL,
  fileHash TEXT NOT NULL,
  width INTEGER NOT NULL,
  height INTEGER NOT NULL,
  filterName TEXT,
  originalFileName TEXT,
  originalFileSize INTEGER
);
CREATE INDEX CWPhotosByHash ON CWPhotos(fileHash);
CREATE INDEX CWPhotosByDate ON CWPhotos(createDate);
