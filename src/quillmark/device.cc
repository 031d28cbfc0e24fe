// Reading comparison device lists.
#include "quillmark/device.h"

#include "base/json.h"

namespace quillmark {

// Nothing clears `devices` first, so entries already in the vector stay ahead of the new ones; an
// entry is pushed only after all four of its fields are read, so none is ever half filled.
bool Device::parse_json(const std::string& text, std::vector<Device>* devices) {
  json::Object root;
  root.parse(text);
  json::Array list = root.value("devices").get<json::Array>();
  for (size_t i = 0; i < list.size(); ++i) {
    json::Object entry = list.value(i).get<json::Object>();
    Device d;
    d.name = entry.value("name").get<std::string>();
    d.description = entry.value("description").get<std::string>();
    d.score = entry.value("score").get<int>();
    d.multicore_score = entry.value("multicore_score").get<int>();
    devices->push_back(d);
  }
  return true;
}

}  // namespace quillmark
