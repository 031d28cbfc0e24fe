// The content of a result window and its result-browser upload.
#include "interface/desktop/results/benchmark_results_view_controller.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPainter>
#include <QShortcut>
#include <QShowEvent>
#include <QTextDocument>
#include <QVBoxLayout>
#include <string>
#include <utility>

#include "base/logging.h"
#include "interface/desktop/app/service_registry.h"
#include "interface/desktop/app/string_bridge.h"
#include "interface/desktop/look/elided_label.h"
#include "interface/desktop/look/results_icons.h"
#include "interface/desktop/look/theme.h"
#include "interface/desktop/look/utilities.h"
#include "interface/desktop/main_window/cover_animator.h"
#include "interface/desktop/main_window/navigation_view_controller.h"
#include "interface/desktop/run/progress_indicator.h"
#include "interface/desktop/sharing/dropbox_upload_flow.h"
#include "interface/desktop/sharing/result_browser_settings.h"
#include "quillmark/upload/upload_service.h"

namespace {

// Width and height of each action button's size hint.
constexpr int kActionButtonSize = 44;

QString comparisonTitle() { return QObject::tr("Comparison"); }

}  // namespace

// --- QMBenchmarkResultsActionButton ------------------------------------------------

QMBenchmarkResultsActionButton::QMBenchmarkResultsActionButton(const QString& title,
                                                               const QImage& image,
                                                               const QImage& alternateImage,
                                                               QWidget* parent)
    : QAbstractButton(parent), image_(image), alternateImage_(alternateImage) {
  // The button paints only its image, so the title serves as its tooltip and accessible name
  // rather than visible text.
  setText(title);
  setToolTip(title);
  setAccessibleName(title);
  setCursor(Qt::PointingHandCursor);
  // TabFocus: the button can be reached with the keyboard, but a mouse click does not give it
  // focus, so no focus ring appears after a click.
  setFocusPolicy(Qt::TabFocus);
}

const QImage& QMBenchmarkResultsActionButton::currentImage() const {
  // The alternate image is shown only while the button is held down.
  return isDown() ? alternateImage_ : image_;
}

QSize QMBenchmarkResultsActionButton::sizeHint() const {
  return QSize(kActionButtonSize, kActionButtonSize);
}

void QMBenchmarkResultsActionButton::paintEvent(QPaintEvent* event) {
  Q_UNUSED(event);
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const QColor color =
      isEnabled() ? QMTheme::resultsActionsColor() : QMTheme::resultsActionsColorDisabled();
  // Tinted again on every paint, so the colour follows the enabled state without separate images.
  const QImage image = qmTintedImage(currentImage(), color);
  const QSizeF size = image.deviceIndependentSize();
  // deviceIndependentSize divides by the device pixel ratio. A 48-pixel image at ratio 2 is 24
  // units wide, and in a 44-unit button it is drawn at (10, 10).
  const QPointF at((width() - size.width()) / 2, (height() - size.height()) / 2);
  if (!isEnabled()) painter.setOpacity(0.35);
  painter.drawImage(QRectF(at, size), image);
  if (hasFocus()) {
    // The focus ring is drawn at full opacity, whatever opacity the image was drawn with.
    painter.setOpacity(1.0);
    painter.setPen(QPen(QMTheme::accentColor(), 1.5));
    // Inset by one pixel so the 1.5-wide pen is not clipped at the widget's edge.
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 4, 4);
  }
}

// --- QMBenchmarkUploadProgressViewController --------------------------------------

QMBenchmarkUploadProgressViewController::QMBenchmarkUploadProgressViewController(
    const QString& title, QWidget* parent)
    : QWidget(parent),
      titleLabel_(new QLabel(title)),
      progressIndicator_(new QMProgressIndicator),
      cancelButton_(new QPushButton(tr("Cancel"))),
      animator_(new QMCoverAnimator(QMCoverAnimator::kFromAbove, this)) {
  setWindowTitle(title);
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, QMTheme::backgroundColor());
  setPalette(palette);
  titleLabel_->setFont(qmMediumSystemFont(16));
  titleLabel_->setAlignment(Qt::AlignCenter);
  titleLabel_->setWordWrap(true);
  progressIndicator_->useSheetStyle();
  // Indeterminate, since the upload reports no share of work done.
  progressIndicator_->setIndeterminate(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(48, 48, 48, 48);
  layout->setSpacing(20);
  layout->addStretch(1);
  layout->addWidget(titleLabel_);
  layout->addWidget(progressIndicator_);
  layout->addWidget(cancelButton_, 0, Qt::AlignHCenter);
  layout->addStretch(1);
  connect(cancelButton_, &QPushButton::clicked, this,
          &QMBenchmarkUploadProgressViewController::handleCancel);
  // Escape anywhere in the window cancels, as it does in a dialog; the
  // shortcut goes with the sheet.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  // WindowShortcut: Escape fires anywhere in the top-level window that holds the sheet.
  escape->setContext(Qt::WindowShortcut);
  connect(escape, &QShortcut::activated, this,
          &QMBenchmarkUploadProgressViewController::handleCancel);
}

void QMBenchmarkUploadProgressViewController::presentOver(QWidget* presenting) {
  // Kept for the dismissal animation, which slides the sheet back off this widget.
  presenting_ = presenting;
  animator_->animatePresentation(this, presenting);
  progressIndicator_->startAnimation();
  // Cancel takes focus so that the keyboard's press on it cancels at once.
  cancelButton_->setFocus();
}

void QMBenchmarkUploadProgressViewController::dismiss() {
  // Both a cancel and the upload's completion can dismiss. The second call is ignored, so the
  // animation runs once and the sheet is deleted once.
  if (dismissing_) return;
  dismissing_ = true;
  progressIndicator_->stopAnimation();
  // Weak, because the sheet may be destroyed with its window before the animation ends.
  QPointer<QMBenchmarkUploadProgressViewController> self(this);
  animator_->animateDismissal(this, presenting_, [self] {
    if (self) self->deleteLater();
  });
}

void QMBenchmarkUploadProgressViewController::handleCancel() {
  // Without a handler, Cancel and Escape do nothing.
  if (cancelHandler_) cancelHandler_();
}

// --- QMBenchmarkResultsViewController ---------------------------------------------

QMBenchmarkResultsViewController::QMBenchmarkResultsViewController(QMServiceRegistry* registry,
                                                                   QMBenchmarkDocumentPtr document,
                                                                   QWidget* parent)
    : QMDraggableBackgroundView(parent),
      document_(std::move(document)),
      uploadService_(nullptr),
      browser_(qmResultBrowserFromSettings()),
      navigation_(new QMNavigationViewController),
      content_(new QMContentTabViewController),
      titleLabel_(new QMElidedLabel),
      genuineNotice_(new QLabel),
      opener_(qmDefaultURLOpener()),
      alertHandler_([](const QString& title, const QString& text, const QString& detail) {
        // The default alert is application-modal and blocks in exec() until it is closed.
        QMessageBox* box = qmMakeFailureAlert(nullptr, title, text, detail,
                                              QMStringBridge::stringForKey("dialog_ok"));
        box->setWindowModality(Qt::ApplicationModal);
        box->exec();
      }) {
  QM_CHECK_TEXT(registry != nullptr,
                "QMServiceRegistry not set on QMBenchmarkResultsViewController");
  QM_CHECK_TEXT(document_ != nullptr,
                "Invalid parameter not satisfying: self.view.window.windowController.document");
  uploadService_ = registry->uploadService();
  QM_CHECK_TEXT(uploadService_ != nullptr,
                "QMUploadService not set on QMBenchmarkResultsViewController");
  // The Dropbox upload takes a copy of the result at the click: the saved
  // file's path, or the JSON and the name a save would suggest. The service
  // itself (and with it the stored link) is read at the first click.
  QMDropboxUploadFlow::Source source;
  // These are called at each click, so the Dropbox copy reflects the document as it is at that
  // moment.
  source.savedPath = [this] { return document_->filePath(); };
  source.json = [this] { return document_->fileData(); };
  source.suggestedFileName = [this] { return document_->suggestedFileName(); };
  dropboxFlow_ = new QMDropboxUploadFlow(this, registry, uploadService_, std::move(source), this);
  // After a Dropbox upload, the result-browser button's state is worked out again.
  connect(dropboxFlow_, &QMDropboxUploadFlow::uploadFinished, this,
          [this] { updateUploadButton(); });

  // The sections this kind of result has; the others stay hidden.
  const bool cpu = document_->isCPUDocument();
  const bool compute = document_->isComputeDocument();
  // Items are added in the same order as the pages below, so an index means the same section in
  // the navigation, in content_ and in pages_.
  navigation_->addItem(tr("Result"), qmResultsIcon(QMResultsIcon::kResult, false),
                       qmResultsIcon(QMResultsIcon::kResult, true));
  if (compute) {
    navigation_->addItem(comparisonTitle(), qmResultsIcon(QMResultsIcon::kMultiCore, false),
                         qmResultsIcon(QMResultsIcon::kMultiCore, true));
  } else {
    navigation_->addItem(tr("Single-Core"), qmResultsIcon(QMResultsIcon::kSingleCore, false),
                         qmResultsIcon(QMResultsIcon::kSingleCore, true));
  }
  navigation_->addItem(tr("Multi-Core"), qmResultsIcon(QMResultsIcon::kMultiCore, false),
                       qmResultsIcon(QMResultsIcon::kMultiCore, true));
  // A CPU result shows all three sections, a compute result hides the second comparison, and any
  // other kind shows only Result.
  navigation_->buttonAtIndex(kSectionFirstComparison)->setVisible(cpu || compute);
  navigation_->buttonAtIndex(kSectionSecondComparison)->setVisible(cpu);

  const QString titles[3] = {tr("Benchmark Result"),
                             compute ? comparisonTitle() : tr("Single-Core Comparison"),
                             tr("Multi-Core Comparison")};
  for (int i = 0; i < 3; ++i) {
    pages_[i] = new QMHTMLContentViewController;
    // Pages the result's kind does not have are blank until filled.
    pages_[i]->setHTMLProvider(std::make_unique<QMHTMLStringHolder>(QStringLiteral("")));
    content_->addPage(pages_[i], titles[i]);
  }

  quillmarkUploadButton_ =
      new QMBenchmarkResultsActionButton(tr("Upload to the Quillmark Result Browser"),
                                         qmResultsIcon(QMResultsIcon::kUploadToBrowser, false),
                                         qmResultsIcon(QMResultsIcon::kUploadToBrowser, true));
  dropboxButton_ = new QMBenchmarkResultsActionButton(
      tr("Upload to Dropbox"), qmResultsIcon(QMResultsIcon::kShareFile, false),
      qmResultsIcon(QMResultsIcon::kShareFile, true));
  connect(quillmarkUploadButton_, &QAbstractButton::clicked, this,
          &QMBenchmarkResultsViewController::handleUploadToQuillmarkClicked);
  connect(dropboxButton_, &QAbstractButton::clicked, this,
          &QMBenchmarkResultsViewController::handleUploadToDropboxClicked);

  titleLabel_->setFont(qmMediumSystemFont(18));
  QPalette palette = titleLabel_->palette();
  palette.setColor(QPalette::WindowText, QMTheme::deviceInfoColor());
  titleLabel_->setPalette(palette);
  genuineNotice_->setWordWrap(true);
  genuineNotice_->setText(
      tr("This result's checksum does not match its content: it may have been changed after "
         "the benchmark ran, and it cannot be uploaded to the result browser."));
  palette = genuineNotice_->palette();
  palette.setColor(QPalette::WindowText, QMTheme::bodyCopyColor());
  genuineNotice_->setPalette(palette);
  // Shown only for a result that is not genuine. updateUploadButton keeps the upload disabled for
  // the same case.
  genuineNotice_->setVisible(!document_->isGenuine());

  auto* actions = new QWidget;
  actions->setAutoFillBackground(true);
  QPalette actionsPalette = actions->palette();
  actionsPalette.setColor(QPalette::Window, QMTheme::navigationBackgroundColor());
  actions->setPalette(actionsPalette);
  auto* actionsLayout = new QHBoxLayout(actions);
  actionsLayout->setContentsMargins(0, 8, 0, 16);
  actionsLayout->addStretch(1);
  actionsLayout->addWidget(quillmarkUploadButton_);
  actionsLayout->addWidget(dropboxButton_);
  actionsLayout->addStretch(1);
  auto* left = new QVBoxLayout;
  left->setContentsMargins(0, 0, 0, 0);
  left->setSpacing(0);
  left->addWidget(navigation_, 1);
  left->addWidget(actions);
  // The action strip takes the navigation's minimum width so the left column has one width.
  actions->setFixedWidth(navigation_->minimumWidth());

  auto* right = new QVBoxLayout;
  right->setContentsMargins(32, 24, 32, 24);
  right->setSpacing(12);
  right->addWidget(titleLabel_);
  right->addWidget(genuineNotice_);
  right->addWidget(content_, 1);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addLayout(left);
  layout->addLayout(right, 1);

  // Called after the pages exist, so every page receives the filtered opener.
  setURLOpener(opener_);
  connect(navigation_, &QMNavigationViewController::didSelectIndex, this,
          &QMBenchmarkResultsViewController::transitionToSection);
  connect(content_, &QMContentTabViewController::didSelectTabViewItem, this,
          &QMBenchmarkResultsViewController::updateViewStateForSection);
  connect(document_.get(), &QMBenchmarkDocument::fileURLChanged, this,
          &QMBenchmarkResultsViewController::updateTitle);
  connect(document_.get(), &QMBenchmarkDocument::busyChanged, this,
          &QMBenchmarkResultsViewController::updateUploadButton);
  // Selects the Result section and sets the title before the first show.
  transitionToSection(kSectionResult);
  updateUploadButton();
}

QMBenchmarkResultsViewController::~QMBenchmarkResultsViewController() {
  // A window that goes takes its upload with it.
  disconnect(document_.get(), nullptr, this, nullptr);
  // Cancels this view's upload and hands the result back; other holders may keep the document
  // after this window goes.
  stopUpload();
}

QMHTMLContentViewController* QMBenchmarkResultsViewController::htmlContentViewController(
    int section) const {
  // Out of range, for example -1, gives null.
  return section >= 0 && section < 3 ? pages_[section] : nullptr;
}

QMHTMLContentViewController* QMBenchmarkResultsViewController::currentHTMLContentViewController()
    const {
  return htmlContentViewController(content_->currentIndex());
}

void QMBenchmarkResultsViewController::setURLOpener(QMURLOpener opener) {
  opener_ = std::move(opener);
  // A result's pages are drawn from a file anybody can write: their links may
  // lead to the result browser and nowhere else.
  QPointer<QMBenchmarkResultsViewController> self(this);
  QMURLOpener pageOpener = [self](const QUrl& url) {
    // The address must be on the chosen result browser. Any other link, even one that passed the
    // page's own scheme check, is logged and dropped. If the view is gone, every click is refused.
    if (!self || !qmIsResultBrowserAddress(url, self->browser_)) {
      qWarning("Quillmark: a result page's link to %s was not opened",
               qPrintable(url.toDisplayString()));
      return false;
    }
    // The view's opener is looked up at click time through self.
    return self->opener_(url);
  };
  for (QMHTMLContentViewController* page : pages_) page->setURLOpener(pageOpener);
}

void QMBenchmarkResultsViewController::showEvent(QShowEvent* event) {
  // Fill the pages before the selected one loads its page (a child is shown
  // after its parent's event).
  if (!event->spontaneous()) viewWillAppear();
  QMDraggableBackgroundView::showEvent(event);
}

void QMBenchmarkResultsViewController::viewWillAppear() {
  updateUploadButton();
  updateTitle();
  // While an upload holds the result the pages keep what they show.
  if (document_->isBusy()) return;
  // Providers are rebuilt on every non-spontaneous show, so a result whose record changed shows
  // new pages the next time it appears.
  pages_[kSectionResult]->setHTMLProvider(
      std::make_unique<QMHTMLStringHolder>(document_->HTMLRepresentation()));
  // A result that is neither CPU nor compute keeps its blank comparison pages.
  if (document_->isCPUDocument()) {
    pages_[kSectionFirstComparison]->setHTMLProvider(
        std::make_unique<QMHTMLStringHolder>(document_->compareSingleCoreHTML()));
    pages_[kSectionSecondComparison]->setHTMLProvider(
        std::make_unique<QMHTMLStringHolder>(document_->compareMultiCoreHTML()));
  } else if (document_->isComputeDocument()) {
    pages_[kSectionFirstComparison]->setHTMLProvider(
        std::make_unique<QMHTMLStringHolder>(document_->compareComputeHTML()));
  }
  // A page already on screen does not get a show event of its own.
  if (isVisible() && currentHTMLContentViewController()->isVisible()) {
    currentHTMLContentViewController()->reload();
  }
}

void QMBenchmarkResultsViewController::transitionToSection(int section) {
  const QMNavigationButton* button = navigation_->buttonAtIndex(section);
  // A hidden section (for example the second comparison of a compute result) and an out-of-range
  // index are ignored.
  if (button == nullptr || button->isHidden()) return;
  // Selecting the current index again would report nothing back, so the state is updated directly.
  if (content_->currentIndex() == section) {
    updateViewStateForSection(section);
  } else {
    content_->setCurrentIndex(section);  // reports back through didSelectTabViewItem
  }
}

void QMBenchmarkResultsViewController::updateViewStateForSection(int section) {
  navigation_->selectIndex(section);
  updateTitle();
}

void QMBenchmarkResultsViewController::updateTitle() {
  // The name is the file's, which anybody may have chosen: plain text, and
  // shortened before the section's title ever is.
  const QString name = document_->displayName();
  const QString tab = content_->pageTitle(content_->currentIndex());
  if (!name.isEmpty() && !tab.isEmpty()) {
    // For example "run.qk4 — Multi-Core Comparison". With only a name or only a tab title, that
    // one is shown alone.
    titleLabel_->setElidedText(name, QStringLiteral(" \u2014 ") + tab);
  } else {
    titleLabel_->setElidedText(name.isEmpty() ? tab : name);
  }
}

void QMBenchmarkResultsViewController::updateUploadButton() {
  // Disabled for a result that is not genuine and for one that is being uploaded.
  quillmarkUploadButton_->setEnabled(document_->isGenuine() && !document_->isBusy());
}

void QMBenchmarkResultsViewController::handleUploadToQuillmarkClicked() {
  // The button's own condition, checked again at the click.
  if (document_->isBusy() || !document_->isGenuine()) return;
  // A result that already has a browser record is not uploaded again; its address is opened
  // instead.
  if (document_->benchmarkDocument()->browser() != nullptr) {
    const QUrl url = document_->uploadURL();
    // The address comes from the result file, so it has to be on the chosen result browser before
    // it is opened.
    if (qmIsResultBrowserAddress(url, browser_)) {
      opener_(url);
    } else {
      qWarning("Quillmark: the result's upload address %s is not on the result browser",
               qPrintable(url.toDisplayString()));
      showAlert(QMStringBridge::stringForKey("upload_failure_title"),
                tr("This result names an upload address that is not on the result browser, "
                   "so it was not opened."),
                url.toDisplayString());
    }
    return;
  }
  performUploadToQuillmark();
}

void QMBenchmarkResultsViewController::performUploadToQuillmark() {
  // One upload at a time: an open sheet or a busy result makes a second click do nothing.
  if (sheet_ || document_->isBusy()) return;
  auto* sheet = new QMBenchmarkUploadProgressViewController(
      tr("Uploading results to the Quillmark Result Browser"));
  sheet_ = sheet;
  auto operation = std::make_shared<quillmark::ResultUploadOperation>();
  // The operation works on the engine document itself; the busy flag keeps the windows off it
  // until the operation is done.
  operation->set_document(document_->benchmarkDocument());
  operation->set_browser(browser_);
  // upload_ holds only a weak reference, so it does not keep the operation alive.
  upload_ = operation;

  // The upload holds the result (so it outlives a window that closes before
  // the cancelled request has returned) and this view and the sheet weakly.
  QPointer<QMBenchmarkResultsViewController> self(this);
  QMBenchmarkDocumentPtr document = document_;
  std::weak_ptr<quillmark::ResultUploadOperation> weakOperation = operation;
  // Runs on the upload's thread. It copies the outcome into plain values and posts the rest to the
  // application object's thread.
  operation->set_upload_completion_handler([self, document, weakOperation](
                                               const std::string&, const std::string&,
                                               const quillmark::UploadError* error) {
    // Locking may fail if the operation is already gone. cancelled is then false and the result is
    // handed back below.
    std::shared_ptr<quillmark::ResultUploadOperation> finished = weakOperation.lock();
    const quillmark::UploadFailure failure =
        error != nullptr ? error->failure : quillmark::UploadFailure::kNone;
    const QString errorText = error != nullptr ? qmFromStdString(error->error_string()) : QString();
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [self, document, finished, failure, errorText] {
          // A cancel has handed the result back already (see cancelUpload).
          const bool cancelled = finished && finished->is_cancelled();
          if (cancelled) return;
          document->setBusy(false);
          // An upload that wrote its record into the result leaves it modified until it is saved.
          if (finished && finished->changed_document()) document->setModified(true);
          // Even when the window has closed, the document is released above; only the alert and
          // the sheet are skipped.
          if (!self) return;
          self->finishUpload(failure, errorText);
        },
        Qt::QueuedConnection);
  });
  sheet->setCancelHandler([self] {
    if (self) self->cancelUpload();
  });
  // Marked busy before the operation starts, so no window reads the document from the moment the
  // upload thread may use it.
  document_->setBusy(true);
  sheet->presentOver(this);
  uploadService_->run_upload_operation(operation);
}

void QMBenchmarkResultsViewController::stopUpload() {
  // Reset first, so a second stop (a cancel and then the destructor) finds nothing to do.
  std::shared_ptr<quillmark::ResultUploadOperation> operation = upload_.lock();
  upload_.reset();
  // Nothing to do when there is no operation, when it was already cancelled, or when its
  // completion has already cleared the busy flag.
  if (!operation || operation->is_cancelled() || !document_->isBusy()) return;
  // Once cancel() has returned the upload leaves the result alone, so it is
  // the user's again at once; only an upload that had already recorded its
  // addresses has changed it.
  operation->cancel();
  document_->setBusy(false);
  if (operation->changed_document()) document_->setModified(true);
}

void QMBenchmarkResultsViewController::cancelUpload() {
  stopUpload();
  updateUploadButton();
  // A cancelled upload's completion returns early, so finishUpload never runs for it and the sheet
  // is dismissed here instead.
  if (sheet_) sheet_->dismiss();
}

QString QMBenchmarkResultsViewController::uploadFailureText(quillmark::UploadFailure failure) {
  switch (failure) {
    case quillmark::UploadFailure::kNotUploadable:
      return tr("This result cannot be uploaded to the Quillmark Result Browser.");
    case quillmark::UploadFailure::kTimedOut:
      return tr("The Quillmark Result Browser did not answer in time. Please try again later.");
    case quillmark::UploadFailure::kRefused:
      return tr(
          "The Quillmark Result Browser did not accept the result. Please try again "
          "later.");
    case quillmark::UploadFailure::kClosed:
      return tr(
          "The Quillmark Result Browser took the result, then closed the connection without "
          "an answer. Please try again later.");
    case quillmark::UploadFailure::kBadReply:
      return tr(
          "The Quillmark Result Browser sent an answer that Quillmark does not "
          "understand, so the result was not stored. Please try again later.");
    // These cases, and any failure after the switch, get the connection message.
    case quillmark::UploadFailure::kNone:
    case quillmark::UploadFailure::kCancelled:
    case quillmark::UploadFailure::kUnreachable:
      break;
  }
  return tr(
      "Quillmark could not reach the Quillmark Result Browser. Please check your "
      "connection to the internet and try again.");
}

void QMBenchmarkResultsViewController::finishUpload(quillmark::UploadFailure failure,
                                                    const QString& errorText) {
  // The upload is over, so a later stopUpload has nothing to cancel.
  upload_.reset();
  if (failure != quillmark::UploadFailure::kNone) {
    // The detail line carries the engine's own error text.
    showAlert(QMStringBridge::stringForKey("upload_failure_title"), uploadFailureText(failure),
              QMStringBridge::stringForKey("upload_failure_body", errorText));
  } else {
    // On success the result now carries its record, and its address is opened only if it is on the
    // chosen browser.
    const QUrl url = document_->uploadURL();
    if (qmIsResultBrowserAddress(url, browser_)) opener_(url);
  }
  // The completion has already cleared the busy flag, so this re-enables the button for a genuine
  // result.
  updateUploadButton();
  if (sheet_) sheet_->dismiss();
}

void QMBenchmarkResultsViewController::handleUploadToDropboxClicked() {
  // While a result-browser upload still writes its record into the result,
  // its JSON is not read.
  if (document_->isBusy()) return;
  dropboxFlow_->handleUploadToDropboxClicked();
}

void QMBenchmarkResultsViewController::setShowDropboxPreferences(std::function<void()> show) {
  dropboxFlow_->setShowPreferences(std::move(show));
}

void QMBenchmarkResultsViewController::showAlert(const QString& title, const QString& text,
                                                 const QString& detail) {
  // With an empty handler the alert is not shown.
  if (alertHandler_) alertHandler_(title, text, detail);
}
