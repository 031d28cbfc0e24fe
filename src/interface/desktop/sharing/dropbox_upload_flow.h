// QMDropboxUploadFlow: the results window's Dropbox button, as a small object
// the window owns.
//
// A click with a linked account starts the upload at once: a window-modal sheet
// "Uploading results to Dropbox" with Cancel, a QMResultDropboxUploadOperation
// on the upload service's queue. Without a linked account the click asks, as a
// window-modal question, whether to set up the link, and "Link to Dropbox"
// opens the preferences window on the Dropbox pane.
//
// When the upload ends: a cancelled one shows nothing (the sheet went at
// Cancel); a failed one shows an application-modal failure alert (the reason in
// words, what Dropbox or the network said behind "Show Details..."), then the
// sheet goes; a successful one only closes the sheet. uploadFinished() is
// emitted in every case, on the main thread.
#ifndef INTERFACE_DESKTOP_SHARING_DROPBOX_UPLOAD_FLOW_H_
#define INTERFACE_DESKTOP_SHARING_DROPBOX_UPLOAD_FLOW_H_

#include <QByteArray>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QProgressDialog>
#include <QString>
#include <functional>
#include <memory>

class QMServiceRegistry;
class QMResultDropboxUploadOperation;
class QWidget;

namespace quillmark {
class UploadService;
}

class QMDropboxUploadFlow : public QObject {
  Q_OBJECT

 public:
  // What the flow needs of the window's result, read at each click.
  struct Source {
    std::function<QString()> savedPath;  // "" while the result is unsaved
    std::function<QByteArray()> json;    // the result's JSON (UTF-8)
    std::function<QString()> suggestedFileName;
  };

  // window: the results window the sheets and questions belong to. The registry
  // gives the Dropbox service; uploads runs the operation. Neither is owned;
  // both must outlive the flow's uploads.
  QMDropboxUploadFlow(QWidget* window, QMServiceRegistry* registry,
                      quillmark::UploadService* uploads, Source source, QObject* parent = nullptr);
  ~QMDropboxUploadFlow() override;

  // What "Link to Dropbox" in the question does (the application delegate's
  // showPreferencesWindow(0)).
  void setShowPreferences(std::function<void()> show) { showPreferences_ = std::move(show); }

  void handleUploadToDropboxClicked();
  void performUploadToDropbox();
  void showDropboxPreferences();

  // The link question and the upload sheet while they are shown (else null).
  QMessageBox* linkQuestion() const { return linkQuestion_; }
  QProgressDialog* uploadSheet() const { return sheet_; }
  // The failure alert of the last failed upload while it is shown (else null).
  QMessageBox* failureAlert() const { return failureAlert_; }

 signals:
  // uploadedPath is the file's path in the folder; error is "" on success and
  // QMDropboxService::kCancelledError after a cancel.
  void uploadFinished(const QString& uploadedPath, const QString& error);

 private:
  void finishUpload(const std::shared_ptr<QMResultDropboxUploadOperation>& operation,
                    const QString& uploadedPath, const QString& error, const QString& detail);

  QPointer<QWidget> window_;
  QMServiceRegistry* registry_;
  quillmark::UploadService* uploads_;
  Source source_;
  std::function<void()> showPreferences_;
  QPointer<QMessageBox> linkQuestion_;
  QPointer<QProgressDialog> sheet_;
  QPointer<QMessageBox> failureAlert_;
};

#endif  // INTERFACE_DESKTOP_SHARING_DROPBOX_UPLOAD_FLOW_H_
