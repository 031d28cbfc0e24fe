// The main window's content.
#include "interface/desktop/main_window/main_view_controller.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QMetaMethod>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "interface/desktop/app/service_registry.h"
#include "interface/desktop/look/icons.h"
#include "interface/desktop/look/theme.h"
#include "interface/desktop/look/utilities.h"
#include "interface/desktop/main_window/compute_benchmark_content_view_controller.h"
#include "interface/desktop/main_window/cpu_benchmark_content_view_controller.h"
#include "interface/desktop/main_window/device_content_view_controller.h"
#include "interface/desktop/main_window/navigation_view_controller.h"
#include "interface/desktop/results/html_content_view_controller.h"
#include "interface/desktop/run/benchmark_operation_progress_view_controller.h"

// The help page's template, handed to the renderer below.
const char QMMainViewController::kHelpPagePath[] = "html/help.html.mustache";

// Navigation items and content pages are added in the same order, so a navigation index, a page
// index and a section number all name the same page.
QMMainViewController::QMMainViewController(QMServiceRegistry* registry, QWidget* parent)
    : QMDraggableBackgroundView(parent),
      registry_(registry),
      navigation_(new QMNavigationViewController),
      content_(new QMContentTabViewController),
      device_(nullptr),
      cpu_(nullptr),
      compute_(nullptr),
      help_(nullptr),
      titleLabel_(new QLabel) {
  navigation_->addItem(tr("CPU"), qmNavigationIcon(QMIcon::kProcessor, false),
                       qmNavigationIcon(QMIcon::kProcessor, true));
  navigation_->addItem(tr("Compute"), qmNavigationIcon(QMIcon::kCompute, false),
                       qmNavigationIcon(QMIcon::kCompute, true));
  navigation_->addItem(tr("Device"), qmNavigationIcon(QMIcon::kDevice, false),
                       qmNavigationIcon(QMIcon::kDevice, true));
  navigation_->addItem(tr("Help"), qmNavigationIcon(QMIcon::kHelp, false),
                       qmNavigationIcon(QMIcon::kHelp, true));

  cpu_ = new QMCPUBenchmarkContentViewController(registry->quillmarkService());
  content_->addPage(cpu_, tr("CPU Benchmark"));
  compute_ = new QMComputeBenchmarkContentViewController(registry->quillmarkService());
  content_->addPage(compute_, tr("Compute Benchmark"));
  // Run requests from both panes go to a single slot, which allows one run at a time across the
  // window.
  connect(cpu_, &QMCPUBenchmarkContentViewController::runBenchmarkOperation, this,
          &QMMainViewController::runBenchmarkOperation);
  connect(compute_, &QMComputeBenchmarkContentViewController::runBenchmarkOperation, this,
          &QMMainViewController::runBenchmarkOperation);
  device_ = new QMDeviceContentViewController(registry->quillmarkService());
  content_->addPage(device_, tr("Device Information"));
  help_ = new QMHTMLContentViewController;
  help_->setHTMLProvider(std::make_unique<QMMustacheHTMLRenderer>(kHelpPagePath));
  content_->addPage(help_, tr("Help"));

  titleLabel_->setFont(qmMediumSystemFont(18));
  QPalette palette = titleLabel_->palette();
  palette.setColor(QPalette::WindowText, QMTheme::deviceInfoColor());
  titleLabel_->setPalette(palette);

  auto* right = new QVBoxLayout;
  right->setContentsMargins(32, 24, 32, 24);
  right->setSpacing(20);
  right->addWidget(titleLabel_);
  right->addWidget(content_, 1);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(navigation_);
  layout->addLayout(right, 1);

  // A navigation click asks for a page change; the content view's own change report updates the
  // selection and title, so both paths end in updateViewStateForSection.
  connect(navigation_, &QMNavigationViewController::didSelectIndex, this,
          &QMMainViewController::transitionToSection);
  connect(content_, &QMContentTabViewController::didSelectTabViewItem, this,
          &QMMainViewController::updateViewStateForSection);
  // Going through transitionToSection sets the title and the selection even when the CPU page is
  // already current.
  transitionToSection(kSectionCPU);
}

void QMMainViewController::transitionToSection(int section) {
  // When the page is already current no tab change takes place, so the view state is updated
  // directly here.
  if (content_->currentIndex() == section) {
    updateViewStateForSection(section);
  } else {
    content_->setCurrentIndex(section);  // reports back through didSelectTabViewItem
  }
}

void QMMainViewController::updateViewStateForSection(int section) {
  navigation_->selectIndex(section);
  titleLabel_->setText(content_->pageTitle(section));
}

QMBenchmarkOperationProgressViewController* QMMainViewController::progressViewController() const {
  return sheet_;
}

bool QMMainViewController::runBenchmarkOperation(std::shared_ptr<QMBenchmarkOperation> operation) {
  // A null operation, or a request while a sheet is still up, is refused with false, so two runs
  // never overlap.
  if (!operation || sheet_) return false;
  // The optional preparation hook sees the operation before the sheet takes ownership of it.
  if (runPreparation_) runPreparation_(*operation);
  auto* sheet = new QMBenchmarkOperationProgressViewController(registry_->benchmarkRunnerService(),
                                                               std::move(operation), this);
  sheet_ = sheet;
  connect(sheet, &QMBenchmarkOperationProgressViewController::runDidFinishWithDocument, this,
          [this](QMBenchmarkDocumentRef document) {
            // The document is emitted either way; the log line only notes that nothing is
            // listening for it.
            if (!isSignalConnected(
                    QMetaMethod::fromSignal(&QMMainViewController::benchmarkDocumentReady))) {
              qInfo("Quillmark: a run finished, but no result window takes its document");
            }
            emit benchmarkDocumentReady(std::move(document));
          });
  connect(sheet, &QMBenchmarkOperationProgressViewController::runDidFail, this,
          &QMMainViewController::showAlert);
  // No closing the window under a running benchmark without asking: a refused
  // close asks whether to stop the run and quit. The close button comes back
  // when the sheet has gone.
  QPointer<QMQuillmarkWindow> window = qobject_cast<QMQuillmarkWindow*>(this->window());
  // Both pointers are guarded, since the handlers below may run after the window or this view has
  // gone.
  QPointer<QMMainViewController> self(this);
  if (window) {
    window->setClosable(false);
    window->setCloseRefusedHandler([self] {
      // The run may have ended since the close was refused.
      if (!self || !self->isRunning() || !self->stopRunForQuit()) return;
      // quitHandler_ replaces the application quit when set.
      if (self->quitHandler_) {
        self->quitHandler_();
      } else {
        QCoreApplication::quit();
      }
    });
  }
  // Dismissal undoes everything set up above and clears stopAgreed_, so the next run asks again
  // before quitting.
  sheet->setOnDismissHandler([window, self] {
    if (window) {
      window->setClosable(true);
      window->setCloseRefusedHandler(nullptr);
    }
    if (self) {
      self->sheet_ = nullptr;
      self->stopAgreed_ = false;
    }
  });
  sheet->presentOver(this);
  return true;
}

// A sheet that has been dismissed but not yet cleared doesn't count as a run.
bool QMMainViewController::isRunning() const { return sheet_ && !sheet_->isDismissed(); }

bool QMMainViewController::stopRunForQuit() {
  // True with nothing running, or once the user has already agreed, so one quit never asks twice.
  if (!isRunning() || stopAgreed_) return true;
  const QString question = tr("A benchmark is running. Stop it and quit?");
  bool agreed = false;
  // questionHandler_ replaces the dialog when set; it must return whether the user agreed.
  if (questionHandler_) {
    agreed = questionHandler_(question);
  } else {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Quillmark"), question,
                    QMessageBox::Yes | QMessageBox::Cancel, window());
    box.setTextFormat(Qt::PlainText);
    box.button(QMessageBox::Yes)->setText(tr("Stop and Quit"));
    // Cancel is the default, so pressing Enter does not stop the run.
    box.setDefaultButton(QMessageBox::Cancel);
    box.setWindowModality(Qt::WindowModal);
    // exec blocks here until answered; the dialog is window-modal to this window.
    agreed = box.exec() == QMessageBox::Yes;
  }
  // The run may have ended while the question was up.
  if (!agreed || !isRunning()) return agreed;
  // Recorded before cancelling, so close attempts made before the sheet is dismissed quit without
  // asking again.
  stopAgreed_ = true;
  // Cancelling goes through the sheet, which owns the running operation.
  sheet_->handleCancel();
  // The backend stops on its own time; the window need not wait for it.
  if (auto* window = qobject_cast<QMQuillmarkWindow*>(this->window())) window->setClosable(true);
  return true;
}

// alertHandler_ replaces the message box when set.
void QMMainViewController::showAlert(const QString& text) {
  if (alertHandler_) {
    alertHandler_(text);
    return;
  }
  auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Quillmark"), text,
                              QMessageBox::Ok, window());
  // Shown with open rather than exec, so this returns at once and the box frees itself when
  // closed.
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowModality(Qt::WindowModal);
  qmShowPlainText(box);
  box->open();
}
