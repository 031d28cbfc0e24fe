// The multipart body and the result browser's view of the POST: which answers
// count as a stored result and which texts the failures get.
#include "quillmark/upload/browser_request.h"

#include <string>
#include <utility>

#include "base/logging.h"
#include "base/string_table.h"
#include "quillmark/upload/http_post.h"

namespace quillmark {

const char kHttpPostBoundary[] = "0xKhTmLbOuNdArY";

namespace {

// Text up to its first NUL byte.
std::string c_text(const std::string& text) { return std::string(text.c_str()); }

std::string string_text(const char* key, const std::string& argument = std::string()) {
  return StringTable::instance()->get_string(key, argument, "", "", "");
}

}  // namespace

std::string construct_http_post_body(const std::map<std::string, std::string>& fields) {
  const std::string delimiter = std::string("--") + kHttpPostBoundary;
  std::string body;
  for (const auto& field : fields) {
    body += delimiter + "\r\n";
    body += "Content-Disposition: form-data; name=\"" + c_text(field.first) + "\"\r\n\r\n";
    body += c_text(field.second) + "\r\n";
  }
  body += delimiter + "--\r\n";
  return body;
}

BrowserResponse browser_http_request(const BrowserRequest& request) {
  HttpPostRequest post;
  post.url = request.url;
  post.protocols = request.secure ? "https" : "http";
  post.headers.push_back(std::string("Content-Type: multipart/form-data; boundary=") +
                         kHttpPostBoundary);
  post.body = construct_http_post_body(request.fields);
  post.connect_timeout_ms = request.connect_timeout_ms;
  post.timeout_ms = request.timeout_ms;
  post.max_reply_size = kMaxBrowserReplySize;
  post.cancel = request.cancel;
  HttpPostResult answer = http_post(post);

  BrowserResponse response;
  response.status = answer.status;
  switch (answer.outcome) {
    case HttpPostResult::Outcome::kCancelled:
      response.failure = UploadFailure::kCancelled;
      response.error = "cancelled";
      break;
    case HttpPostResult::Outcome::kTooLarge:
      response.failure = UploadFailure::kBadReply;
      response.error = string_text("http_reply_too_large");
      break;
    case HttpPostResult::Outcome::kTimedOut:
      response.failure = UploadFailure::kTimedOut;
      response.error = answer.error;
      break;
    case HttpPostResult::Outcome::kClosed:
      // libcurl's words ("Empty reply from server") go to the log below.
      response.failure = UploadFailure::kClosed;
      response.error = string_text("http_closed_without_answer");
      QM_LOG(kWarning) << "Upload to " << request.host << ": " << answer.error;
      break;
    case HttpPostResult::Outcome::kFailed:
      response.failure = UploadFailure::kUnreachable;
      response.error = answer.error;
      break;
    case HttpPostResult::Outcome::kAnswered:
      if (answer.status <= 0) {
        // Data without an HTTP status is not an answer of the server.
        response.failure = UploadFailure::kUnreachable;
        response.error = string_text("http_unknown_error");
      } else if (answer.status >= 300) {
        // A redirect is no stored result, whatever its body says.
        response.failure = UploadFailure::kRefused;
        response.body = std::move(answer.body);
        response.error = string_text("http_status_message", std::to_string(answer.status));
      } else {
        response.failure = UploadFailure::kNone;
        response.body = std::move(answer.body);
        response.ok = true;
      }
      break;
  }
  if (!response.ok) {
    QM_LOG(kWarning) << "Upload to " << request.host << " failed: " << response.error;
  }
  return response;
}

}  // namespace quillmark
