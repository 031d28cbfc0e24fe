// QMServiceRegistry: the application's long-lived services, each made the first
// time it is asked for and kept for the life of the process. The application
// delegate owns the registry; every window and pane reaches its services here.
// A service set to null is made afresh on its next read. Services that runs,
// uploads and sharing need join this registry in the same pattern.
#ifndef INTERFACE_DESKTOP_APP_SERVICE_REGISTRY_H_
#define INTERFACE_DESKTOP_APP_SERVICE_REGISTRY_H_

#include <QObject>
#include <memory>

class QMBenchmarkRunnerService;
class QMDropboxService;
class QMQuillmarkService;

namespace quillmark {
class UploadService;
}

class QMServiceRegistry : public QObject {
  Q_OBJECT

 public:
  explicit QMServiceRegistry(QObject* parent = nullptr);
  ~QMServiceRegistry() override;

  // The engine information service; made on first read.
  QMQuillmarkService* quillmarkService();
  // Replaces the service (the registry owns the new one; null drops it).
  void setQuillmarkService(std::unique_ptr<QMQuillmarkService> service);

  // The queue that runs benchmarks one at a time; made on first read.
  QMBenchmarkRunnerService* benchmarkRunnerService();
  // Replaces the runner (the registry owns the new one; null drops it).
  void setBenchmarkRunnerService(std::unique_ptr<QMBenchmarkRunnerService> service);

  // The Dropbox link; made (and warmed up from the settings and the stored
  // tokens) on first read.
  QMDropboxService* dropboxService();
  // Replaces the service (the registry owns the new one; null drops it).
  void setDropboxService(std::unique_ptr<QMDropboxService> service);
  // The queue every result upload runs on, three at a time; made on first read.
  quillmark::UploadService* uploadService();
  // Replaces the upload queue (the registry owns the new one; null drops it).
  void setUploadService(std::unique_ptr<quillmark::UploadService> service);

 private:
  std::unique_ptr<QMQuillmarkService> quillmarkService_;
  std::unique_ptr<QMDropboxService> dropboxService_;
  // After the Dropbox service: the queue goes first, waiting for the Dropbox
  // uploads it still holds.
  std::unique_ptr<quillmark::UploadService> uploadService_;
  // Declared last so it goes first: a run still going is cancelled and waited
  // for before the other services end.
  std::unique_ptr<QMBenchmarkRunnerService> benchmarkRunnerService_;
};

#endif  // INTERFACE_DESKTOP_APP_SERVICE_REGISTRY_H_
