// Fuzz target: the file-sharing service's replies (quillmark/upload/
// sharing_reply.h), read from arbitrary bytes as a token reply, an upload reply
// and an error reply, and the same bytes used as a file name.
// Properties: no parser throws; a parsed token is one that can go into an HTTP
// header, a failed parse leaves its output untouched and starts its error with
// the fixed prefix; an upload record has a name and path free of control
// characters; an error text is short and free of control characters; a cleaned
// file name is one path component and its upload argument is ASCII JSON naming
// "/" plus that name.
#include <jansson.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "quillmark/upload/sharing_reply.h"

namespace {

bool has_control(const std::string& text) {
  for (char c : text) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) return true;
  }
  return false;
}

bool has_prefix(const std::string& error) {
  const std::string prefix = quillmark::kSharingReplyErrorPrefix;
  return error.size() > prefix.size() && error.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::quiet_logging();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string body(reinterpret_cast<const char*>(data), size);

  quillmark::SharingToken token;
  token.access_token = "untouched";
  std::string error;
  if (quillmark::parse_sharing_token_reply(body, &token, &error)) {
    FUZZ_CHECK(quillmark::is_valid_sharing_token(token.access_token));
    FUZZ_CHECK(token.refresh_token.empty() ||
               quillmark::is_valid_sharing_token(token.refresh_token));
    FUZZ_CHECK(token.expires_in >= 0);
    FUZZ_CHECK(!has_control(token.account_id));
    FUZZ_CHECK(error.empty());
  } else {
    FUZZ_CHECK(token.access_token == "untouched");
    FUZZ_CHECK(has_prefix(error));
  }

  quillmark::SharingFileMetadata metadata;
  metadata.name = "untouched";
  if (quillmark::parse_sharing_upload_reply(body, &metadata, &error)) {
    FUZZ_CHECK(!metadata.name.empty() && !has_control(metadata.name));
    FUZZ_CHECK(!metadata.path_display.empty() && !has_control(metadata.path_display));
    FUZZ_CHECK(metadata.size >= -1);
  } else {
    FUZZ_CHECK(metadata.name == "untouched");
    FUZZ_CHECK(has_prefix(error));
  }

  const quillmark::SharingError reply_error = quillmark::parse_sharing_error_reply(body);
  FUZZ_CHECK(reply_error.message.size() <= 500 && !has_control(reply_error.message));
  FUZZ_CHECK(!has_control(reply_error.tag));

  const std::string name = quillmark::sharing_file_name(body);
  FUZZ_CHECK(name.find('/') == std::string::npos && name.find('\\') == std::string::npos);
  FUZZ_CHECK(!has_control(name));
  FUZZ_CHECK(name.empty() || (name[0] != '.' && name[0] != ' '));
  if (!name.empty()) {
    const std::string argument = quillmark::sharing_upload_argument(name);
    for (char c : argument) FUZZ_CHECK(static_cast<unsigned char>(c) < 0x80 && c >= 0x20);
    json_error_t json_error;
    json_t* root = json_loads(argument.c_str(), 0, &json_error);
    FUZZ_CHECK(root != nullptr && json_is_object(root));
    json_t* path = json_object_get(root, "path");
    FUZZ_CHECK(json_is_string(path));
    const std::string written(json_string_value(path), json_string_length(path));
    FUZZ_CHECK(written.size() == name.size() + 1 && written[0] == '/');
    // A UTF-8 name is written as it is; other bytes become '_'.
    json_t* probe = json_stringn(name.data(), name.size());
    if (probe) FUZZ_CHECK(written.compare(1, std::string::npos, name) == 0);
    json_decref(probe);
    json_decref(root);
  }
  return 0;
}
