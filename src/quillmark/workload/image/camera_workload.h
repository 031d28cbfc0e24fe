// The Camera workload (213, images per second): what a photo application does
// with one picture. Every worker, per iteration, decodes a JPEG photo, applies
// the filter described in a JSON file (Gaussian blur, overlays composited from
// encrypted PNG files, a contrast stretch), re-encodes the result as JPEG at
// quality 70, hashes it with SHA-256 and records it as one row of its own
// in-memory photo database.
//
// The filter is kept zlib-compressed and is inflated and parsed again in every
// iteration; the overlays are kept AES-256-CTR-encrypted under a key derived
// with PBKDF2 from each overlay's name, and are decrypted and decoded again in
// every iteration. Everything the filter file says (sigma, overlay names, points)
// is input: a value the filters cannot take fails the workload with an
// exception, never the process.
#ifndef QUILLMARK_WORKLOAD_IMAGE_CAMERA_WORKLOAD_H_
#define QUILLMARK_WORKLOAD_IMAGE_CAMERA_WORKLOAD_H_

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/data.h"
#include "quillmark/workload/cpu_workload.h"

class FileAsset;
struct sqlite3;

namespace quillmark {

// The archive entries the factory's workload reads.
extern const char kCameraPhotoAsset[];   // "workload/camera-workload.jpeg"
extern const char kCameraSchemaAsset[];  // "workload/camera.sql"
extern const char kCameraFilterAsset[];  // "workload/camera-filter.json"

class CameraWorkload : public CPUWorkload {
 public:
  static constexpr int kQuality = 70;

  static std::unique_ptr<Workload> factory(SectionType section, const WorkloadOptions* options);
  // Looks up the photo, copies the schema, keeps the filter compressed and
  // encrypts every overlay its "composite" operations name. Throws
  // std::runtime_error for a missing entry or a malformed filter.
  CameraWorkload(SectionType section, const WorkloadOptions* options,
                 const std::string& photo = kCameraPhotoAsset,
                 const std::string& schema = kCameraSchemaAsset,
                 const std::string& filter = kCameraFilterAsset);
  ~CameraWorkload() override;

  int workload_id() const override { return kWorkloadCamera; }
  // 19.3 MiB measured per extra worker at full size; stated with a margin.
  uint64_t memory_per_worker() const override { return uint64_t{24} << 20; }
  WorkloadUnit units() const override { return kUnitImagesSec; }
  // Opens worker tid's in-memory database.
  void initialize(int tid) override;
  // Runs the schema script on worker tid's database.
  void reset(int tid) override;
  // Processes one photo into one new row of worker tid's database.
  void worker(int tid) override;
  // One image per worker.
  uint64_t compute_work() const override { return static_cast<uint64_t>(workers()); }

  // Worker tid's database (null before its initialize).
  sqlite3* database(int tid) const { return databases_.at(tid).get(); }
  // The stored filter, compressed.
  const base::Data& compressed_filter() const { return filter_; }
  // The encrypted overlays by name.
  const std::map<std::string, base::Data>& overlays() const { return overlays_; }

 private:
  struct DatabaseCloser {
    void operator()(sqlite3* db) const;
  };

  FileAsset* photo_;  // owned by the asset registry
  std::string sql_;   // the schema script
  base::Data filter_;
  std::map<std::string, base::Data> overlays_;
  std::vector<std::unique_ptr<sqlite3, DatabaseCloser>> databases_;  // slot tid: worker tid
};

namespace camera_workload_internal {

// AES-256-CTR over length bytes with the key PBKDF2-HMAC-SHA1 derives from name
// (256 iterations, the workload's fixed salt) and a fixed counter block; the same
// call encrypts and decrypts.
base::Data encrypt(const unsigned char* data, size_t length, const std::string& name);

}  // namespace camera_workload_internal
}  // namespace quillmark

#endif  // QUILLMARK_WORKLOAD_IMAGE_CAMERA_WORKLOAD_H_
