// QMBenchmarkResultsViewController: the content of a result window. A
// navigation column of sections beside a title line and a tabless stack of web
// pages, a notice for a result whose checksum does not match, and two action
// buttons: upload to the result browser, and share the file.
//
// Sections, index for index with the pages:
//   0  the result page (always);
//   1  a CPU result's single-core comparison, or a compute result's comparison
//      (its item then called "Comparison");
//   2  a CPU result's multi-core comparison.
// Items without a page for the result's kind are hidden and cannot be reached.
//
// The title line reads "name — section", as plain text, the name shortened
// with "…" when the line is too narrow for it. The upload button is enabled only for
// a genuine result that is not being uploaded. A result that carries an upload
// record is not uploaded again: the button opens the record's address instead,
// and only when it is a page of the configured result browser. Otherwise the
// upload runs on the upload service's queue under a sheet with a Cancel button
// (Escape too); a failure is shown in an alert that says what happened in
// plain words, with what the server or the network said as its detail; a
// success opens the claim page and leaves the result modified (its record is
// not in its file yet). Cancel stops the request at once and hands the result
// back as it was; so does closing the window.
//
// Links in the pages are followed only to the result browser, in the system
// browser. Pages are filled from the result each time the view is about to be shown,
// and the title follows the result's file name when it is saved elsewhere.
#ifndef INTERFACE_DESKTOP_RESULTS_BENCHMARK_RESULTS_VIEW_CONTROLLER_H_
#define INTERFACE_DESKTOP_RESULTS_BENCHMARK_RESULTS_VIEW_CONTROLLER_H_

#include <QAbstractButton>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <memory>

#include "interface/desktop/look/window_chrome.h"
#include "interface/desktop/results/benchmark_document.h"
#include "interface/desktop/results/html_content_view_controller.h"
#include "quillmark/upload/browser.h"

class QMContentTabViewController;
class QMCoverAnimator;
class QMElidedLabel;
class QMNavigationViewController;
class QMProgressIndicator;
class QMDropboxUploadFlow;
class QMServiceRegistry;

namespace quillmark {
class ResultUploadOperation;
class UploadService;
}  // namespace quillmark

// An action button of the result window: its image only (the alternate image
// while pressed), tinted with the results' action colour, its title as tool
// tip.
class QMBenchmarkResultsActionButton : public QAbstractButton {
  Q_OBJECT

 public:
  QMBenchmarkResultsActionButton(const QString& title, const QImage& image,
                                 const QImage& alternateImage, QWidget* parent = nullptr);

  // The image drawn now: the alternate one while the button is down.
  const QImage& currentImage() const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage image_;
  QImage alternateImage_;
};

// The upload sheet: the upload's title, a moving bar and a Cancel button,
// sliding in over the result view.
class QMBenchmarkUploadProgressViewController : public QWidget {
  Q_OBJECT

 public:
  explicit QMBenchmarkUploadProgressViewController(const QString& title, QWidget* parent = nullptr);

  QLabel* titleLabel() const { return titleLabel_; }
  QMProgressIndicator* progressIndicator() const { return progressIndicator_; }
  QPushButton* cancelButton() const { return cancelButton_; }
  void setCancelHandler(std::function<void()> handler) { cancelHandler_ = std::move(handler); }

  void presentOver(QWidget* presenting);
  // Slides the sheet out and deletes it.
  void dismiss();
  bool isDismissing() const { return dismissing_; }

  // The Cancel button's action: the cancel handler, when one is set.
  void handleCancel();

 private:
  QLabel* titleLabel_;
  QMProgressIndicator* progressIndicator_;
  QPushButton* cancelButton_;
  QMCoverAnimator* animator_;
  QPointer<QWidget> presenting_;
  std::function<void()> cancelHandler_;
  bool dismissing_ = false;
};

class QMBenchmarkResultsViewController : public QMDraggableBackgroundView {
  Q_OBJECT

 public:
  enum Section { kSectionResult = 0, kSectionFirstComparison = 1, kSectionSecondComparison = 2 };

  // Shows document (which must not be null) with the registry's upload
  // service; both must outlive nothing but this view's uploads, which keep the
  // document alive themselves.
  QMBenchmarkResultsViewController(QMServiceRegistry* registry, QMBenchmarkDocumentPtr document,
                                   QWidget* parent = nullptr);
  ~QMBenchmarkResultsViewController() override;

  const QMBenchmarkDocumentPtr& document() const { return document_; }
  quillmark::UploadService* uploadService() const { return uploadService_; }
  QMNavigationViewController* navigationViewController() const { return navigation_; }
  QMContentTabViewController* contentTabViewController() const { return content_; }
  QMElidedLabel* titleLabel() const { return titleLabel_; }
  QLabel* genuineNoticeLabel() const { return genuineNotice_; }
  QMBenchmarkResultsActionButton* quillmarkUploadButton() const { return quillmarkUploadButton_; }
  QMBenchmarkResultsActionButton* dropboxButton() const { return dropboxButton_; }
  // The upload sheet while one is up, else null.
  QMBenchmarkUploadProgressViewController* uploadSheet() const { return sheet_; }
  // The web-page view of a section, and of the selected one.
  QMHTMLContentViewController* htmlContentViewController(int section) const;
  QMHTMLContentViewController* currentHTMLContentViewController() const;

  // Where addresses are opened (default: the system browser). Links clicked
  // in the pages reach it only when they lead to the result browser.
  void setURLOpener(QMURLOpener opener);
  // Shows an upload failure (title, what happened, the technical detail); the
  // default is an application-modal message box with the detail behind its
  // "Show Details..." button. Tests replace it.
  using AlertHandler =
      std::function<void(const QString& title, const QString& text, const QString& detail)>;
  void setAlertHandler(AlertHandler handler) { alertHandler_ = std::move(handler); }
  // What the Dropbox button's "Link to Dropbox" does: show the preferences
  // window on its Dropbox pane (the application delegate's).
  void setShowDropboxPreferences(std::function<void()> show);
  QMDropboxUploadFlow* dropboxUploadFlow() const { return dropboxFlow_; }
  // The server uploads go to and stored addresses must be on (default: the
  // settings').
  void setResultBrowser(const quillmark::Browser& browser) { browser_ = browser; }
  const quillmark::Browser& resultBrowser() const { return browser_; }

  // Fills every page from the document and brings buttons and title up to
  // date; showing the view does this.
  void viewWillAppear();
  void transitionToSection(int section);
  void updateViewStateForSection(int section);
  void updateTitle();
  void updateUploadButton();

  // The upload button's action.
  void handleUploadToQuillmarkClicked();
  void performUploadToQuillmark();
  // Stops the result-browser upload under way (if any): the request ends, the
  // result is the user's again at once, unchanged unless the upload had
  // already recorded its addresses, and the sheet goes.
  void cancelUpload();
  // What the user is told about an upload that failed this way.
  static QString uploadFailureText(quillmark::UploadFailure failure);

 protected:
  void showEvent(QShowEvent* event) override;

 private slots:
  void handleUploadToDropboxClicked();

 private:
  void showAlert(const QString& title, const QString& text, const QString& detail = QString());
  void finishUpload(quillmark::UploadFailure failure, const QString& errorText);
  // cancelUpload() without touching the widgets.
  void stopUpload();

  QMBenchmarkDocumentPtr document_;
  quillmark::UploadService* uploadService_;
  quillmark::Browser browser_;
  QMNavigationViewController* navigation_;
  QMContentTabViewController* content_;
  QMHTMLContentViewController* pages_[3];
  QMElidedLabel* titleLabel_;
  QLabel* genuineNotice_;
  QMBenchmarkResultsActionButton* quillmarkUploadButton_;
  QMBenchmarkResultsActionButton* dropboxButton_;
  QMDropboxUploadFlow* dropboxFlow_;
  QPointer<QMBenchmarkUploadProgressViewController> sheet_;
  QMURLOpener opener_;
  AlertHandler alertHandler_;
  std::weak_ptr<quillmark::ResultUploadOperation> upload_;  // the one under way
};

#endif  // INTERFACE_DESKTOP_RESULTS_BENCHMARK_RESULTS_VIEW_CONTROLLER_H_
