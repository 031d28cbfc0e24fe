// The upload service's queue and the result upload operation.
#include "quillmark/upload/upload_service.h"

#include <exception>
#include <utility>

#include "base/logging.h"

namespace quillmark {

const char kUploadErrorDomain[] = "Quillmark";
const char kResultUploadOperationUploadErrorKeyErrorString[] =
    "QMResultUploadOperationUploadErrorKeyErrorString";

// An error that carries no text under that key gives "".
std::string UploadError::error_string() const {
  const auto found = user_info.find(kResultUploadOperationUploadErrorKeyErrorString);
  return found == user_info.end() ? std::string() : found->second;
}

// The queue allows at most kMaxConcurrentUploads (3) uploads to run at once.
UploadService::UploadService() : queue_("Benchmark Results Upload Queue", kMaxConcurrentUploads) {}

void UploadService::run_upload_operation(std::shared_ptr<Operation> operation) {
  queue_.add_operation(std::move(operation));
}

ResultUploadOperation::ResultUploadOperation() = default;

// The base call sets the flag, and finishes a still-queued operation on this thread; cancellation_
// then stops a request already under way.
void ResultUploadOperation::cancel() {
  Operation::cancel();
  cancellation_.cancel();
}

void ResultUploadOperation::finish_cancelled() {
  QM_LOG(kInfo) << "Results upload cancelled before it began";
  // The handler still hears of the upload, with a kCancelled error.
  report_failure(UploadFailure::kCancelled, "cancelled");
}

void ResultUploadOperation::report_failure(UploadFailure failure, const std::string& text) {
  UploadError error;
  error.domain = kUploadErrorDomain;
  error.code = kResultUploadErrorCode;
  error.failure = failure;
  error.user_info[kResultUploadOperationUploadErrorKeyErrorString] = text;
  // The error lives on this stack frame, so the pointer is valid only during the handler call;
  // without a handler nothing is reported.
  if (handler_) handler_(std::string(), std::string(), &error);
}

void ResultUploadOperation::main() {
  if (document_ == nullptr) {
    QM_LOG(kFatal) << "No document is passed into upload operation. Nothing to upload!";
  }
  QM_CHECK(document_ != nullptr);
  QM_LOG(kInfo) << "Beginning upload of results";

  Browser::UploadResult result;
  std::string error_text;
  UploadFailure failure = UploadFailure::kNone;
  bool uploaded = false;
  // An exception from Browser::upload is turned into a kBadReply failure, so the handler is still
  // called exactly once.
  try {
    uploaded = browser_.upload(*document_, result, error_text, &failure, &cancellation_);
  } catch (const std::exception& e) {
    // Say, a damaged data file behind the error texts: still a failed upload.
    error_text = e.what();
    failure = UploadFailure::kBadReply;
  }
  // The claim address is the key to the result: it stays out of the log.
  QM_LOG(kInfo) << "Results upload finished with view URL:" << (uploaded ? result.url : "(none)")
                << ", error:" << (uploaded ? "(none)" : error_text);
  if (!uploaded) {
    report_failure(failure, error_text);
    return;
  }
  // On success both addresses are passed and the error pointer is null.
  if (handler_) handler_(result.url, result.claim_url, nullptr);
}

}  // namespace quillmark
