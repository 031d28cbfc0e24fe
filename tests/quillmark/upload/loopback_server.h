// LoopbackServer: a small HTTP/1.1 server of the upload tests, listening on
// 127.0.0.1 on a free port that the system picks. Each connection carries one
// request; the test's handler decides the answer: a status and body, raw bytes
// that are not HTTP, no answer at all until the server stops, or the connection
// closed without an answer. Replies can be held back and released one by one,
// so a test can keep requests in flight.
#ifndef TESTS_QUILLMARK_UPLOAD_LOOPBACK_SERVER_H_
#define TESTS_QUILLMARK_UPLOAD_LOOPBACK_SERVER_H_

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace quillmark {
namespace testing {

struct HttpRequest {
  std::string method;
  std::string target;                          // path and query
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;
};

struct HttpReply {
  int status = 200;
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;  // extra header lines
  std::string raw;    // when not empty, sent as it is instead of an HTTP answer
  bool hang = false;  // answer nothing and keep the connection open
  // Read the request, then close the connection without sending a byte.
  bool close_unanswered = false;
};

class LoopbackServer {
 public:
  using Handler = std::function<HttpReply(const HttpRequest&)>;

  // Listens at once; the handler runs on the connection's own thread.
  explicit LoopbackServer(Handler handler);
  // Stops listening, releases held and hanging replies and joins every thread.
  ~LoopbackServer();

  int port() const { return port_; }
  // "127.0.0.1:<port>", the host setting of a Browser.
  std::string host() const;

  // Every request received so far, in arrival order.
  std::vector<HttpRequest> requests() const;
  size_t request_count() const;
  // Requests received whose answer has not been sent yet.
  size_t in_flight() const;
  // Waits (up to 30 s) until at least n requests have arrived / are in flight.
  bool wait_for_requests(size_t n) const;
  bool wait_for_in_flight(size_t n) const;

  // While held, each reply waits for a release before it is sent.
  void hold_replies();
  void release_replies(size_t n);
  void release_all_replies();

 private:
  void accept_loop();
  void serve(int fd);

  Handler handler_;
  int listen_fd_ = -1;
  int wake_fd_ = -1;  // eventfd that ends the accept loop
  int port_ = 0;
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::vector<HttpRequest> requests_;
  size_t in_flight_ = 0;
  bool held_ = false;
  size_t releases_ = 0;
  bool stopping_ = false;
  std::set<int> open_fds_;
  std::thread acceptor_;
  std::vector<std::thread> connections_;
};

}  // namespace testing
}  // namespace quillmark

#endif  // TESTS_QUILLMARK_UPLOAD_LOOPBACK_SERVER_H_
