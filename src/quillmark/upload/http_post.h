// http_post: the one HTTP POST of the application's two web clients (the
// result browser upload and the file-sharing service). It owns its libcurl
// handles, verifies TLS certificates and host names, follows no redirect,
// bounds connecting, the whole exchange and the reply's size, and stops at once
// when its caller cancels it. What a failure means to the user is each caller's
// own text: this layer reports what happened, with libcurl's description.
#ifndef QUILLMARK_UPLOAD_HTTP_POST_H_
#define QUILLMARK_UPLOAD_HTTP_POST_H_

#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

namespace quillmark {

struct HttpPostRequest {
  std::string url;                   // the full address; this alone decides where it goes
  std::string protocols = "https";   // the schemes allowed, libcurl's list ("https,http")
  std::vector<std::string> headers;  // extra header lines ("Name: value")
  std::string body;                  // sent as it is
  long connect_timeout_ms = 30000;   // limit for reaching the server
  long timeout_ms = 120000;          // limit for the whole exchange
  size_t max_reply_size = 1u << 20;  // a longer reply is refused
  // When set, becoming true stops the transfer within a few tens of
  // milliseconds, wherever it is (connecting, sending, waiting, receiving).
  const std::atomic<bool>* cancel = nullptr;
};

struct HttpPostResult {
  enum class Outcome {
    kAnswered,   // the exchange ended; status and body hold the answer
    kFailed,     // no answer: refused, name not found, TLS, not HTTP (error says which)
    kClosed,     // the server took the request, then closed the connection without a byte
    kTimedOut,   // a time limit ran out (error says which)
    kTooLarge,   // the reply passed max_reply_size
    kCancelled,  // *cancel became true
  };
  Outcome outcome = Outcome::kFailed;
  long status = 0;    // the HTTP status; 0 until an HTTP answer arrives
  std::string body;   // the answer's bytes when kAnswered
  std::string error;  // libcurl's description when kFailed, kClosed or kTimedOut
};

// Sends one POST and blocks until it ends. Never call it on a thread a user is
// waiting on.
HttpPostResult http_post(const HttpPostRequest& request);

}  // namespace quillmark

#endif  // QUILLMARK_UPLOAD_HTTP_POST_H_
