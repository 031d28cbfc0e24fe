// Tests of templates against the real sources: partials from the process asset
// registry and localised texts from the process string table. The partials are
// added to the registry from a small archive built here in memory, so the cases
// do not depend on which templates the shipped archive holds.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "base/asset_archive.h"
#include "base/asset_manager.h"
#include "base/crypto/sha1.h"
#include "base/string_table.h"
#include "mustache/mustache.h"

namespace mustache {
namespace {

void put_u32(uint32_t value, std::string* out) {
  for (int i = 0; i < 4; ++i) out->push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// The entry digest the reader checks on first lookup.
std::string sha1_of(const std::string& data) {
  crypto::SHA1Context context;
  crypto::sha1_init(&context);
  crypto::sha1_update(&context, data.data(), static_cast<int>(data.size()));
  unsigned char digest[20];
  crypto::sha1_final(&context, digest);
  return std::string(reinterpret_cast<const char*>(digest), sizeof digest);
}

// An archive image of uncompressed entries: header, entry bytes, directory.
std::string archive_of(const std::vector<std::pair<std::string, std::string>>& entries) {
  std::string data;
  std::string directory;
  const uint32_t header_size = 12;
  for (const auto& entry : entries) {
    put_u32(static_cast<uint32_t>(entry.first.size()), &directory);
    put_u32(header_size + static_cast<uint32_t>(data.size()), &directory);
    put_u32(static_cast<uint32_t>(entry.second.size()), &directory);
    put_u32(static_cast<uint32_t>(entry.second.size()), &directory);
    directory += sha1_of(entry.second);
    directory += entry.first;
    data += entry.second;
  }
  std::string image = "QMAR";
  put_u32(header_size + static_cast<uint32_t>(data.size()), &image);
  put_u32(static_cast<uint32_t>(directory.size()), &image);
  return image + data + directory;
}

class ArchiveResourcesTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    const std::string image = archive_of({
        {"test/mustache/Row.mustache", "<td>{{n}}</td>"},
        {"test/mustache/table.mustache",
         "<table>{{#rows}}{{>TEST/mustache/row.MUSTACHE}}{{/rows}}"},
        {"test/mustache/self.mustache", "{{>test/mustache/self.mustache}}"},
    });
    ASSERT_TRUE(
        AssetArchive::load_memory("mustache-test-archive", image, AssetManager::instance()));
  }
};

TEST_F(ArchiveResourcesTest, PartialsComeFromTheRegistryWithoutRegardToCase) {
  HashMap root;
  auto* rows = new Array;
  for (int n : {4, 5}) {
    auto* row = new HashMap;
    row->set("n", new Value<int>(n));
    rows->append(row);
  }
  root.set("rows", rows);
  EXPECT_EQ(render("{{>Test/Mustache/Table.mustache}}</table>", &root),
            "<table><td>4</td><td>5</td></table>");
}

TEST_F(ArchiveResourcesTest, MissingPartialNamesTheLowerCaseKey) {
  testing::internal::CaptureStderr();
  try {
    render("{{>Test/No Such.Mustache}}", nullptr);
    ADD_FAILURE() << "a missing partial rendered";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "Unable to find asset \"file:test/no such.mustache\".");
  }
  testing::internal::GetCapturedStderr();
}

TEST_F(ArchiveResourcesTest, SelfIncludingPartialStops) {
  testing::internal::CaptureStderr();
  EXPECT_THROW(render("{{>test/mustache/self.mustache}}", nullptr), std::runtime_error);
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("includes itself"), std::string::npos);
}

TEST_F(ArchiveResourcesTest, LocalisedTextsComeFromTheStringTable) {
  // Every archive carries the registry's load-failure text.
  const std::string expected =
      StringTable::instance()->get_string("error_asset_load", "", "", "", "");
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(render("[{{$ error_asset_load }}]", nullptr), "[" + expected + "]");
  EXPECT_EQ(render("[{{$no_such_key_in_any_table}}]", nullptr), "[]");
}

TEST_F(ArchiveResourcesTest, PlaceholdersInLocalisedTextsBecomeEmpty) {
  // Only this test binary's table learns the key.
  StringTable::instance()->merge_json(R"({"mustache_test_placeholders": "a$1b$2$3$4c$$1"})");
  EXPECT_EQ(render("{{$mustache_test_placeholders}}", nullptr), "abc$1");
}

}  // namespace
}  // namespace mustache
