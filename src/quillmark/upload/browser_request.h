// One HTTP POST to the result browser server: the request, its answer, the
// multipart form body, and the blocking call that sends it (through http_post):
// TLS certificates and host names are verified, redirects are not followed, and
// connecting and the whole exchange have time limits, so a server that never
// answers cannot hold a thread for ever; a caller can also stop it at once.
#ifndef QUILLMARK_UPLOAD_BROWSER_REQUEST_H_
#define QUILLMARK_UPLOAD_BROWSER_REQUEST_H_

#include <atomic>
#include <cstddef>
#include <map>
#include <string>

namespace quillmark {

// The multipart boundary of every upload body and its Content-Type header.
extern const char kHttpPostBoundary[];  // "0xKhTmLbOuNdArY"

// Replies longer than this are refused: the real one is a few dozen bytes, and a
// hostile server must not be able to fill the memory.
constexpr size_t kMaxBrowserReplySize = 1u << 20;

// Why an upload failed, so that the user is told in words that fit; the error
// text beside it carries the detail.
enum class UploadFailure {
  kNone,           // it did not fail
  kNotUploadable,  // this result cannot be uploaded (kind, checksum, server setting)
  kUnreachable,    // no answer: refused, name not found, TLS, not HTTP
  kClosed,         // the server took the request and closed the connection unanswered
  kTimedOut,       // the server did not answer in time
  kRefused,        // the server answered with a status of 300 or more
  kBadReply,       // the answer is not what the server sends (or too large)
  kCancelled,      // the user stopped it
};

struct BrowserRequest {
  std::string host;    // the server's host (and port), for the record
  std::string url;     // the full request address; this alone decides where it goes
  bool secure = true;  // true: only https is allowed; false: only plain http
  // The form fields, name to value, sent in the map's (byte) order.
  std::map<std::string, std::string> fields;
  long connect_timeout_ms = 30000;  // limit for reaching the server
  long timeout_ms = 120000;         // limit for the whole exchange
  // When set, becoming true stops the request at once (see http_post).
  const std::atomic<bool>* cancel = nullptr;
};

struct BrowserResponse {
  bool ok = false;  // an HTTP answer with a status below 300 arrived
  UploadFailure failure = UploadFailure::kUnreachable;  // kNone when ok
  long status = 0;    // the HTTP status; 0 until an HTTP answer arrives
  std::string body;   // the answer's bytes
  std::string error;  // what went wrong when not ok
};

// The multipart/form-data body of the fields: for each, in the map's order,
// "--" boundary CRLF, the Content-Disposition line naming the field, an empty
// line, the value and CRLF; then "--" boundary "--" CRLF. Names and values end at
// their first NUL byte. Nothing is escaped: the values sent (JSON, whose string
// escapes never leave a CR LF pair, and hexadecimal digits) cannot contain the
// delimiter line.
std::string construct_http_post_body(const std::map<std::string, std::string>& fields);

// Sends the request as one POST with the body above and blocks until the answer,
// a failure, a time-out or a cancel. ok is true only for an HTTP answer whose
// status is below 300: a redirect is refused like an error status (the server
// is never asked where else to send a result), and a status of 300 or more gives
// the "http_status_message" text; a server that closes the connection without
// answering "http_closed_without_answer"; a transport failure (refused, name not
// found, TLS, time-out, an answer that is not HTTP) libcurl's description of it; a reply
// over kMaxBrowserReplySize "http_reply_too_large"; a cancel "cancelled". Never
// call it on a thread a user is waiting on.
BrowserResponse browser_http_request(const BrowserRequest& request);

}  // namespace quillmark

#endif  // QUILLMARK_UPLOAD_BROWSER_REQUEST_H_
