// The file-sharing service's HTTP replies, read from their raw bytes: the token
// endpoint's answer (code exchange and refresh), the upload endpoint's file
// record, and the error bodies of both. Every reply is outside input: a reply
// that is not what the service sends is refused with a clear error, and what
// is taken from it (a token that goes back into an HTTP header, a name shown to
// the user) is checked before it is used.
#ifndef QUILLMARK_UPLOAD_SHARING_REPLY_H_
#define QUILLMARK_UPLOAD_SHARING_REPLY_H_

#include <cstddef>
#include <string>

namespace quillmark {

// Replies longer than this are refused (the real ones are a few hundred bytes).
constexpr size_t kMaxSharingReplySize = 1u << 20;

// Every parse error starts with this text.
extern const char kSharingReplyErrorPrefix[];  // "Unexpected reply from the sharing service"

struct SharingToken {
  std::string access_token;   // never empty after a successful parse
  std::string refresh_token;  // "" when the reply carries none
  std::string account_id;     // "" when the reply carries none
  long long expires_in = 0;   // seconds; 0 when the reply gives no lifetime
};

// A token is sent back as "Authorization: Bearer <token>": it must be 1 to 4096
// printable ASCII characters without blanks.
bool is_valid_sharing_token(const std::string& token);

// The token endpoint's JSON object: "access_token" (a valid token, required),
// "token_type" (when present, "bearer" in any case), "expires_in" (when present,
// an integer from 0 to ten years), "refresh_token" (when present, a valid
// token), "account_id" (when present, a string). On failure token is untouched
// and error says why.
bool parse_sharing_token_reply(const std::string& body, SharingToken* token, std::string* error);

struct SharingFileMetadata {
  std::string name;          // the file's name in the folder
  std::string path_display;  // its path there ("/name"); name with a slash when absent
  long long size = -1;       // bytes; -1 when absent
};

// The upload endpoint's JSON object: "name" (a non-empty string, required),
// "path_display" (a string, optional), "size" (a non-negative integer,
// optional). On failure metadata is untouched and error says why.
bool parse_sharing_upload_reply(const std::string& body, SharingFileMetadata* metadata,
                                std::string* error);

struct SharingError {
  // The machine-readable reason: "expired_access_token", "invalid_grant", ...
  // ("" when the body names none).
  std::string tag;
  // A text for the user: the service's summary or description, else the body
  // itself when it is short plain text, else "". Control characters are
  // dropped and it is at most 500 bytes.
  std::string message;
};

// Reads an error body in either of the service's shapes: {"error_summary": "...",
// "error": {".tag": "..."}} from the API, {"error": "...", "error_description":
// "..."} from the token endpoint. Never fails.
SharingError parse_sharing_error_reply(const std::string& body);

// The name a file gets in the service's folder: one path component. Slashes,
// backslashes and control characters become '_'; leading dots and blanks are
// dropped; "" when nothing is left.
std::string sharing_file_name(const std::string& name);

// The JSON of the upload's argument header for a file of that (already
// cleaned) name in the folder's root: path "/<name>", mode "add", a second file
// of the same name kept beside the first. Non-ASCII characters are written as
// \u escapes, since an HTTP header carries ASCII only.
std::string sharing_upload_argument(const std::string& name);

}  // namespace quillmark

#endif  // QUILLMARK_UPLOAD_SHARING_REPLY_H_
