// QMDocumentController: the application's open results and their windows. A
// finished run's document and every result file the user opens (from the
// command line, the Open dialog or a window's File menu) come here and get a
// window of their own; a file that is already open brings its window to the
// front instead of opening twice. A file that cannot be read, or that is not a
// result, is reported in a message and opens nothing. New windows are placed
// in a cascade so that they do not hide one another. Closing a window lets
// its result go (an upload still running keeps it until the request ends).
#ifndef INTERFACE_DESKTOP_RESULTS_DOCUMENT_CONTROLLER_H_
#define INTERFACE_DESKTOP_RESULTS_DOCUMENT_CONTROLLER_H_

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "interface/desktop/results/benchmark_document.h"
#include "interface/desktop/results/cascading_window_controller.h"
#include "interface/desktop/results/html_content_view_controller.h"

class QMBenchmarkResultsWindowController;
class QMServiceRegistry;
class QMenuBar;
class QWidget;

class QMDocumentController : public QObject {
  Q_OBJECT

 public:
  // registry must not be null and must outlive the controller.
  explicit QMDocumentController(QMServiceRegistry* registry, QObject* parent = nullptr);
  ~QMDocumentController() override;

  // The windows open now, oldest first.
  const QList<QMBenchmarkResultsWindowController*>& windowControllers() const { return windows_; }

  // Gives document a window and shows it; returns the window's controller.
  QMBenchmarkResultsWindowController* addDocument(QMBenchmarkDocumentPtr document);
  // Opens the result file at path in a window (or raises the window that shows
  // it). Null, after reporting why, when the file is not a readable result.
  // The file is read and parsed on a worker thread while the windows keep
  // working (a progress dialog appears when that takes a while); anything but
  // a regular file, and a file too large to be a result, is refused unread.
  QMBenchmarkResultsWindowController* openDocument(const QString& path);
  // Opens every path; false when any failed.
  bool openDocuments(const QStringList& paths);
  // Asks for result files and opens them.
  void openDocumentWithDialog(QWidget* parent = nullptr);

  // Closes every result window, newest first, as the user would: each may ask
  // to save its result. False, with the rest left open, as soon as one stays.
  bool closeAllWindows();

  // The window showing the file at path, or null.
  QMBenchmarkResultsWindowController* windowControllerForPath(const QString& path) const;

  // Reports an open failure (default: a message box). Tests replace it.
  void setAlertHandler(std::function<void(const QString&)> handler) {
    alertHandler_ = std::move(handler);
  }
  // Where result windows open addresses (default: the system browser).
  void setURLOpener(QMURLOpener opener) { opener_ = std::move(opener); }
  // What the result windows' "Link to Dropbox" does (show the preferences).
  void setShowDropboxPreferences(std::function<void()> show) {
    showDropboxPreferences_ = std::move(show);
  }
  // Adds the application's menus to every result window's menu bar.
  void setWindowMenus(std::function<void(QMenuBar*)> install) { windowMenus_ = std::move(install); }
  // Called with every window made, before it is shown (tests set choosers).
  void setWindowPreparation(std::function<void(QMBenchmarkResultsWindowController*)> prepare) {
    prepare_ = std::move(prepare);
  }

  // "Quillmark Results (*.qk4)".
  static QString openFilter();
  // Where the Open and Save dialogs start: the folder the console saves its
  // results in ($XDG_DATA_HOME/Quillmark/results, ~/.local/share when unset)
  // when it exists, else the home folder. Makes no folder.
  static QString resultsFolder();

  // How long reading a file may take before its progress is shown.
  static constexpr int kProgressDelayMs = 400;

 private:
  // readResultFile on a worker, the UI thread's events handled meanwhile;
  // empty when the application quit before it finished.
  std::optional<QMBenchmarkDocument::FileContents> readOffTheUIThread(const QString& path);
  void windowClosed(QMBenchmarkResultsWindowController* controller);

  QMServiceRegistry* registry_;
  QList<QMBenchmarkResultsWindowController*> windows_;
  QMCascadingWindowController cascade_;  // result windows step down and right
  std::function<void(const QString&)> alertHandler_;
  QMURLOpener opener_;
  std::function<void()> showDropboxPreferences_;
  std::function<void(QMBenchmarkResultsWindowController*)> prepare_;
  std::function<void(QMenuBar*)> windowMenus_;
};

#endif  // INTERFACE_DESKTOP_RESULTS_DOCUMENT_CONTROLLER_H_
