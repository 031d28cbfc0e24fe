// The Camera workload. The photo entry, the compressed filter and the encrypted
// overlays are shared read-only; each worker has its own database, working image
// and buffers.
#include "quillmark/workload/image/camera_workload.h"

#include <sqlite3.h>

#include <array>
#include <stdexcept>

#include "base/alloc.h"
#include "base/asset_manager.h"
#include "base/compression.h"
#include "base/crypto/aes.h"
#include "base/crypto/pbkdf2.h"
#include "base/crypto/sha2.h"
#include "base/file_asset.h"
#include "base/image.h"
#include "base/jpeg_codec.h"
#include "base/json.h"
#include "base/logging.h"
#include "base/png_codec.h"
#include "base/string_util.h"
#include "quillmark/workload/image/convolution.h"
#include "quillmark/workload/text/sqlite_status.h"

namespace quillmark {

const char kCameraPhotoAsset[] = "workload/camera-workload.jpeg";
const char kCameraSchemaAsset[] = "workload/camera.sql";
const char kCameraFilterAsset[] = "workload/camera-filter.json";

namespace {

// Row alignment passed to both the JPEG and the PNG decoders, so the photo and every overlay come
// out with the same row alignment.
constexpr int kRowAlignment = 32;

// Parses the filter text as a JSON object and returns its "operations" array. The constructor
// calls it on the raw asset and every worker calls it on the text inflated from filter_, so both
// walk the same list of operations.
json::Array operations_of(const uint8_t* text, size_t length) {
  json::Object filter;
  filter.parse(text, length);
  return filter.value("operations").get<json::Array>();
}

// Reads the first three elements of the array under key as floats. For example, "black_point":
// [10, 20, 30] gives {10, 20, 30}, and any further elements are ignored.
std::array<float, 3> point(const json::Object& operation, const char* key) {
  const json::Array values = operation.value(key).get<json::Array>();
  return {values.value(0).get<float>(), values.value(1).get<float>(), values.value(2).get<float>()};
}

}  // namespace

namespace camera_workload_internal {

// The key depends only on name, so the constructor and the worker derive the same key for the same
// overlay. Because CTR XORs a keystream that starts again from the same counter block on each
// call, a second call on the output returns the input bytes.
base::Data encrypt(const unsigned char* data, size_t length, const std::string& name) {
  static const char kSalt[] = "d04f7b2a9e61c853f17a0b4e62d95c38";
  unsigned char key[32];
  // The salt length 32 covers the salt string's characters without its terminator; 256 iterations
  // fill all 32 key bytes that AES-256 needs.
  crypto::pbkdf2_hmac_sha1(name.data(), static_cast<int>(name.size()), kSalt, 32, 256, key,
                           sizeof(key));
  // A fixed nonce in bytes 0-7, the block counter from 0 in bytes 8-15.
  unsigned char counter[16] = {0x63, 0x61, 0x6d, 0x65, 0x72, 0x61, 0x21, 0x07};
  base::Data out(length);
  // An empty input skips the cipher and returns an empty buffer.
  if (length != 0) crypto::aes_ctr_encrypt(data, out.data(), length, key, 256, counter);
  return out;
}

}  // namespace camera_workload_internal

// Used as the unique_ptr deleter, so each worker's database is closed when its slot is reset or
// databases_ is destroyed. A failing close is logged, not thrown.
void CameraWorkload::DatabaseCloser::operator()(sqlite3* db) const {
  if (sqlite3_close(db) != SQLITE_OK) QM_LOG(kError) << "sqlite3_close failed!";
}

std::unique_ptr<Workload> CameraWorkload::factory(SectionType section,
                                                  const WorkloadOptions* options) {
  return std::unique_ptr<Workload>(new CameraWorkload(section, options));
}

// databases_ starts with one empty slot per worker; initialize(tid) fills slot tid.
CameraWorkload::CameraWorkload(SectionType section, const WorkloadOptions* options,
                               const std::string& photo, const std::string& schema,
                               const std::string& filter)
    : CPUWorkload(section, options, &CPUWorkload::processor_thread_governor),
      photo_(AssetManager::find_file(photo)),
      sql_(AssetManager::find_file(schema)->string()),
      databases_(workers()) {
  prepare_sqlite();
  const FileAsset* filter_asset = AssetManager::find_file(filter);
  // Only the compressed form of the filter is kept. The uncompressed asset is parsed just once,
  // below, to find the overlay names.
  filter_ = base::zlib_compress(filter_asset->data(), filter_asset->size());
  // Inflating is bounded to 16 times the compressed size: a filter that
  // compresses better than that could never be read back, so say so now rather
  // than fail every iteration.
  if (filter_asset->size() > 16 * filter_.size()) {
    // Worked example: a 1650-byte filter compressing to 80 bytes gives 1650 > 1280, so this
    // throws, and the message states 20 times because of integer division.
    throw std::runtime_error("The Camera filter \"" + filter + "\" compresses " +
                             std::to_string(filter_asset->size() / filter_.size()) +
                             " times; at most 16 can be inflated again");
  }
  const json::Array operations = operations_of(filter_asset->data(), filter_asset->size());
  for (size_t i = 0; i < operations.size(); ++i) {
    const json::Object operation = operations.value(i).get<json::Object>();
    // Only "composite" operations name overlays; every other type is skipped here.
    if (operation.value("type").get<std::string>() != "composite") continue;
    const std::string name = operation.value("filename").get<std::string>();
    const FileAsset* overlay = AssetManager::find_file(name);
    // A name listed twice is encrypted again into the same map entry, so overlays_ holds one entry
    // per distinct name.
    overlays_[name] = camera_workload_internal::encrypt(overlay->data(), overlay->size(), name);
  }
}

CameraWorkload::~CameraWorkload() = default;

// The handle goes into databases_[tid] before rc is checked, so a handle returned together with an
// error is still closed by DatabaseCloser. The message comes from sqlite3_errmsg when a handle
// exists, and from sqlite3_errstr on the code otherwise.
void CameraWorkload::initialize(int tid) {
  sqlite3* db = nullptr;
  const int rc = sqlite3_open(":memory:", &db);
  databases_[tid].reset(db);
  if (rc != SQLITE_OK) {
    const std::string message = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    QM_LOG(kError) << "sqlite3_open failed " << rc << ": " << message;
    throw std::runtime_error("sqlite3_open failed: " + message);
  }
}

void CameraWorkload::reset(int tid) {
  // Runs the whole schema script with no row callback. The result code and the text of the call go
  // to check_sqlite_call.
  check_sqlite_call(databases_[tid].get(),
                    "sqlite3_exec(db_[tid], sql_.c_str(), nullptr, nullptr, nullptr)",
                    sqlite3_exec(databases_[tid].get(), sql_.c_str(), nullptr, nullptr, nullptr));
}

void CameraWorkload::worker(int tid) {
  // The photo is decoded afresh every iteration, so the filters never see an earlier iteration's
  // output.
  Image<unsigned char> dst = JPEGCodec::decompress(photo_, kRowAlignment);
  if (dst.channels() != 3) {
    throw std::runtime_error("The Camera photo has " + std::to_string(dst.channels()) +
                             " channels; the filters need 3");
  }

  const base::Data text = base::zlib_decompress(filter_.data(), filter_.size());
  const json::Array operations = operations_of(text.data(), text.size());
  // Operations run in file order and each one changes dst. Types other than blur, composite and
  // contrast fall through every branch and have no effect.
  for (size_t i = 0; i < operations.size(); ++i) {
    const json::Object operation = operations.value(i).get<json::Object>();
    const std::string type = operation.value("type").get<std::string>();
    if (type == "blur") {
      dst = gaussian_blur_image(dst, operation.value("sigma").get<float>());
    } else if (type == "composite") {
      const std::string name = operation.value("filename").get<std::string>();
      const auto entry = overlays_.find(name);
      if (entry == overlays_.end()) throw std::runtime_error("No overlay \"" + name + "\"");
      // Decryption is the same encrypt call, applied to the stored ciphertext with the same name.
      const base::Data png =
          camera_workload_internal::encrypt(entry->second.data(), entry->second.size(), name);
      dst.composite(PNGCodec::decompress(png.data(), png.size(), kRowAlignment));
    } else if (type == "contrast") {
      dst.contrast(point(operation, "black_point"), point(operation, "white_point"));
    }
  }

  unsigned char* encoded = nullptr;
  size_t encoded_length = 0;
  JPEGCodec::compress(dst, &encoded, &encoded_length, kQuality);
  // owned takes the buffer that compress allocated, so it is released even if hashing throws.
  // reset frees it once only the hash and the length are still needed.
  base::AlignedArray<unsigned char> owned(encoded);
  unsigned char digest[crypto::kSHA2DigestLength];
  crypto::sha2(encoded, static_cast<int>(encoded_length), digest);
  const std::string hash = hex_string(digest, sizeof(digest));
  owned.reset();
  const int length = static_cast<int>(encoded_length);
  // A fresh random uuid per row, so repeated iterations insert distinct uuid values into the same
  // database.
  const std::string uuid = generate_random_uuid();

  sqlite3* db = databases_[tid].get();
  const char* sql =
      "INSERT INTO CWPhotos(uuid, createDate, fileName, fileSize, fileHash, width, height, "
      "filterName, originalFileName, originalFileSize) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
  const char* date = "2014-12-15 11:31:42";
  const char* file_name = "IMG_2638.JPG";
  const char* filter_name = "toy";
  sqlite3_stmt* stmt = nullptr;
  QM_SQLITE_CALL(db, sqlite3_prepare_v2(db, sql, -1, &stmt, NULL));
  // Finalised on every path; the finalize after a good step is checked too.
  class Finalizer {
   public:
    // Finalizes the statement on every early exit, such as a failing bind or step. release hands
    // the statement over to the explicit, checked finalize at the end, so it is never finalized
    // twice.
    explicit Finalizer(sqlite3_stmt* stmt) : stmt_(stmt) {}
    ~Finalizer() {
      if (stmt_ != nullptr) sqlite3_finalize(stmt_);
    }
    void release() { stmt_ = nullptr; }

   private:
    sqlite3_stmt* stmt_;
  } finalizer(stmt);
  // With SQLITE_STATIC, SQLite does not copy the bytes. uuid, hash and the string literals all
  // live past the step and the final finalize.
  QM_SQLITE_CALL(db, sqlite3_bind_text(stmt, 1, uuid.data(), uuid.length(), SQLITE_STATIC));
  QM_SQLITE_CALL(db, sqlite3_bind_text(stmt, 2, date, -1, SQLITE_STATIC));
  QM_SQLITE_CALL(db, sqlite3_bind_text(stmt, 3, file_name, -1, SQLITE_STATIC));
  QM_SQLITE_CALL(db, sqlite3_bind_int(stmt, 4, length));
  QM_SQLITE_CALL(db, sqlite3_bind_text(stmt, 5, hash.data(), hash.length(), SQLITE_STATIC));
  QM_SQLITE_CALL(db, sqlite3_bind_int(stmt, 6, dst.width()));
  QM_SQLITE_CALL(db, sqlite3_bind_int(stmt, 7, dst.height()));
  QM_SQLITE_CALL(db, sqlite3_bind_text(stmt, 8, filter_name, -1, SQLITE_STATIC));
  QM_SQLITE_CALL(db, sqlite3_bind_text(stmt, 9, file_name, -1, SQLITE_STATIC));
  QM_SQLITE_CALL(db, sqlite3_bind_int(stmt, 10, length));
  QM_SQLITE_CALL(db, sqlite3_step(stmt));
  // Released before the checked finalize, so the destructor does not finalize again if that call
  // reports an error.
  finalizer.release();
  QM_SQLITE_CALL(db, sqlite3_finalize(stmt));
}

}  // namespace quillmark
