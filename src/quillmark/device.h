// One entry of a comparison device list ("compare/*.json" in the asset archive),
// the figures behind the older chart form.
#ifndef QUILLMARK_DEVICE_H_
#define QUILLMARK_DEVICE_H_

#include <string>
#include <vector>

namespace quillmark {

class Device {
 public:
  // Appends one entry per element of the text's "devices" array, in order, and
  // returns true. JSON errors throw std::runtime_error; entries appended before
  // the bad element stay.
  static bool parse_json(const std::string& text, std::vector<Device>* devices);

  // Strictly smaller score (or multi-core score): the charts' sort orders.
  static bool compare_score(const Device& a, const Device& b) { return a.score < b.score; }
  static bool compare_multicore_score(const Device& a, const Device& b) {
    return a.multicore_score < b.multicore_score;
  }

  std::string name;
  std::string description;
  int score = 0;
  int multicore_score = 0;
};

}  // namespace quillmark

#endif  // QUILLMARK_DEVICE_H_
