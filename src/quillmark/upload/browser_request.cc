// The multipart body and the POST over libcurl. One easy handle per request, so
// requests on several threads share nothing; the library itself is set up once
// per process before the first handle.
#include "quillmark/upload/browser_request.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "base/logging.h"
#include "base/string_table.h"

namespace quillmark {

const char kHttpPostBoundary[] = "0xKhTmLbOuNdArY";

namespace {

// Text up to its first NUL byte.
std::string c_text(const std::string& text) { return std::string(text.c_str()); }

struct CurlDeleter {
  void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct SlistDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// Collects the reply, refusing to grow past the limit.
struct ReplySink {
  std::string body;
  bool too_large = false;
};

size_t write_reply(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<ReplySink*>(user);
  const size_t bytes = size * count;
  if (bytes > kMaxBrowserReplySize - sink->body.size()) {
    sink->too_large = true;
    return 0;  // libcurl ends the transfer with CURLE_WRITE_ERROR
  }
  sink->body.append(data, bytes);
  return bytes;
}

void global_init() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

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
  global_init();
  BrowserResponse response;
  const std::string body = construct_http_post_body(request.fields);

  std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
  if (!curl) {
    response.error = string_text("http_unknown_error");
    return response;
  }
  std::unique_ptr<curl_slist, SlistDeleter> headers;
  auto add_header = [&headers](const std::string& line) {
    curl_slist* list = curl_slist_append(headers.get(), line.c_str());
    if (list != nullptr) {
      headers.release();
      headers.reset(list);
    }
  };
  add_header(std::string("Content-Type: multipart/form-data; boundary=") + kHttpPostBoundary);
  // Without this libcurl may wait for a "100 Continue" that many servers never send.
  add_header("Expect:");

  ReplySink sink;
  char error_buffer[CURL_ERROR_SIZE] = {0};
  CURL* handle = curl.get();
  curl_easy_setopt(handle, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, request.secure ? "https" : "http");
  curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);  // worker threads: no SIGALRM time-outs
  curl_easy_setopt(handle, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, request.connect_timeout_ms);
  curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, request.timeout_ms);
  curl_easy_setopt(handle, CURLOPT_POST, 1L);
  curl_easy_setopt(handle, CURLOPT_POSTFIELDS, body.data());
  curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &write_reply);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, &sink);
  curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, error_buffer);

  const CURLcode code = curl_easy_perform(handle);
  long status = 0;
  curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
  response.status = status;

  if (sink.too_large) {
    response.error = string_text("http_reply_too_large");
  } else if (code != CURLE_OK) {
    response.error = error_buffer[0] != '\0' ? error_buffer : curl_easy_strerror(code);
  } else if (status >= 400) {
    response.body = std::move(sink.body);
    response.error = string_text("http_status_message", std::to_string(status));
  } else if (status <= 0) {
    // Data without an HTTP status is not an answer of the server.
    response.error = string_text("http_unknown_error");
  } else {
    response.body = std::move(sink.body);
    response.ok = true;
  }
  if (!response.ok) {
    QM_LOG(kWarning) << "Upload to " << request.host << " failed: " << response.error;
  }
  return response;
}

}  // namespace quillmark
