// Browser: the client of the result browser server. upload() posts a genuine
// result document's JSON with its "hash" field, reads the server's id and key,
// forms the result page's and claim page's addresses from the configured server
// and the two numbers, and records them in the document as its BrowserNode.
//
// Where the server is comes from a setting: host (a host name or address with an
// optional ":port") and secure (https, the default, or plain http, which only a
// test or a deliberate setting asks for). The addresses handed back are always
// built from that setting, never taken from the reply.
#ifndef QUILLMARK_UPLOAD_BROWSER_H_
#define QUILLMARK_UPLOAD_BROWSER_H_

#include <atomic>
#include <functional>
#include <mutex>
#include <string>

#include "quillmark/document/document.h"
#include "quillmark/upload/browser_request.h"

namespace quillmark {

// The result browser server of a default Browser.
extern const char kDefaultBrowserHost[];

// The upload path of a document type ("/v4/cpu/", "/v4/compute/", "/v4/battery/");
// "" for a type that cannot be uploaded.
std::string browser_upload_path(int document_type);

// The "hash" field of an upload: MD5 (32 lower-case hexadecimal digits) of the
// upload constant followed by the document's JSON text.
std::string browser_upload_hash(const std::string& json);

// Whether host is a plain host name, IPv4 address or bracketed IPv6 address, with
// an optional ":port", and nothing that could change where an address built on it
// leads (no "/", "@", "?", "#", spaces or control bytes).
bool is_valid_browser_host(const std::string& host);

// Lets another thread stop an upload. The request stops at once; the
// document is the harder part, since the upload reads and changes it on its
// own thread: once cancel() has returned, the upload touches the document no
// more (a step under way finishes before cancel() returns, and none begins
// after), so the caller may use the document again straight away.
class UploadCancellation {
 public:
  UploadCancellation() = default;
  UploadCancellation(const UploadCancellation&) = delete;
  UploadCancellation& operator=(const UploadCancellation&) = delete;

  void cancel();
  bool is_cancelled() const { return cancelled_.load(); }
  // Whether the upload recorded its addresses in the document before it was
  // cancelled (or without a cancel). Stable once cancel() has returned.
  bool changed_document() const;

  // For the upload: the flag its request watches.
  const std::atomic<bool>* flag() const { return &cancelled_; }
  // For the upload: runs step on the document unless cancelled, holding
  // cancel() off meanwhile; whether it ran. A step that records the upload
  // passes records = true.
  bool run_unless_cancelled(const std::function<void()>& step, bool records = false);

 private:
  mutable std::mutex mutex_;
  std::atomic<bool> cancelled_{false};
  bool changed_ = false;
};

class Browser {
 public:
  // The addresses of a successful upload.
  struct UploadResult {
    std::string url;        // the result page
    std::string claim_url;  // the page that claims the result for an account
  };

  // kDefaultBrowserHost over https, anonymous.
  Browser();
  // The given host over https, anonymous.
  explicit Browser(const std::string& host);
  // The given host over https (secure) or plain http (not secure), anonymous.
  Browser(const std::string& host, bool secure);

  // Uploads the document. On success fills *result, attaches a new BrowserNode
  // with both addresses to the document (between begin_update() and end_update(),
  // so it stays genuine and the record is covered by its digest) and returns
  // true. Otherwise sets *error to a text for the user and returns false, with
  // *result and the document unchanged: for a document type without an upload
  // path, a document that is not genuine, a host setting that is not a plain
  // host, a transport failure, an HTTP status of 400 or more, or a reply that is
  // not {"id": <integer>, "key": <integer>}. A document without a digest gets one
  // first. Blocks for the whole exchange; the document must not be used by any
  // other thread meanwhile.
  bool upload(Document& document, UploadResult& result, std::string& error);
  // The same, also saying why it failed (*failure, kNone on success), and
  // stoppable through cancellation (either may be null). A cancelled upload
  // fails with kCancelled and leaves the document as it was, unless it had
  // already recorded its addresses (cancellation->changed_document()).
  bool upload(Document& document, UploadResult& result, std::string& error, UploadFailure* failure,
              UploadCancellation* cancellation);

  // True for every document type but the battery's.
  bool is_upload_required(const Document& document) const;

  std::string host;                 // server host and optional ":port"
  std::string username;             // sent as "username" when not empty
  std::string password;             // sent as "password" when not empty
  bool secure = true;               // https when true, http otherwise
  long connect_timeout_ms = 30000;  // limit for reaching the server
  long timeout_ms = 120000;         // limit for the whole exchange
};

}  // namespace quillmark

#endif  // QUILLMARK_UPLOAD_BROWSER_H_
