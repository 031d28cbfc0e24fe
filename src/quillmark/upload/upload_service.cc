// The upload service's queue and the result upload operation.
#include "quillmark/upload/upload_service.h"

#include <exception>
#include <utility>

#include "base/logging.h"

namespace quillmark {

const char kUploadErrorDomain[] = "Quillmark";
const char kResultUploadOperationUploadErrorKeyErrorString[] =
    "QMResultUploadOperationUploadErrorKeyErrorString";

std::string UploadError::error_string() const {
  const auto found = user_info.find(kResultUploadOperationUploadErrorKeyErrorString);
  return found == user_info.end() ? std::string() : found->second;
}

UploadService::UploadService() : queue_("Benchmark Results Upload Queue", kMaxConcurrentUploads) {}

void UploadService::run_upload_operation(std::shared_ptr<Operation> operation) {
  queue_.add_operation(std::move(operation));
}

ResultUploadOperation::ResultUploadOperation() = default;

void ResultUploadOperation::main() {
  if (document_ == nullptr) {
    QM_LOG(kFatal) << "No document is passed into upload operation. Nothing to upload!";
  }
  QM_CHECK(document_ != nullptr);
  QM_LOG(kInfo) << "Beginning upload of results";

  Browser::UploadResult result;
  std::string error_text;
  std::string view_url;
  std::string claim_url;
  UploadError error;
  bool uploaded = false;
  try {
    uploaded = browser_.upload(*document_, result, error_text);
  } catch (const std::exception& e) {
    // Say, a damaged data file behind the error texts: still a failed upload.
    error_text = e.what();
  }
  if (uploaded) {
    view_url = result.url;
    claim_url = result.claim_url;
  } else {
    error.domain = kUploadErrorDomain;
    error.code = kResultUploadErrorCode;
    error.user_info[kResultUploadOperationUploadErrorKeyErrorString] = error_text;
  }
  // The claim address is the key to the result: it stays out of the log.
  QM_LOG(kInfo) << "Results upload finished with view URL:" << (uploaded ? view_url : "(none)")
                << ", error:" << (uploaded ? "(none)" : error_text);
  if (handler_) handler_(view_url, claim_url, uploaded ? nullptr : &error);
}

}  // namespace quillmark
