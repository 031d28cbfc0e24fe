// The comparison charts' keys: widths relative to the largest score shown,
// devices best first, the average of the machine's own model, the empty cases,
// and escaping of the compared devices' texts.
#include "quillmark/document/chart_map.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "mustache/object.h"

namespace quillmark {
namespace {

// One device row flattened, so a whole device list compares with a single EXPECT_EQ and prints
// readably when it does not match.
struct Row {
  std::string name;
  int score;
  int width;
  bool operator==(const Row& other) const {
    return name == other.name && score == other.score && width == other.width;
  }
};

std::ostream& operator<<(std::ostream& out, const Row& row) {
  return out << "{" << row.name << ", " << row.score << ", " << row.width << "}";
}

const mustache::Object* at(const mustache::HashMap* map, const char* key) { return map->get(key); }

int int_at(const mustache::HashMap* map, const char* key) {
  auto* value = dynamic_cast<const mustache::Value<int>*>(at(map, key));
  // -999 stands for a missing key or a key of another type, so such a key fails the comparison
  // instead of crashing.
  return value != nullptr ? value->value() : -999;
}

std::string string_at(const mustache::HashMap* map, const char* key) {
  auto* value = dynamic_cast<const mustache::Value<std::string>*>(at(map, key));
  // "<missing>" plays the same part for text keys.
  return value != nullptr ? value->value() : "<missing>";
}

const mustache::HashMap* self_of(const mustache::HashMap& map) {
  return dynamic_cast<const mustache::HashMap*>(map.get("this_device"));
}

std::vector<Row> devices_of(const mustache::HashMap& map) {
  std::vector<Row> rows;
  auto* devices = dynamic_cast<const mustache::Array*>(map.get("devices"));
  // A missing array becomes a sentinel row, so tests that expect an empty list fail rather than
  // pass.
  if (devices == nullptr) return {{"<no devices array>", 0, 0}};
  for (size_t i = 0; i < devices->size(); ++i) {
    auto* device = dynamic_cast<const mustache::HashMap*>(devices->get(i));
    rows.push_back(
        {string_at(device, "name"), int_at(device, "score"), int_at(device, "score_width")});
  }
  return rows;
}

TEST(ChartMapTest, WidthsAreRelativeToTheLargestScoreAndDevicesBestFirst) {
  // The same figures through both sources: document 5000, devices 2500 and 4000.
  const std::vector<ChartDevice> listed = {{"Small", "s", 2500}, {"Large", "l", 4000}};
  mustache::HashMap database;
  add_database_chart(&database, "Model", 5000, 0, listed);
  mustache::HashMap legacy;
  add_legacy_chart(&legacy, "Processor", 5000, listed);
  // Both builders must agree on scores, widths, order and the own-device name. 5000 is the largest
  // score, so it takes 100 and the devices take 4000/5000 = 80 and 2500/5000 = 50; they are listed
  // largest first although given smallest first.
  for (const mustache::HashMap* map : {&database, &legacy}) {
    EXPECT_EQ(int_at(self_of(*map), "score"), 5000);
    EXPECT_EQ(int_at(self_of(*map), "score_width"), 100);
    EXPECT_EQ(devices_of(*map), (std::vector<Row>{{"Large", 4000, 80}, {"Small", 2500, 50}}));
    EXPECT_EQ(string_at(self_of(*map), "name"), "Your Device");
  }
  // The two builders differ in the key that carries the given text: model for the database chart,
  // description for the legacy one.
  EXPECT_EQ(string_at(self_of(database), "model"), "Model");
  EXPECT_EQ(string_at(self_of(legacy), "description"), "Processor");
}

TEST(ChartMapTest, ABetterDeviceSetsTheScale) {
  mustache::HashMap map;
  // Two devices at 3000 outscore the document's 1500, so they set the scale: 1500 becomes 50, and
  // 1000 becomes 33 from 33.3. The tied A and B keep their given order.
  add_legacy_chart(&map, "", 1500, {{"A", "", 3000}, {"B", "", 3000}, {"C", "", 1000}});
  EXPECT_EQ(int_at(self_of(map), "score_width"), 50);
  EXPECT_EQ(devices_of(map),
            (std::vector<Row>{{"A", 3000, 100}, {"B", 3000, 100}, {"C", 1000, 33}}));
}

TEST(ChartMapTest, OwnModelAverageIsShownOnlyWhenPositive) {
  mustache::HashMap with_average;
  // An average of 2000, above the own score of 1000, sets the scale, giving widths of 50 and 100.
  add_database_chart(&with_average, "", 1000, 2000, {});
  const mustache::HashMap* self = self_of(with_average);
  EXPECT_EQ(int_at(self, "score_width"), 50);
  EXPECT_EQ(int_at(self, "is_average_available"), 1);
  EXPECT_EQ(int_at(self, "average_score"), 2000);
  EXPECT_EQ(int_at(self, "average_score_width"), 100);

  mustache::HashMap without;
  add_database_chart(&without, "", 800, 0, {{"A", "", 400}});
  // With an average of 0 the average keys are left out rather than set to 0, and 800 against the
  // device's 400 takes width 100.
  EXPECT_EQ(self_of(without)->get("is_average_available"), nullptr);
  EXPECT_EQ(self_of(without)->get("average_score"), nullptr);
  EXPECT_EQ(int_at(self_of(without), "score_width"), 100);
}

TEST(ChartMapTest, DatabaseChartWithNothingToCompareDividesByOne) {
  mustache::HashMap map;
  // With every score 0 the widths come out 0, with no division by zero.
  add_database_chart(&map, "", 0, 0, {});
  EXPECT_EQ(int_at(self_of(map), "score"), 0);
  EXPECT_EQ(int_at(self_of(map), "score_width"), 0);
  EXPECT_TRUE(devices_of(map).empty());
}

TEST(ChartMapTest, EmptyComparisonListShowsZeroWhateverTheScore) {
  for (int score : {0, 1234, 99999}) {
    mustache::HashMap map;
    // The legacy chart with an empty list shows 0 for the own score whatever it is, while the
    // database chart above still scales its own score with an empty list.
    add_legacy_chart(&map, "CPU", score, {});
    EXPECT_EQ(int_at(self_of(map), "score"), 0) << score;
    EXPECT_EQ(int_at(self_of(map), "score_width"), 0) << score;
    EXPECT_TRUE(devices_of(map).empty()) << score;
  }
}

TEST(ChartMapTest, AllZeroScoresGiveZeroWidths) {
  mustache::HashMap map;
  // Zero scores keep their devices, at width 0, in the order given.
  add_legacy_chart(&map, "", 0, {{"A", "", 0}, {"B", "", 0}});
  EXPECT_EQ(int_at(self_of(map), "score_width"), 0);
  EXPECT_EQ(devices_of(map), (std::vector<Row>{{"A", 0, 0}, {"B", 0, 0}}));
}

TEST(ChartMapTest, HugeScoresDoNotOverflowTheWidth) {
  mustache::HashMap map;
  // 1000000000 × 100 exceeds the range of int, yet the width must come out as exactly 50.
  add_legacy_chart(&map, "", 2000000000, {{"A", "", 1000000000}});
  EXPECT_EQ(devices_of(map), (std::vector<Row>{{"A", 1000000000, 50}}));
}

TEST(ChartMapTest, DeviceTextsAreEscaped) {
  mustache::HashMap map;
  // Markup in the own description and in a device's name and description is turned into entities,
  // with & becoming &amp;.
  add_legacy_chart(&map, "<i>cpu</i>", 10, {{"<script>x</script>", "a&b", 5}});
  auto* devices = dynamic_cast<const mustache::Array*>(map.get("devices"));
  auto* device = dynamic_cast<const mustache::HashMap*>(devices->get(0));
  EXPECT_EQ(string_at(device, "name"), "&lt;script&gt;x&lt;/script&gt;");
  EXPECT_EQ(string_at(device, "description"), "a&amp;b");
  EXPECT_EQ(string_at(self_of(map), "description"), "&lt;i&gt;cpu&lt;/i&gt;");
}

}  // namespace
}  // namespace quillmark
