// Layout of the comparison charts' template keys. See chart_map.h.
#include "quillmark/document/chart_map.h"

#include <algorithm>

#include "mustache/object.h"
#include "quillmark/document/page_text.h"

namespace quillmark {
namespace {

// Score × 100 / largest in 64 bits (a score near INT_MAX must not overflow),
// truncated toward zero; 0 when largest is not above 0.
int width_of(int score, int largest) {
  // A non-positive largest gives 0 here, so no score is ever divided by zero or by a negative
  // number.
  if (largest <= 0) return 0;
  // The product is taken in 64 bits before dividing. For example, a score of 333 against a largest
  // of 1000 gives 33300 / 1000 = 33.
  return static_cast<int>(static_cast<long long>(score) * 100 / largest);
}

// A stable sort keeps devices with equal scores in the order the caller gave them, so tied rows
// render the same way every time.
void sort_best_first(std::vector<ChartDevice>* devices) {
  std::stable_sort(devices->begin(), devices->end(),
                   [](const ChartDevice& a, const ChartDevice& b) { return a.score > b.score; });
}

// Every entry is scaled against the one `largest` the caller passes, so all bars share a scale.
// The array returned is new, and the map it is stored in takes it over.
mustache::Array* device_array(const std::vector<ChartDevice>& devices, int largest) {
  auto* array = new mustache::Array();
  for (const ChartDevice& device : devices) {
    auto* entry = new mustache::HashMap();
    array->append(entry);
    set_text(entry, "name", html_escape(device.name));
    set_text(entry, "description", html_escape(device.description));
    set_int(entry, "score", device.score);
    set_int(entry, "score_width", width_of(device.score, largest));
  }
  return array;
}

// The new object is stored before the old one is deleted, so the map never holds a freed pointer.
// Deleting a null pointer does nothing.
void replace(mustache::HashMap* map, const std::string& key, mustache::Object* object) {
  mustache::Object* old = map->get(key);
  map->set(key, object);
  delete old;
}

}  // namespace

const char kChartThisDeviceName[] = "Your Device";

void add_database_chart(mustache::HashMap* map, const std::string& model_text, int value,
                        int own_average, std::vector<ChartDevice> compared) {
  // For example, value 800, average 900 and compared scores {1200, 600} give largest 1200. The
  // widths are then 66, 75, 100 and 50.
  int largest = value;
  if (own_average > largest) largest = own_average;
  for (const ChartDevice& device : compared) largest = std::max(largest, device.score);
  if (largest < 1) largest = 1;

  // The map holds `self` from here on, and the fields below are filled into it in place.
  auto* self = new mustache::HashMap();
  replace(map, "this_device", self);
  set_text(self, "name", kChartThisDeviceName);
  set_text(self, "model", html_escape(model_text));
  set_int(self, "score", value);
  set_int(self, "score_width", width_of(value, largest));
  // The three average keys exist only for a positive average. A template testing
  // "is_average_available" sees nothing otherwise.
  if (own_average > 0) {
    set_int(self, "is_average_available", 1);
    set_int(self, "average_score", own_average);
    set_int(self, "average_score_width", width_of(own_average, largest));
  }

  // `compared` is a by-value parameter, so sorting it leaves the caller's vector in its order.
  sort_best_first(&compared);
  replace(map, "devices", device_array(compared, largest));
}

void add_legacy_chart(mustache::HashMap* map, const std::string& description, int value,
                      std::vector<ChartDevice> devices) {
  auto* self = new mustache::HashMap();
  replace(map, "this_device", self);
  set_text(self, "name", kChartThisDeviceName);
  set_text(self, "description", html_escape(description));
  // The empty case is decided before `value` is read, so any value gives score 0 and width 0.
  if (devices.empty()) {
    set_int(self, "score", 0);
    set_int(self, "score_width", 0);
    replace(map, "devices", new mustache::Array());
    return;
  }
  // `best` starts from the first score, not 0, so negative scores stay negative. Devices {-3} with
  // value -5 give largest -3, and width_of then answers 0 for every bar.
  int best = devices.front().score;
  for (const ChartDevice& device : devices) best = std::max(best, device.score);
  const int largest = std::max(best, value);
  set_int(self, "score", value);
  set_int(self, "score_width", width_of(value, largest));

  sort_best_first(&devices);
  replace(map, "devices", device_array(devices, largest));
}

}  // namespace quillmark
