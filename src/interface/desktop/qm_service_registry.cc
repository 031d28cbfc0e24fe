// The service registry.
#include "interface/desktop/qm_service_registry.h"

#include <utility>

#include "interface/desktop/qm_quillmark_service.h"

QMServiceRegistry::QMServiceRegistry(QObject* parent) : QObject(parent) {}

QMServiceRegistry::~QMServiceRegistry() = default;

QMQuillmarkService* QMServiceRegistry::quillmarkService() {
  // Made on first request, so a service put in place by setQuillmarkService is never replaced by a
  // default one.
  if (!quillmarkService_) quillmarkService_ = std::make_unique<QMQuillmarkService>();
  return quillmarkService_.get();
}

void QMServiceRegistry::setQuillmarkService(std::unique_ptr<QMQuillmarkService> service) {
  // The previous service is destroyed. Passing null makes the next quillmarkService() call create
  // a default again.
  quillmarkService_ = std::move(service);
}
