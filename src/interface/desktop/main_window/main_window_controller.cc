// The main window.
#include "interface/desktop/main_window/main_window_controller.h"

#include <QtGlobal>

#include "interface/desktop/app/quillmark_service.h"
#include "interface/desktop/app/service_registry.h"
#include "interface/desktop/app/string_bridge.h"
#include "interface/desktop/look/window_chrome.h"
#include "interface/desktop/main_window/main_view_controller.h"
#include "quillmark/version.h"

QMMainWindowController::QMMainWindowController(QMServiceRegistry* registry, QObject* parent)
    : QObject(parent), mainViewController_(nullptr) {
  quillmarkService_ = registry ? registry->quillmarkService() : nullptr;
  if (!quillmarkService_) {
    qFatal("quillmark service can't be nil to run QMMainWindowController");
  }
  window_ = std::make_unique<QMQuillmarkWindow>();
  window_->setWindowTitle(windowTitle());
  // The view is created without a parent; setCentralWidget below hands it to the window, which
  // then owns and deletes it.
  mainViewController_ = new QMMainViewController(registry);
  window_->setCentralWidget(mainViewController_);
  // The window opens at 860 by 600 and can be shrunk to no less than 720 by 520.
  window_->setMinimumSize(720, 520);
  window_->resize(860, 600);
}

QMMainWindowController::~QMMainWindowController() = default;

QMQuillmarkService* QMMainWindowController::quillmarkService() const { return quillmarkService_; }

// The window is kept between showings, so raise and activateWindow bring an existing window to the
// front and give it the keyboard each time.
void QMMainWindowController::showWindow() {
  window_->show();
  window_->raise();
  window_->activateWindow();
}

QString QMMainWindowController::windowTitle() {
  // The engine's version text is a std string; it is converted and appended after the product name
  // and a space.
  return QString("Quillmark ") + qmFromStdString(quillmark::version().text);
}
