// Fuzz target: the asset archive reader on a damaged archive. The input is the
// whole archive image, loaded from memory into a fresh registry; every entry that
// was registered is then fetched, which expands the compressed ones.
// Properties: a stored (uncompressed) entry holds exactly its bytes of the image;
// an entry that expands has exactly the size its directory declared; loading the
// same archive again is a no-op that succeeds; an entry that cannot be expanded
// fails alike on every request.
//
// A bzip2 entry may legitimately expand to its declared size (up to 4 GiB) from a
// few dozen bytes, so the time of an expansion follows the directory, not the
// input's length. Entries are expanded only when no entry declares more than
// kMaxExpandedSize; loading (where a huge declared size must not turn into a
// huge allocation) is exercised for every input.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

#include "base/asset_archive.h"
#include "base/asset_manager.h"
#include "base/file_asset.h"
#include "fuzz/fuzz_support.h"

namespace {

constexpr uint32_t kMaxExpandedSize = 1u << 20;

uint32_t load_le32(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

// The largest size any readable directory entry declares (the format of
// asset_archive.h, read just far enough for that).
uint32_t largest_declared_size(const uint8_t* data, size_t size) {
  if (size < 12) return 0;
  const uint64_t begin = load_le32(data + 4);
  const uint64_t end = std::min<uint64_t>(begin + load_le32(data + 8), size);
  uint32_t largest = 0;
  for (uint64_t at = begin; at + 36 <= end; at += 36 + uint64_t{load_le32(data + at)}) {
    largest = std::max(largest, load_le32(data + at + 8));
  }
  return largest;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::quiet_logging();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string image(reinterpret_cast<const char*>(data), size);
  const std::string label = "fuzz.qmar";
  AssetManager manager;
  const bool loaded = AssetArchive::load_memory(label, image, &manager);
  FUZZ_CHECK(loaded == manager.has_asset_archive(label));
  if (loaded) FUZZ_CHECK(AssetArchive::load_memory(label, std::string(), &manager));
  if (largest_declared_size(data, size) > kMaxExpandedSize) return 0;

  for (const std::string& name : manager.file_names()) {
    FUZZ_CHECK(manager.has_file(name));
    FileAsset* file;
    try {
      file = manager.get_file(name);
    } catch (const std::runtime_error&) {
      // A compressed entry that does not expand keeps its stored bytes, so it
      // fails the same way every time it is asked for.
      bool failed_again = false;
      try {
        manager.get_file(name);
      } catch (const std::runtime_error&) {
        failed_again = true;
      }
      FUZZ_CHECK(failed_again);
      continue;
    }
    FUZZ_CHECK(!file->is_compressed());
    FUZZ_CHECK(file->string().size() == file->size());
    if (file->size() == file->stored_size()) {
      FUZZ_CHECK(uint64_t{file->offset()} + file->size() <= size);
      FUZZ_CHECK(file->size() == 0 ||
                 std::memcmp(file->data(), data + file->offset(), file->size()) == 0);
    }
  }
  return 0;
}
