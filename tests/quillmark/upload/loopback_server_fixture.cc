// The loopback HTTP server of the upload tests: blocking sockets, one thread per
// connection, a read time-out so a stuck client cannot hang a test.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <stdexcept>

#include "quillmark/upload/loopback_server.h"

namespace quillmark {
namespace testing {

namespace {

// Time limit of both wait_for_ methods: past it they return false, so a test whose requests never
// come fails instead of blocking.
constexpr auto kWaitLimit = std::chrono::seconds(30);

// Header names are stored in lower case so lookups such as "content-length" match whatever case
// the client sent; each byte goes through unsigned char because std::tolower on a negative char is
// undefined.
std::string lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Strips spaces and tabs at both ends, and an all-blank value gives "". Example: "  42\t" has
// first 2 and last non-blank 3, so the length is 3 - 2 + 1 = 2 and the result is "42".
std::string trim(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// send may write only part of the buffer, so this loops from the running offset until every byte
// is out. A zero or negative return gives false. MSG_NOSIGNAL turns a write to a peer that has
// closed into an error return instead of a SIGPIPE that would end the test process.
bool send_all(int fd, const std::string& data) {
  size_t sent = 0;
  while (sent < data.size()) {
    const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += static_cast<size_t>(n);
  }
  return true;
}

// Reads one request; false when the client closed or sent garbage.
bool read_request(int fd, HttpRequest* request) {
  // The header loop may read past the blank line, so whatever follows it in this buffer is kept as
  // the start of the body.
  std::string data;
  char buffer[16384];
  size_t header_end;
  // Reads until the blank line that ends the headers is buffered. A recv error, the client
  // closing, or the 10 s receive limit set in serve all end in false.
  while ((header_end = data.find("\r\n\r\n")) == std::string::npos) {
    const ssize_t n = ::recv(fd, buffer, sizeof(buffer), 0);
    if (n <= 0) return false;
    data.append(buffer, static_cast<size_t>(n));
    // A request line starts with a method name; anything else (a TLS hello, say)
    // is dropped at once so the client sees the failure without waiting.
    if (!std::isupper(static_cast<unsigned char>(data[0]))) return false;
  }
  // header_end points at "\r\n\r\n", so the body starts 4 bytes later. Example: "GET /
  // HTTP/1.1\r\n\r\n" gives header_end 14, head "GET / HTTP/1.1" and an empty body.
  const std::string head = data.substr(0, header_end);
  std::string body = data.substr(header_end + 4);
  size_t line_end = head.find("\r\n");
  const std::string request_line = head.substr(0, line_end);
  // The request line needs two spaces. "POST /v4/x?a=1 HTTP/1.1" yields method "POST" and target
  // "/v4/x?a=1".
  const size_t space1 = request_line.find(' ');
  const size_t space2 = request_line.find(' ', space1 + 1);
  if (space1 == std::string::npos || space2 == std::string::npos) return false;
  request->method = request_line.substr(0, space1);
  request->target = request_line.substr(space1 + 1, space2 - space1 - 1);
  // Each header line starts 2 bytes after the previous CRLF. The last line has no CRLF inside
  // head, so find gives npos and the substring runs to the end. Lines without a colon are skipped,
  // and a repeated header keeps its last value.
  while (line_end != std::string::npos && line_end < head.size()) {
    const size_t start = line_end + 2;
    line_end = head.find("\r\n", start);
    const std::string line =
        head.substr(start, line_end == std::string::npos ? std::string::npos : line_end - start);
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    request->headers[lower(line.substr(0, colon))] = trim(line.substr(colon + 1));
  }
  // Any Expect header gets this interim answer; a client waiting for it before sending its body
  // would otherwise stall the body read below.
  if (request->headers.count("expect")) send_all(fd, "HTTP/1.1 100 Continue\r\n\r\n");
  // With no Content-Length the body is empty. A value strtoul cannot read also gives 0.
  size_t length = 0;
  const auto found = request->headers.find("content-length");
  if (found != request->headers.end()) length = std::strtoul(found->second.c_str(), nullptr, 10);
  while (body.size() < length) {
    const ssize_t n = ::recv(fd, buffer, sizeof(buffer), 0);
    if (n <= 0) return false;
    body.append(buffer, static_cast<size_t>(n));
  }
  request->body = body.substr(0, length);
  return true;
}

// raw takes precedence over every other field, so a test can send bytes that are not HTTP.
// Otherwise the status line carries the fixed reason "Test" and Content-Length is the body's byte
// count. Connection: close fits the one request per connection. The extra headers follow the fixed
// ones.
std::string format_reply(const HttpReply& reply) {
  if (!reply.raw.empty()) return reply.raw;
  std::string text = "HTTP/1.1 " + std::to_string(reply.status) + " Test\r\n";
  text += "Content-Type: application/json\r\n";
  text += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
  text += "Connection: close\r\n";
  for (const auto& header : reply.headers) text += header.first + ": " + header.second + "\r\n";
  return text + "\r\n" + reply.body;
}

}  // namespace

// Port 0 lets the system choose a free port, which getsockname reads back into port_. A failure in
// socket, bind, listen or getsockname throws before the acceptor thread exists.
LoopbackServer::LoopbackServer(Handler handler) : handler_(std::move(handler)) {
  listen_fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  socklen_t size = sizeof(address);
  if (listen_fd_ < 0 || ::bind(listen_fd_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
      ::listen(listen_fd_, 16) != 0 ||
      ::getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    throw std::runtime_error("loopback server: cannot listen on 127.0.0.1");
  }
  port_ = ntohs(address.sin_port);
  wake_fd_ = ::eventfd(0, EFD_CLOEXEC);
  acceptor_ = std::thread(&LoopbackServer::accept_loop, this);
}

// Order matters. First, under the lock, stopping_ is set and every open socket is shut down so
// blocked recv calls return. The notify then frees serve threads waiting on a hold or a hang, and
// the eventfd write ends the accept loop. Only after acceptor_ has been joined does connections_
// stop growing, so its threads can be joined.
LoopbackServer::~LoopbackServer() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    // Wakes connections blocked in recv.
    for (int fd : open_fds_) ::shutdown(fd, SHUT_RDWR);
  }
  changed_.notify_all();
  const uint64_t one = 1;
  // If this write failed, the accept loop would never wake and acceptor_.join would block forever,
  // so the process aborts instead.
  if (::write(wake_fd_, &one, sizeof(one)) < 0) std::abort();
  acceptor_.join();
  for (std::thread& thread : connections_) thread.join();
  ::close(listen_fd_);
  ::close(wake_fd_);
}

std::string LoopbackServer::host() const { return "127.0.0.1:" + std::to_string(port_); }

std::vector<HttpRequest> LoopbackServer::requests() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

size_t LoopbackServer::request_count() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_.size();
}

size_t LoopbackServer::in_flight() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return in_flight_;
}

bool LoopbackServer::wait_for_requests(size_t n) const {
  std::unique_lock<std::mutex> lock(mutex_);
  return changed_.wait_for(lock, kWaitLimit, [&] { return requests_.size() >= n; });
}

bool LoopbackServer::wait_for_in_flight(size_t n) const {
  std::unique_lock<std::mutex> lock(mutex_);
  return changed_.wait_for(lock, kWaitLimit, [&] { return in_flight_ >= n; });
}

void LoopbackServer::hold_replies() {
  std::lock_guard<std::mutex> lock(mutex_);
  held_ = true;
}

// Each release is a token that one held reply consumes. Tokens given while nothing waits stay
// counted for later held replies. Example: with three replies held, release_replies(1) lets
// exactly one through.
void LoopbackServer::release_replies(size_t n) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    releases_ += n;
  }
  changed_.notify_all();
}

// releases_ is not reset, so unused tokens still count if hold_replies is called again.
void LoopbackServer::release_all_replies() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    held_ = false;
  }
  changed_.notify_all();
}

// poll watches the listening socket and the eventfd together. A poll error just retries. Any event
// on the eventfd ends the loop, even if a connection is waiting too.
void LoopbackServer::accept_loop() {
  for (;;) {
    pollfd fds[2] = {{listen_fd_, POLLIN, 0}, {wake_fd_, POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) continue;
    if (fds[1].revents != 0) return;
    const int fd = ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    // Taking the lock and checking stopping_ here ensures no thread is added to connections_ once
    // the destructor has started, so its join loop sees the full list.
    std::lock_guard<std::mutex> lock(mutex_);
    if (stopping_) {
      ::close(fd);
      return;
    }
    open_fds_.insert(fd);
    connections_.emplace_back(&LoopbackServer::serve, this, fd);
  }
}

void LoopbackServer::serve(int fd) {
  // The 10 s receive limit keeps a client that never finishes its request from holding this
  // thread.
  timeval limit{10, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit));
  HttpRequest request;
  // A failed or malformed read records nothing and sends nothing; the socket is just closed below.
  if (read_request(fd, &request)) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // The request is counted as in flight before the handler runs, so wait_for_in_flight sees it
      // while a hold keeps its reply back.
      requests_.push_back(request);
      ++in_flight_;
    }
    changed_.notify_all();
    const HttpReply reply = handler_(request);
    {
      std::unique_lock<std::mutex> lock(mutex_);
      // The predicate runs under the lock on each wake. It passes when the server is stopping or
      // not holding; otherwise it takes one token if any is left. Decrementing inside the
      // predicate lets one token free exactly one thread.
      changed_.wait(lock, [&] {
        if (stopping_ || !held_) return true;
        if (releases_ == 0) return false;
        --releases_;
        return true;
      });
      // A hanging reply waits for the destructor, which has already shut this socket down, so the
      // send below fails and the client receives nothing.
      if (reply.hang) changed_.wait(lock, [&] { return stopping_; });
    }
    if (!reply.close_unanswered) send_all(fd, format_reply(reply));
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // The count drops only after the send attempt, so in_flight() falls once the answer has gone
      // out or failed.
      --in_flight_;
    }
    changed_.notify_all();
  }
  std::lock_guard<std::mutex> lock(mutex_);
  // Removal happens under the same lock the destructor holds while shutting sockets down, so it
  // never touches a descriptor closed here.
  open_fds_.erase(fd);
  ::shutdown(fd, SHUT_WR);
  ::close(fd);
}

}  // namespace testing
}  // namespace quillmark
