// Browser::upload and its helpers.
#include "quillmark/upload/browser.h"

#include <cctype>
#include <string>

#include "base/crypto/md5.h"
#include "base/logging.h"
#include "base/string_table.h"
#include "base/string_util.h"
#include "quillmark/document/browser_node.h"
#include "quillmark/document/checksum_constants.h"
#include "quillmark/upload/upload_reply.h"

namespace quillmark {

const char kDefaultBrowserHost[] = "browser.quillmark.example";

namespace {

std::string string_text(const char* key, const std::string& argument = std::string()) {
  // argument fills the text's first placeholder; the other placeholders get empty text.
  return StringTable::instance()->get_string(key, argument, "", "", "");
}

bool is_host_name(const std::string& name) {
  if (name.empty()) return false;
  // Only letters, digits, dots and hyphens pass; the empty name has already failed.
  for (char c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') return false;
  }
  return true;
}

bool is_port(const std::string& port) {
  // At most five digits are checked before std::stoi, so the conversion cannot overflow int or
  // throw; 0 and anything from 65536 up are rejected.
  if (port.empty() || port.size() > 5) return false;
  for (char c : port) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  const int number = std::stoi(port);
  return number > 0 && number <= 65535;
}

}  // namespace

std::string browser_upload_path(int document_type) {
  switch (document_type) {
    case kDocumentTypeCPUBenchmark:
      return "/v4/cpu/";
    case kDocumentTypeComputeBenchmark:
      return "/v4/compute/";
    case kDocumentTypeBattery:
      return "/v4/battery/";
    default:
      // Any other type gives the empty path, which upload reports as not uploadable.
      return "";
  }
}

std::string browser_upload_hash(const std::string& json) {
  // The constant is no secret (it ships in the program): it only marks an upload
  // as coming from this program, and the server must not trust it for more.
  const std::string input = kUploadHashConstant + json;
  unsigned char digest[crypto::kMD5DigestLength];
  crypto::md5(reinterpret_cast<const unsigned char*>(input.data()),
              static_cast<unsigned int>(input.size()), digest);
  // The lowercase-or-not hex text of the 16-byte digest is sent as the request's hash field.
  return hex_string(digest, crypto::kMD5DigestLength);
}

bool is_valid_browser_host(const std::string& host) {
  std::string name = host;
  std::string port;
  // A bracketed literal needs at least two characters between the brackets, only hex digits,
  // colons and dots, then either nothing or a colon and a port.
  if (!host.empty() && host[0] == '[') {
    const size_t close = host.find(']');
    // close < 3 rejects an empty pair and a single character such as [1]; [::] passes.
    if (close == std::string::npos || close < 3) return false;
    for (size_t i = 1; i < close; ++i) {
      const char c = host[i];
      if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.') return false;
    }
    if (close + 1 == host.size()) return true;
    if (host[close + 1] != ':') return false;
    return is_port(host.substr(close + 2));
  }
  // Unbracketed, the first colon splits name from port; a second colon lands in the port and fails
  // is_port, so unbracketed IPv6 text is rejected. name:8080 splits into name and 8080.
  const size_t colon = host.find(':');
  if (colon != std::string::npos) {
    name = host.substr(0, colon);
    port = host.substr(colon + 1);
    if (!is_port(port)) return false;
  }
  return is_host_name(name);
}

void UploadCancellation::cancel() {
  std::lock_guard<std::mutex> lock(mutex_);
  cancelled_ = true;
}

bool UploadCancellation::changed_document() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return changed_;
}

bool UploadCancellation::run_unless_cancelled(const std::function<void()>& step, bool records) {
  // The step runs under the lock, so cancel() waits for a running step and no step starts after a
  // cancel; a step must not call back into this object, because std::mutex is not recursive.
  std::lock_guard<std::mutex> lock(mutex_);
  if (cancelled_) return false;
  step();
  // changed_ is set only when a recording step actually ran.
  if (records) changed_ = true;
  return true;
}

Browser::Browser() : Browser(kDefaultBrowserHost) {}

// Secure by default.
Browser::Browser(const std::string& host) : Browser(host, true) {}

Browser::Browser(const std::string& host, bool secure) : host(host), secure(secure) {}

bool Browser::is_upload_required(const Document& document) const {
  return document.document_type() != kDocumentTypeBattery;
}

bool Browser::upload(Document& document, UploadResult& result, std::string& error) {
  return upload(document, result, error, nullptr, nullptr);
}

bool Browser::upload(Document& document, UploadResult& result, std::string& error,
                     UploadFailure* failure, UploadCancellation* cancellation) {
  UploadFailure ignored = UploadFailure::kNone;
  // Without a caller's failure slot, the reason is written to a local and dropped.
  UploadFailure& why = failure != nullptr ? *failure : ignored;
  why = UploadFailure::kNone;
  // Every use of the document goes through here, so that a cancel from
  // another thread cannot come between a check and the use.
  auto on_document = [cancellation](const std::function<void()>& step, bool records) {
    // Without a cancellation object every step simply runs.
    if (cancellation == nullptr) {
      step();
      return true;
    }
    return cancellation->run_unless_cancelled(step, records);
  };
  auto cancelled = [&why, &error] {
    why = UploadFailure::kCancelled;
    error = "cancelled";
    return false;
  };

  std::string path;
  std::string json;
  bool genuine = false;
  // Reading does not count as a change for changed_document().
  const bool read = on_document(
      [&] {
        path = browser_upload_path(document.document_type());
        // An early return leaves json empty and genuine false; the checks below report the first
        // failing reason, in the order path, host, genuineness.
        if (path.empty() || !is_valid_browser_host(host)) return;
        // json() signs a document that has no digest yet; a document edited
        // since it was signed, or read with a digest that did not match, is
        // not sent.
        json = document.json();
        genuine = document.genuine() && document.checksum() == document.stored_checksum();
      },
      false);
  if (!read) return cancelled();
  if (path.empty()) {
    why = UploadFailure::kNotUploadable;
    error = string_text("upload_unsupported_document");
    return false;
  }
  // host is a member and has not changed, so this repeats the check made inside the step.
  if (!is_valid_browser_host(host)) {
    why = UploadFailure::kNotUploadable;
    error = string_text("upload_invalid_host", host);
    return false;
  }
  if (!genuine) {
    why = UploadFailure::kNotUploadable;
    error = string_text("upload_not_genuine");
    return false;
  }

  const std::string scheme = secure ? "https://" : "http://";
  BrowserRequest request;
  request.host = host;
  request.secure = secure;
  // For a CPU document the URL is the scheme, the host, /v4/cpu/ and upload.json.
  request.url = scheme + host + path + "upload.json";
  request.connect_timeout_ms = connect_timeout_ms;
  request.timeout_ms = timeout_ms;
  // The request gets the cancellation's flag; a response cancelled by it is reported like a cancel
  // between the document steps.
  request.cancel = cancellation != nullptr ? cancellation->flag() : nullptr;
  request.fields["document"] = json;
  request.fields["hash"] = browser_upload_hash(json);
  if (!username.empty()) request.fields["username"] = username;
  // Credentials are sent only when they are set.
  if (!password.empty()) request.fields["password"] = password;

  const BrowserResponse response = browser_http_request(request);
  if (response.failure == UploadFailure::kCancelled) return cancelled();
  if (!response.ok) {
    why = response.failure;
    error = response.error;
    return false;
  }
  UploadReply reply;
  // parse_upload_reply writes its own error text, which is logged as well as returned.
  if (!parse_upload_reply(response.body, &reply, &error)) {
    QM_LOG(kWarning) << "Upload to " << host << ": " << error;
    why = UploadFailure::kBadReply;
    return false;
  }

  UploadResult uploaded;
  uploaded.url = scheme + host + path + std::to_string(reply.id);
  // The claim address adds the reply's key to the result address: id 42 with key 7 gives the
  // result address followed by /claim?key=7.
  uploaded.claim_url = uploaded.url + "/claim?key=" + std::to_string(reply.key);
  const bool recorded = on_document(
      [&] {
        auto* node = new BrowserNode();
        node->set_url(uploaded.url);
        node->set_claim_url(uploaded.claim_url);
        document.begin_update();
        document.set_browser(node);
        document.end_update();
      },
      true);
  // If a cancel came first, the server has accepted the upload, yet the document and result stay
  // untouched and the call reports a cancel.
  if (!recorded) return cancelled();
  // result is written only on success; any failure leaves the caller's value as it was.
  result = uploaded;
  return true;
}

}  // namespace quillmark
