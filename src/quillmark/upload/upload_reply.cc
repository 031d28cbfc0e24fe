// Reading the upload reply through the JSON access layer.
#include "quillmark/upload/upload_reply.h"

#include <jansson.h>

#include <cstdint>
#include <limits>
#include <stdexcept>

#include "base/json.h"

namespace quillmark {

const char kUploadReplyErrorPrefix[] = "Unable to parse server response: ";

namespace {

// The member as a 32-bit integer. Value::get<int> keeps only the low 32 bits, so
// a larger number would silently become another result's id: those are refused.
int integer_member(const json::Object& object, const std::string& name) {
  json::Value value = object.value(name);
  const int number = value.get<int>();
  const json_int_t full = json_integer_value(value.json());
  if (full < std::numeric_limits<int32_t>::min() || full > std::numeric_limits<int32_t>::max()) {
    throw std::runtime_error("JSON integer out of range for key '" + name + "'");
  }
  return number;
}

}  // namespace

bool parse_upload_reply(const std::string& body, UploadReply* reply, std::string* error) {
  try {
    json::Object object;
    object.parse(body);
    UploadReply parsed;
    parsed.id = integer_member(object, "id");
    parsed.key = integer_member(object, "key");
    *reply = parsed;
    return true;
  } catch (const std::runtime_error& e) {
    *error = std::string(kUploadReplyErrorPrefix) + e.what();
    return false;
  }
}

}  // namespace quillmark
