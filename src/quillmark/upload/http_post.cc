// The POST over libcurl's multi interface: the transfer advances in short
// steps, so a cancel is seen between them as well as from the progress
// callback inside them. One easy handle per request, so requests on several
// threads share nothing; the library itself is set up once per process.
#include "quillmark/upload/http_post.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>
#include <string>
#include <utility>

namespace quillmark {

namespace {

// How long one wait for the network lasts before the cancel flag is looked at.
constexpr int kCancelPollMs = 50;

struct EasyDeleter {
  void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct MultiDeleter {
  void operator()(CURLM* handle) const { curl_multi_cleanup(handle); }
};
using EasyHandle = std::unique_ptr<CURL, EasyDeleter>;
using MultiHandle = std::unique_ptr<CURLM, MultiDeleter>;

// A header list that frees itself; an append that fails leaves it as it was.
class HeaderList {
 public:
  HeaderList() = default;
  HeaderList(const HeaderList&) = delete;
  HeaderList& operator=(const HeaderList&) = delete;
  ~HeaderList() { curl_slist_free_all(list_); }

  bool append(const std::string& line) {
    curl_slist* longer = curl_slist_append(list_, line.c_str());
    if (longer == nullptr) return false;
    list_ = longer;
    return true;
  }
  curl_slist* get() const { return list_; }

 private:
  curl_slist* list_ = nullptr;
};

// The easy handle belongs to the multi handle from here until this goes,
// which must be before either handle does.
class Attachment {
 public:
  Attachment(CURLM* multi, CURL* easy)
      : multi_(multi), easy_(easy), attached_(curl_multi_add_handle(multi, easy) == CURLM_OK) {}
  Attachment(const Attachment&) = delete;
  Attachment& operator=(const Attachment&) = delete;
  ~Attachment() {
    if (attached_) curl_multi_remove_handle(multi_, easy_);
  }
  bool attached() const { return attached_; }

 private:
  CURLM* multi_;
  CURL* easy_;
  bool attached_;
};

struct Transfer {
  std::string body;
  size_t limit = 0;
  bool too_large = false;
  const std::atomic<bool>* cancel = nullptr;

  bool cancelled() const { return cancel != nullptr && cancel->load(); }
};

size_t write_reply(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  if (bytes > transfer->limit - transfer->body.size()) {
    transfer->too_large = true;
    return 0;  // libcurl ends the transfer with CURLE_WRITE_ERROR
  }
  transfer->body.append(data, bytes);
  return bytes;
}

int on_progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Transfer*>(user)->cancelled() ? 1 : 0;  // non-zero aborts
}

void global_init() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Runs the attached transfer to its end; false when it was cancelled first.
bool drive(CURLM* multi, const Transfer& transfer, CURLcode* code) {
  for (;;) {
    if (transfer.cancelled()) return false;
    int running = 0;
    if (curl_multi_perform(multi, &running) != CURLM_OK) {
      *code = CURLE_FAILED_INIT;
      return true;
    }
    if (running == 0) break;
    curl_multi_poll(multi, nullptr, 0, kCancelPollMs, nullptr);
  }
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
    if (message->msg == CURLMSG_DONE) *code = message->data.result;
  }
  return !transfer.cancelled() || *code == CURLE_OK;
}

}  // namespace

HttpPostResult http_post(const HttpPostRequest& request) {
  global_init();
  HttpPostResult result;
  EasyHandle easy(curl_easy_init());
  MultiHandle multi(curl_multi_init());
  HeaderList headers;
  bool headers_complete = true;
  for (const std::string& line : request.headers) headers_complete &= headers.append(line);
  // Without this libcurl may wait for a "100 Continue" that many servers never send.
  headers_complete &= headers.append("Expect:");
  if (!easy || !multi || !headers_complete) {
    result.error = "out of memory";
    return result;
  }

  Transfer transfer;
  transfer.limit = request.max_reply_size;
  transfer.cancel = request.cancel;
  char error_buffer[CURL_ERROR_SIZE] = {0};
  CURL* handle = easy.get();
  curl_easy_setopt(handle, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, request.protocols.c_str());
  curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);  // worker threads: no SIGALRM time-outs
  curl_easy_setopt(handle, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, request.connect_timeout_ms);
  curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, request.timeout_ms);
  curl_easy_setopt(handle, CURLOPT_POST, 1L);
  curl_easy_setopt(handle, CURLOPT_POSTFIELDS, request.body.data());
  curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE,
                   static_cast<curl_off_t>(request.body.size()));
  curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &write_reply);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &on_progress);
  curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &transfer);
  curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, error_buffer);

  Attachment attachment(multi.get(), handle);
  if (!attachment.attached()) {
    result.error = "could not start a request";
    return result;
  }
  CURLcode code = CURLE_OK;
  if (!drive(multi.get(), transfer, &code)) {
    result.outcome = HttpPostResult::Outcome::kCancelled;
    return result;
  }
  curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &result.status);
  if (transfer.too_large) {
    result.outcome = HttpPostResult::Outcome::kTooLarge;
  } else if (code == CURLE_OK) {
    result.outcome = HttpPostResult::Outcome::kAnswered;
    result.body = std::move(transfer.body);
  } else {
    // A connection that was made and then closed with nothing sent back is the
    // server's doing, not the network's: the two get different words.
    result.outcome = code == CURLE_OPERATION_TIMEDOUT ? HttpPostResult::Outcome::kTimedOut
                     : code == CURLE_GOT_NOTHING      ? HttpPostResult::Outcome::kClosed
                                                      : HttpPostResult::Outcome::kFailed;
    result.error = error_buffer[0] != '\0' ? error_buffer : curl_easy_strerror(code);
  }
  return result;
}

}  // namespace quillmark
