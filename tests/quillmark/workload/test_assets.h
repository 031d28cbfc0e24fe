// Registers a test's own bytes in the process asset registry, so a workload can
// be built over a small input of the test's choosing by entry name.
#ifndef TESTS_QUILLMARK_WORKLOAD_TEST_ASSETS_H_
#define TESTS_QUILLMARK_WORKLOAD_TEST_ASSETS_H_

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "base/archive_file.h"
#include "base/asset_manager.h"
#include "base/file_asset.h"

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

}  // namespace testing_assets
}  // namespace quillmark

#endif  // TESTS_QUILLMARK_WORKLOAD_TEST_ASSETS_H_
