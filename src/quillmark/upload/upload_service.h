// UploadService and ResultUploadOperation: every upload of the desktop
// application runs on the service's one queue, "Benchmark Results Upload Queue",
// three at a time, so no upload blocks the user interface and several result
// windows can upload at once. ResultUploadOperation uploads one result document
// to the result browser server with Browser::upload and reports the outcome once
// to its completion handler, on the queue's thread. Cancelling it stops the
// request at once and leaves the document as it was; the handler still runs,
// marked cancelled, even when the queue had not started the upload yet.
#ifndef QUILLMARK_UPLOAD_UPLOAD_SERVICE_H_
#define QUILLMARK_UPLOAD_UPLOAD_SERVICE_H_

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "quillmark/document/document.h"
#include "quillmark/upload/browser.h"
#include "quillmark/upload/operation_queue.h"

namespace quillmark {

// The error domain and code of a failed result upload, and the user-info key
// under which it carries the error text (its value is its own name).
extern const char kUploadErrorDomain[];  // "Quillmark"
constexpr int kResultUploadErrorCode = 5000;
extern const char kResultUploadOperationUploadErrorKeyErrorString[];

struct UploadError {
  std::string domain;                                   // kUploadErrorDomain
  int code = 0;                                         // kResultUploadErrorCode
  std::map<std::string, std::string> user_info;         // the error text under its key
  UploadFailure failure = UploadFailure::kUnreachable;  // why, for the user's words

  // The text under kResultUploadOperationUploadErrorKeyErrorString ("" if none).
  std::string error_string() const;
};

class UploadService {
 public:
  static constexpr int kMaxConcurrentUploads = 3;

  UploadService();

  // Queues an upload (any operation). The service keeps it until it finishes.
  void run_upload_operation(std::shared_ptr<Operation> operation);

  OperationQueue& operation_queue() { return queue_; }

 private:
  OperationQueue queue_;
};

class ResultUploadOperation : public Operation {
 public:
  // view_url and claim_url are empty and error is set when the upload failed;
  // both addresses are set and error is null when it succeeded.
  using CompletionHandler = std::function<void(
      const std::string& view_url, const std::string& claim_url, const UploadError* error)>;

  // Uploads to the default server (Browser()).
  ResultUploadOperation();

  // The document to upload (not owned). It must be set before the operation is
  // queued, stay alive until the operation has finished, and not be used by
  // another thread meanwhile: a successful upload adds its browser record.
  void set_document(Document* document) { document_ = document; }
  Document* document() const { return document_; }
  // The server settings to upload with (replaces the default Browser).
  void set_browser(const Browser& browser) { browser_ = browser; }
  const Browser& browser() const { return browser_; }
  void set_upload_completion_handler(CompletionHandler handler) { handler_ = std::move(handler); }

  // Uploads the document and calls the completion handler once, even when the
  // operation was cancelled while it ran (the handler can ask is_cancelled();
  // the error then says kCancelled unless the upload had already succeeded).
  // Without a document the process stops: that is a programming fault.
  void main() override;
  // Calls the completion handler with a kCancelled error.
  void finish_cancelled() override;
  // Stops the request at once. When it returns, the upload uses the document
  // no more, so the caller may hand it back to the user straight away.
  void cancel() override;
  // Whether the upload recorded its addresses in the document (stable once
  // cancel() has returned or the handler runs).
  bool changed_document() const { return cancellation_.changed_document(); }

 private:
  void report_failure(UploadFailure failure, const std::string& text);

  Document* document_ = nullptr;
  Browser browser_;
  CompletionHandler handler_;
  UploadCancellation cancellation_;
};

}  // namespace quillmark

#endif  // QUILLMARK_UPLOAD_UPLOAD_SERVICE_H_
