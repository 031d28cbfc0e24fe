// Fuzz target: the result browser server's reply to an upload
// (quillmark/upload/upload_reply.h), read from arbitrary bytes.
// Properties: the parser never throws; it succeeds exactly when the bytes are a
// JSON object whose "id" and "key" are integers within 32 bits, and then gives
// those numbers; on failure the reply is untouched and the error text starts with
// the fixed prefix; the addresses formed from a reply end in the numbers' plain
// decimal form.
#include <jansson.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_support.h"
#include "quillmark/upload/upload_reply.h"

namespace {

// The same judgement made directly on the library's values.
bool integer_in_range(json_t* object, const char* key, int* out) {
  json_t* value = json_object_get(object, key);
  if (!json_is_integer(value)) return false;
  const json_int_t number = json_integer_value(value);
  if (number < INT32_MIN || number > INT32_MAX) return false;
  *out = static_cast<int>(number);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::quiet_logging();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string body(reinterpret_cast<const char*>(data), size);
  quillmark::UploadReply reply;
  reply.id = 123;
  reply.key = 456;
  std::string error;
  const bool parsed = quillmark::parse_upload_reply(body, &reply, &error);

  json_error_t json_error;
  json_t* root = json_loadb(body.data(), body.size(), 0, &json_error);
  int id = 0;
  int key = 0;
  const bool expected = root != nullptr && json_is_object(root) &&
                        integer_in_range(root, "id", &id) && integer_in_range(root, "key", &key);
  json_decref(root);

  FUZZ_CHECK(parsed == expected);
  if (parsed) {
    FUZZ_CHECK(reply.id == id && reply.key == key);
    FUZZ_CHECK(error.empty());
    const std::string url = "https://browser.example/v4/cpu/" + std::to_string(reply.id);
    const std::string claim = url + "/claim?key=" + std::to_string(reply.key);
    FUZZ_CHECK(std::strtol(url.c_str() + url.rfind('/') + 1, nullptr, 10) == reply.id);
    FUZZ_CHECK(std::strtol(claim.c_str() + claim.rfind('=') + 1, nullptr, 10) == reply.key);
  } else {
    FUZZ_CHECK(reply.id == 123 && reply.key == 456);
    const std::string prefix = quillmark::kUploadReplyErrorPrefix;
    FUZZ_CHECK(error.size() > prefix.size() && error.compare(0, prefix.size(), prefix) == 0);
  }
  return 0;
}
