// The older result window and its sheets.
//
// QMBenchmarkController shows one result document in a hardened web view, as
// its desktop page or as its text report, chosen in a format menu, and offers
// toolbar items that upload the result to the result browser server or to
// Dropbox, each with a sheet of its own that can cancel it. Uploads run on the
// window's own queue ("Benchmark Results Upload Queue", up to five at a time).
// A document that carries a browser record is not uploaded again: the upload
// item opens its address instead.
//
// A document is never used by two threads at once: while an upload of this
// window's document is still running (also one the user cancelled, which runs
// to its end), the upload, Dropbox and format items stay disabled.
//
// QMBenchmarkUploadPanel is the upload sheet; QMBenchmarkPanel is the run sheet
// of the older main window.
#ifndef INTERFACE_DESKTOP_OLDER_UI_BENCHMARK_CONTROLLER_H_
#define INTERFACE_DESKTOP_OLDER_UI_BENCHMARK_CONTROLLER_H_

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <functional>
#include <memory>
#include <vector>

#include "interface/desktop/run/run_operation.h"
#include "quillmark/upload/browser.h"
#include "quillmark/upload/operation_queue.h"

class QMHardenedWebView;
class QMProgressIndicator;

// A sheet with a Cancel button that calls its handler.
class QMBenchmarkUploadPanel : public QDialog {
  Q_OBJECT

 public:
  QMBenchmarkUploadPanel(const QString& message, QWidget* parent = nullptr);

  void setCancelHandler(std::function<void()> handler) { cancelHandler_ = std::move(handler); }
  QPushButton* cancelButton() const { return cancelButton_; }
  QMProgressIndicator* progressIndicator() const { return progressIndicator_; }
  // The Cancel button: calls the handler when one is set.
  void handleCancel();

 protected:
  // Escape acts as Cancel.
  void reject() override;

 private:
  QMProgressIndicator* progressIndicator_;
  QPushButton* cancelButton_;
  std::function<void()> cancelHandler_;
};

// The run sheet of the older main window.
class QMBenchmarkPanel : public QDialog {
  Q_OBJECT

 public:
  explicit QMBenchmarkPanel(QWidget* parent = nullptr);

  QMProgressIndicator* progressIndicator() const { return progressIndicator_; }
  QLabel* currentWorkloadLabel() const { return currentWorkloadLabel_; }
  QLabel* elapsedLabel() const { return elapsedLabel_; }
  QPushButton* cancelButton() const { return cancelButton_; }

  void setCancelHandler(std::function<void()> handler) { cancelHandler_ = std::move(handler); }
  // The Cancel button: calls the handler when one is set.
  void handleCancel();

 protected:
  void reject() override;

 private:
  QMProgressIndicator* progressIndicator_;
  QLabel* currentWorkloadLabel_;
  QLabel* elapsedLabel_;
  QPushButton* cancelButton_;
  std::function<void()> cancelHandler_;
};

class QMBenchmarkController : public QMainWindow {
  Q_OBJECT

 public:
  static constexpr int kMaxConcurrentUploads = 5;
  static const char kUploadQueueName[];  // "Benchmark Results Upload Queue"

  using URLOpener = std::function<void(const QUrl&)>;
  // Reports a Dropbox upload's outcome once, on the queue thread: "" on
  // success, else the error's description.
  using DropboxCompletion = std::function<void(const QString& error)>;
  // Makes the operation that uploads the document to the linked Dropbox folder.
  using DropboxUploadFactory = std::function<std::shared_ptr<quillmark::Operation>(
      QMBenchmarkDocumentRef document, DropboxCompletion completion)>;

  // A window for document (null: the error page, no upload).
  explicit QMBenchmarkController(QMBenchmarkDocumentRef document, QWidget* parent = nullptr);
  // Waits for uploads still running; their completions then find no window.
  ~QMBenchmarkController() override;

  const QMBenchmarkDocumentRef& document() const { return document_; }
  // The document's upload address (its browser record's), or an empty URL.
  QUrl uploadURL() const;

  QMHardenedWebView* webView() const { return webView_; }
  QMBenchmarkUploadPanel* uploadSheet() const { return uploadSheet_; }
  QMBenchmarkUploadPanel* uploadDropboxSheet() const { return uploadDropboxSheet_; }
  QMenu* formatMenu() const { return formatMenu_; }
  QAction* formatDefaultMenuItem() const { return formatDefaultMenuItem_; }
  QAction* formatPlainTextMenuItem() const { return formatPlainTextMenuItem_; }
  QToolBar* toolbar() const { return toolbar_; }
  QAction* uploadToolbarItem() const { return uploadToolbarItem_; }
  QAction* uploadToDropboxToolbarItem() const { return uploadToDropboxToolbarItem_; }
  QAction* formatToolbarItem() const { return formatToolbarItem_; }

  // The queue, made on first use.
  quillmark::OperationQueue* uploadOperationQueue();

  // Whether an item may be used now: the upload item only for a genuine
  // document while fewer than kMaxConcurrentUploads uploads are queued; the
  // upload, Dropbox and format items not while an upload of the document runs.
  bool validateToolbarItem(QAction* item);
  // Applies validateToolbarItem to every item.
  void validateToolbarItems();

  // The format menu's action: the sender goes on, the other items off, and
  // the display follows. Anything but a menu item changes nothing.
  void handleChangeDisplayFormat(QObject* sender);
  void applyStylesheet();
  void applyDefaultStylesheet();
  void applyPlaintextStylesheet();
  // Shows html with the resource directory's "html" folder as its base.
  void loadHTML(const QString& html);
  void loadErrorDocument();
  // The HTML most recently handed to the web view.
  const QString& loadedHTML() const { return loadedHTML_; }

  void handleUpload();
  void handleUploadToDropbox();
  void performUpload();
  void performUploadToDropbox();
  // Does nothing: Dropbox linking lives in the preferences window.
  void showDropboxPreferences();

  // Seams. The defaults: the user's browser, the default result browser
  // server, no Dropbox session (so never linked) and no Dropbox uploader.
  void setURLOpener(URLOpener opener);
  void setBrowser(const quillmark::Browser& browser) { browser_ = browser; }
  void setDropboxLinked(std::function<bool()> linked) { dropboxLinked_ = std::move(linked); }
  void setDropboxUploadFactory(DropboxUploadFactory factory) {
    dropboxUploadFactory_ = std::move(factory);
  }

  // The alert the window shows right now, if any.
  QMessageBox* currentAlert() const { return currentAlert_; }
  // Uploads of this window's document whose operation has not finished (one
  // the queue dropped because it was cancelled before it started counts as
  // finished).
  int uploadsInFlight() const;

 private:
  void buildToolbar();
  QMessageBox* makeAlert(const QString& title, const QString& body);
  void beginSheet(QMBenchmarkUploadPanel* sheet, std::function<void(int)> didEnd);
  void endSheet(QMBenchmarkUploadPanel* sheet, int returnCode);
  // Back on the UI thread after an upload.
  void uploadDidFinish(QMBenchmarkUploadPanel* sheet, bool cancelled, const QString& error,
                       const QString& failureBody);
  void watchUpload(const std::shared_ptr<quillmark::Operation>& operation);

  QMBenchmarkDocumentRef document_;
  QMHardenedWebView* webView_;
  QMBenchmarkUploadPanel* uploadSheet_;
  QMBenchmarkUploadPanel* uploadDropboxSheet_;
  QMenu* formatMenu_;
  QAction* formatDefaultMenuItem_;
  QAction* formatPlainTextMenuItem_;
  QToolBar* toolbar_;
  QAction* uploadToolbarItem_;
  QAction* uploadToDropboxToolbarItem_;
  QAction* formatToolbarItem_;
  QPointer<QMessageBox> currentAlert_;
  QString loadedHTML_;
  // This window's uploads; a timer prunes finished ones and revalidates the
  // toolbar, since a dropped operation reports nothing.
  std::vector<std::weak_ptr<quillmark::Operation>> uploads_;
  QTimer* uploadWatch_;
  std::function<void(int)> sheetDidEnd_;
  URLOpener opener_;
  quillmark::Browser browser_;
  std::function<bool()> dropboxLinked_;
  DropboxUploadFactory dropboxUploadFactory_;
  // Last: destroyed first, waiting for running uploads while the rest exists.
  std::unique_ptr<quillmark::OperationQueue> uploadOperationQueue_;
};

#endif  // INTERFACE_DESKTOP_OLDER_UI_BENCHMARK_CONTROLLER_H_
