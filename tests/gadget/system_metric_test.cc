// The metric catalogue: which numbers have a display name, their keys, and that
// every key has a text in the archive's localisation table.
#include "base/gadget/system_metric.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "base/string_table.h"

namespace gadget {
namespace {

// Casts any int, even one with no enumerator, so the scans can probe the gaps.
SystemMetricType metric(int id) { return static_cast<SystemMetricType>(id); }

TEST(SystemMetricCatalogue, ExactlyTheListedNumbersHaveKeys) {
  std::set<std::string> keys;
  int count = 0;
  // The count of 201 is 63 (1 to 70 less seven gaps) + 1 (1000) + 45 + 85 + 7. Each key starts
  // with "sysinfo_", and duplicates fail.
  for (int id = -100; id <= 5000; ++id) {
    const char* key = sysinfo_key(metric(id));
    if (key == nullptr) continue;
    ++count;
    EXPECT_EQ(std::string(key).rfind("sysinfo_", 0), 0u) << key;
    EXPECT_TRUE(keys.insert(key).second) << "duplicate key " << key;
  }
  EXPECT_EQ(count, 201);
  // The families and their bounds.
  auto keyed = [](int id) { return sysinfo_key(metric(id)) != nullptr; };
  for (int id = 1; id <= 70; ++id) {
    // The seven numbers inside 1 to 70 that have no key.
    bool unnamed = id == 35 || id == 36 || id == 37 || id == 50 || id == 55 || id == 60 || id == 65;
    EXPECT_EQ(keyed(id), !unnamed) << id;
  }
  for (int id = 2000; id <= 2044; ++id) EXPECT_TRUE(keyed(id)) << id;
  for (int id = 3000; id <= 3084; ++id) EXPECT_TRUE(keyed(id)) << id;
  for (int id = 4000; id <= 4006; ++id) EXPECT_TRUE(keyed(id)) << id;
  EXPECT_TRUE(keyed(1000));
}

TEST(SystemMetricCatalogue, KeysByteForByte) {
  struct Case {
    int id;
    const char* key;
  } cases[] = {
      {1, "sysinfo_platform"},
      {4, "sysinfo_modelid"},
      {9, "sysinfo_processor"},
      {12, "sysinfo_threads"},
      {13, "sysinfo_cores"},
      {14, "sysinfo_processors"},
      {17, "sysinfo_processorl1i"},
      {26, "sysinfo_processorl4count"},
      {34, "sysinfo_gpu1"},
      {38, "sysinfo_chassis_manufacturer"},
      {49, "sysinfo_cluster1_maximum_frequency"},
      {61, "sysinfo_cluster4_description"},
      {70, "sysinfo_power_plan"},
      {1000, "sysinfo_compute_device_name"},
      {2010, "sysinfo_opencl_device_global_mem_cacheline_size"},
      {2039, "sysinfo_opencl_device_board_name_amd"},
      {2044, "sysinfo_opencl_device_image_formats_read_write"},
      {3020, "sysinfo_cuda_device_compute_mode"},
      {3046, "sysinfo_cuda_device_maximum_texture3d_width_alternate"},
      {3084, "sysinfo_cuda_device_multi_gpu_board_group_id"},
      {4006, "sysinfo_metal_device_depth24stencil8_format_supported"},
  };
  for (const Case& c : cases) {
    ASSERT_NE(sysinfo_key(metric(c.id)), nullptr) << c.id;
    // Compared character for character, since the keys are looked up in the localisation table as
    // they stand.
    EXPECT_STREQ(sysinfo_key(metric(c.id)), c.key) << c.id;
  }
}

TEST(SystemMetricCatalogue, NamesComeFromTheStringTable) {
  StringTable* table = StringTable::instance();
  // A name is the table's text for the metric's key, with the same empty fill arguments.
  EXPECT_EQ(sysinfo_name(kSystemMetricPlatform),
            table->get_string("sysinfo_platform", "", "", "", ""));
  EXPECT_EQ(
      sysinfo_name(metric(4006)),
      table->get_string("sysinfo_metal_device_depth24stencil8_format_supported", "", "", "", ""));
  // The localisation table is written separately from the catalogue: every key
  // the catalogue names must have a text there.
  for (int id = -100; id <= 5000; ++id) {
    const char* key = sysinfo_key(metric(id));
    if (key == nullptr) continue;
    EXPECT_TRUE(table->has_key(key)) << key;
    EXPECT_FALSE(sysinfo_name(metric(id)).empty()) << key;
  }
}

TEST(SystemMetricCatalogue, UnnamedNumbersGiveEmptyNames) {
  // Gaps, the first number past each family, and negatives all give an empty name, never a
  // failure.
  for (int id : {35, 36, 37, 50, 55, 60, 65, 0, 71, 999, 1001, 2045, 2999, 3085, 4007, -1, -2000}) {
    EXPECT_EQ(sysinfo_name(metric(id)), "") << id;
  }
}

}  // namespace
}  // namespace gadget
