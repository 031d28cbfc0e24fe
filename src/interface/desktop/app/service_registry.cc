// The service registry.
#include "interface/desktop/app/service_registry.h"

#include <utility>

#include "interface/desktop/app/quillmark_service.h"
#include "interface/desktop/run/benchmark_runner_service.h"
#include "interface/desktop/sharing/dropbox_service.h"
#include "quillmark/upload/upload_service.h"

QMServiceRegistry::QMServiceRegistry(QObject* parent) : QObject(parent) {}

// Defined here, where the service classes are complete, because the header only forward-declares
// them and the unique_ptr members need the full types to delete them.
QMServiceRegistry::~QMServiceRegistry() = default;

QMQuillmarkService* QMServiceRegistry::quillmarkService() {
  // Made on the first read, and again on the first read after a null was set; every other read
  // returns the same object.
  if (!quillmarkService_) quillmarkService_ = std::make_unique<QMQuillmarkService>();
  return quillmarkService_.get();
}

void QMServiceRegistry::setQuillmarkService(std::unique_ptr<QMQuillmarkService> service) {
  // The previous service, if any, is destroyed here; a null leaves the slot empty, so the next
  // read makes a default one.
  quillmarkService_ = std::move(service);
}

QMBenchmarkRunnerService* QMServiceRegistry::benchmarkRunnerService() {
  if (!benchmarkRunnerService_) {
    benchmarkRunnerService_ = std::make_unique<QMBenchmarkRunnerService>();
  }
  return benchmarkRunnerService_.get();
}

void QMServiceRegistry::setBenchmarkRunnerService(
    std::unique_ptr<QMBenchmarkRunnerService> service) {
  benchmarkRunnerService_ = std::move(service);
}

QMDropboxService* QMServiceRegistry::dropboxService() {
  if (!dropboxService_) {
    dropboxService_ = std::make_unique<QMDropboxService>();
    // Warmup runs only for a service the registry makes itself; one handed in through
    // setDropboxService() is kept as it is.
    dropboxService_->warmup();
  }
  return dropboxService_.get();
}

void QMServiceRegistry::setDropboxService(std::unique_ptr<QMDropboxService> service) {
  dropboxService_ = std::move(service);
}

quillmark::UploadService* QMServiceRegistry::uploadService() {
  if (!uploadService_) uploadService_ = std::make_unique<quillmark::UploadService>();
  return uploadService_.get();
}

void QMServiceRegistry::setUploadService(std::unique_ptr<quillmark::UploadService> service) {
  uploadService_ = std::move(service);
}
