// QMResultDropboxUploadOperation: puts one result file into the root of the
// application's Dropbox folder, on the upload service's queue.
//
// The result comes as plain data: the path of a saved result (sent with its
// bytes on disk, under its file name), or the JSON of an unsaved one, which is
// written to a temporary file, sent under the suggested name and deleted again
// whatever the outcome.
//
// The completion handler is called exactly once when main() ends, on the
// queue's thread, with (uploadedPath, error, detail):
//   - success: the file's path in the folder and an empty error;
//   - failure: an empty path, the reason for the user and, when that reason
//     is in plain words, what Dropbox or the network said as the detail;
//   - cancelled: an empty path and exactly QMDropboxService::kCancelledError
//     ("cancelled"), so the caller can show nothing.
// An operation cancelled before the queue starts it never runs; the queue
// calls its handler then, the cancelled way, so its window is let go.
#ifndef INTERFACE_DESKTOP_SHARING_RESULT_DROPBOX_UPLOAD_OPERATION_H_
#define INTERFACE_DESKTOP_SHARING_RESULT_DROPBOX_UPLOAD_OPERATION_H_

#include <QByteArray>
#include <QString>
#include <atomic>
#include <functional>

#include "quillmark/upload/operation_queue.h"

class QMDropboxService;

class QMResultDropboxUploadOperation : public quillmark::Operation {
 public:
  using CompletionHandler =
      std::function<void(const QString& uploadedPath, const QString& error, const QString& detail)>;

  // Not owned; must outlive the operation. Must be set before it runs.
  void setDropboxService(QMDropboxService* service) { dropboxService_ = service; }
  QMDropboxService* dropboxService() const { return dropboxService_; }
  // A saved result: the file at path.
  void setSavedFile(const QString& path);
  // An unsaved result: its JSON, sent under suggestedFileName.
  void setUnsavedDocument(const QString& suggestedFileName, const QByteArray& json);
  void setUploadCompletionHandler(CompletionHandler handler) { handler_ = std::move(handler); }

  // Without a service the process stops: that is a wiring fault.
  void main() override;
  // Marks the operation cancelled and stops a transfer under way.
  void cancel() override;
  // Calls the handler the cancelled way.
  void finish_cancelled() override;

  // The temporary file of an unsaved result while main() runs (for tests).
  QString temporaryFilePath() const { return temporaryPath_; }

 private:
  QMDropboxService* dropboxService_ = nullptr;
  QString savedPath_;
  QString suggestedName_;
  QByteArray json_;
  QString temporaryPath_;
  CompletionHandler handler_;
  std::atomic<bool> cancelFlag_{false};
};

#endif  // INTERFACE_DESKTOP_SHARING_RESULT_DROPBOX_UPLOAD_OPERATION_H_
