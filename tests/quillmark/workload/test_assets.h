// Registers a test's own bytes or pictures in the process asset registry, so a
// workload can be built over a small input of the test's choosing by entry name.
#ifndef TESTS_QUILLMARK_WORKLOAD_TEST_ASSETS_H_
#define TESTS_QUILLMARK_WORKLOAD_TEST_ASSETS_H_

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "base/alloc.h"
#include "base/archive_file.h"
#include "base/asset_manager.h"
#include "base/file_asset.h"
#include "base/image.h"
#include "base/jpeg_codec.h"
#include "base/png_codec.h"

namespace quillmark {
namespace testing_assets {

// Registers bytes under name unless the name is taken (then the first bytes
// stay): every name a test uses must be its own.
inline void register_bytes(const std::string& name, const std::string& bytes) {
  if (AssetManager::file_exists(name)) return;
  MemoryArchiveFile file("test", bytes);
  auto asset = std::make_unique<FileAsset>(name, static_cast<uint32_t>(bytes.size()),
                                           static_cast<uint32_t>(bytes.size()), 0);
  ASSERT_TRUE(asset->load(&file));
  ASSERT_TRUE(AssetManager::add(name, std::move(asset)));
}

// The picture as a PNG stream.
inline std::string png_bytes(const Image<unsigned char>& image) {
  unsigned char* data = nullptr;
  size_t length = 0;
  PNGCodec::compress(image, &data, &length);
  const base::AlignedArray<unsigned char> owned(data);
  return std::string(reinterpret_cast<const char*>(data), length);
}

// The picture as a JPEG stream of quality 95.
inline std::string jpeg_bytes(const Image<unsigned char>& image) {
  unsigned char* data = nullptr;
  size_t length = 0;
  JPEGCodec::compress(image, &data, &length, 95);
  const base::AlignedArray<unsigned char> owned(data);
  return std::string(reinterpret_cast<const char*>(data), length);
}

inline void register_png(const std::string& name, const Image<unsigned char>& image) {
  register_bytes(name, png_bytes(image));
}

inline void register_jpeg(const std::string& name, const Image<unsigned char>& image) {
  register_bytes(name, jpeg_bytes(image));
}

}  // namespace testing_assets
}  // namespace quillmark

#endif  // TESTS_QUILLMARK_WORKLOAD_TEST_ASSETS_H_
