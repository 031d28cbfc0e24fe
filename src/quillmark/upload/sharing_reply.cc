// Reading the file-sharing service's replies.
#include "quillmark/upload/sharing_reply.h"

#include <jansson.h>

#include <cctype>
#include <cstdlib>
#include <memory>

namespace quillmark {

// Every parse failure text is this prefix, ": " and a short reason, joined in fail().
const char kSharingReplyErrorPrefix[] = "Unexpected reply from the sharing service";

namespace {

constexpr size_t kMaxTokenLength = 4096;
// Ten years of 366 days: 10 × 366 × 86,400 = 316,224,000 seconds, the largest "expires_in"
// accepted.
constexpr long long kMaxLifetimeSeconds = 10LL * 366 * 24 * 3600;
constexpr size_t kMaxMessageLength = 500;

// Releases the reference jansson hands back, so every early return frees the parsed tree.
struct JsonDeleter {
  void operator()(json_t* value) const { json_decref(value); }
};
using JsonPtr = std::unique_ptr<json_t, JsonDeleter>;

// Always returns false so that callers can write "return fail(...)"; a null error pointer is
// allowed and then nothing is written.
bool fail(std::string* error, const std::string& why) {
  if (error) *error = std::string(kSharingReplyErrorPrefix) + ": " + why;
  return false;
}

// The body as a JSON object, or null with the error set.
JsonPtr load_object(const std::string& body, std::string* error) {
  // The size is checked before parsing: 1u << 20 is 1,048,576 bytes.
  if (body.size() > kMaxSharingReplySize) {
    fail(error, "the reply is too long");
    return nullptr;
  }
  json_error_t json_error;
  // JSON_REJECT_DUPLICATES makes an object that names a key twice fail to load, so a second
  // "access_token" cannot shadow the first.
  JsonPtr root(json_loadb(body.data(), body.size(), JSON_REJECT_DUPLICATES, &json_error));
  if (!root) {
    fail(error, "it is not JSON");
    return nullptr;
  }
  // A reply whose top level is an array, string or number is refused here.
  if (!json_is_object(root.get())) {
    fail(error, "it is not a JSON object");
    return nullptr;
  }
  return root;
}

// Copies by the stored length rather than up to the first NUL byte.
std::string string_value(json_t* value) {
  return std::string(json_string_value(value), json_string_length(value));
}

// Lower-cases byte by byte; the unsigned char cast keeps std::tolower defined for bytes above
// 0x7f.
std::string lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Printable text: control characters dropped, at most kMaxMessageLength bytes
// (cut before a UTF-8 continuation byte so no character is split).
std::string printable(const std::string& text) {
  std::string out;
  for (char c : text) {
    const unsigned char u = static_cast<unsigned char>(c);
    // Drops bytes below 0x20 and DEL only, so UTF-8 sequences pass through whole.
    if (u < 0x20 || u == 0x7f) continue;
    out.push_back(c);
  }
  if (out.size() > kMaxMessageLength) {
    size_t cut = kMaxMessageLength;
    while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xc0) == 0x80) --cut;
    out.resize(cut);
  }
  return out;
}

}  // namespace

bool is_valid_sharing_token(const std::string& token) {
  if (token.empty() || token.size() > kMaxTokenLength) return false;
  for (char c : token) {
    const unsigned char u = static_cast<unsigned char>(c);
    // Rejects the space, control bytes, DEL and every byte outside ASCII.
    if (u <= 0x20 || u >= 0x7f) return false;
  }
  return true;
}

bool parse_sharing_token_reply(const std::string& body, SharingToken* token, std::string* error) {
  JsonPtr root = load_object(body, error);
  if (!root) return false;
  SharingToken parsed;
  json_t* access = json_object_get(root.get(), "access_token");
  // json_object_get yields null for a missing key, so an absent and a non-string token get the
  // same error.
  if (!json_is_string(access)) return fail(error, "no access token");
  parsed.access_token = string_value(access);
  if (!is_valid_sharing_token(parsed.access_token)) return fail(error, "a malformed access token");
  json_t* type = json_object_get(root.get(), "token_type");
  // The type is optional; when given it is lower-cased first, so "Bearer" passes.
  if (type && (!json_is_string(type) || lower(string_value(type)) != "bearer")) {
    return fail(error, "a token type other than bearer");
  }
  json_t* expires = json_object_get(root.get(), "expires_in");
  if (expires) {
    // json_is_integer is false for a real such as 3600.0, which is refused.
    if (!json_is_integer(expires)) return fail(error, "a lifetime that is not a number");
    const json_int_t seconds = json_integer_value(expires);
    if (seconds < 0 || seconds > kMaxLifetimeSeconds) return fail(error, "a lifetime out of range");
    parsed.expires_in = static_cast<long long>(seconds);
  }
  json_t* refresh = json_object_get(root.get(), "refresh_token");
  if (refresh) {
    if (!json_is_string(refresh)) return fail(error, "a malformed refresh token");
    parsed.refresh_token = string_value(refresh);
    if (!is_valid_sharing_token(parsed.refresh_token)) {
      return fail(error, "a malformed refresh token");
    }
  }
  json_t* account = json_object_get(root.get(), "account_id");
  if (account) {
    if (!json_is_string(account)) return fail(error, "a malformed account id");
    // The account id is only cleaned by printable(), not checked as a token.
    parsed.account_id = printable(string_value(account));
  }
  *token = std::move(parsed);
  if (error) error->clear();
  return true;
}

bool parse_sharing_upload_reply(const std::string& body, SharingFileMetadata* metadata,
                                std::string* error) {
  JsonPtr root = load_object(body, error);
  if (!root) return false;
  SharingFileMetadata parsed;
  json_t* name = json_object_get(root.get(), "name");
  if (!json_is_string(name) || json_string_length(name) == 0) return fail(error, "no file name");
  parsed.name = printable(string_value(name));
  // Checked again after cleaning: a name made only of control bytes ends up empty.
  if (parsed.name.empty()) return fail(error, "no file name");
  json_t* path = json_object_get(root.get(), "path_display");
  if (path) {
    if (!json_is_string(path)) return fail(error, "a malformed path");
    parsed.path_display = printable(string_value(path));
  }
  // Also applies when "path_display" was present but cleaned down to nothing.
  if (parsed.path_display.empty()) parsed.path_display = "/" + parsed.name;
  json_t* size = json_object_get(root.get(), "size");
  if (size) {
    if (!json_is_integer(size) || json_integer_value(size) < 0) return fail(error, "a bad size");
    parsed.size = static_cast<long long>(json_integer_value(size));
  }
  *metadata = std::move(parsed);
  if (error) error->clear();
  return true;
}

SharingError parse_sharing_error_reply(const std::string& body) {
  SharingError result;
  std::string ignored;
  JsonPtr root = load_object(body, &ignored);
  if (!root) {
    // Some gateways answer in plain text; a short one is still worth showing.
    if (body.size() <= kMaxMessageLength) result.message = printable(body);
    return result;
  }
  json_t* summary = json_object_get(root.get(), "error_summary");
  json_t* error = json_object_get(root.get(), "error");
  json_t* description = json_object_get(root.get(), "error_description");
  // "error" is a string from the token endpoint and an object carrying ".tag" from the API.
  if (json_is_string(error)) {
    result.tag = printable(string_value(error));
  } else if (json_is_object(error)) {
    json_t* tag = json_object_get(error, ".tag");
    if (json_is_string(tag)) result.tag = printable(string_value(tag));
  }
  if (json_is_string(summary)) {
    result.message = printable(string_value(summary));
  } else if (json_is_string(description)) {
    result.message = printable(string_value(description));
  }
  // With neither summary nor description, the tag itself is shown.
  if (result.message.empty()) result.message = result.tag;
  return result;
}

std::string sharing_file_name(const std::string& name) {
  std::string out;
  for (char c : name) {
    const unsigned char u = static_cast<unsigned char>(c);
    out.push_back(c == '/' || c == '\\' || u < 0x20 || u == 0x7f ? '_' : c);
  }
  // Only leading dots and spaces are removed. Example: "../x" becomes ".._x", then "_x".
  const size_t first = out.find_first_not_of(". ");
  if (first == std::string::npos) return "";
  out.erase(0, first);
  return out;
}

std::string sharing_upload_argument(const std::string& name) {
  // json_stringn returns null when the bytes are not valid UTF-8, which triggers the fallback.
  JsonPtr path(json_stringn(("/" + name).data(), name.size() + 1));
  if (!path) {
    // Not UTF-8: the bytes outside ASCII cannot be named, so they become '_'.
    std::string ascii = "/" + name;
    for (char& c : ascii) {
      // Each byte is replaced on its own, so a two-byte character becomes "__".
      if (static_cast<unsigned char>(c) >= 0x80) c = '_';
    }
    path.reset(json_stringn(ascii.data(), ascii.size()));
  }
  JsonPtr object(json_object());
  // json_object_set_new takes over a reference, so one is added; path's own reference is dropped
  // when it leaves scope.
  json_object_set_new(object.get(), "path", json_incref(path.get()));
  json_object_set_new(object.get(), "mode", json_string("add"));
  json_object_set_new(object.get(), "autorename", json_true());
  json_object_set_new(object.get(), "mute", json_false());
  char* text = json_dumps(object.get(), JSON_ENSURE_ASCII | JSON_COMPACT | JSON_PRESERVE_ORDER);
  // A failed dump yields "".
  std::string result = text ? text : "";
  free(text);
  return result;
}

}  // namespace quillmark
