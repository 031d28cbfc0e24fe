// QMBenchmarkResultsWindowController: one result's window. It owns the window,
// whose content is a QMBenchmarkResultsViewController, and holds the result;
// its File menu saves the result as a .qk4 file, exports the result page, the
// text report or the XML form, prints the shown page to a printer or a PDF
// file, opens other results and closes the window.
//
// Save writes the file the result came from (a first save asks for a name);
// Save As… always asks and makes the new file the result's. Nothing touches the
// result while an upload holds it: those actions then say so and do nothing.
// Failures (a folder that cannot be written, a full disk) are shown in a
// message and lose nothing.
//
// Closing the window (its close button, the window manager, Ctrl+W, quitting)
// stops an upload under way and, for a result that is not saved as it stands
// (a finished run's, or one an upload gave its record), first asks Save / Don't
// Save / Cancel: Cancel, or a save that does not happen, keeps the window.
#ifndef INTERFACE_DESKTOP_RESULTS_BENCHMARK_RESULTS_WINDOW_CONTROLLER_H_
#define INTERFACE_DESKTOP_RESULTS_BENCHMARK_RESULTS_WINDOW_CONTROLLER_H_

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

#include "interface/desktop/results/benchmark_document.h"

class QAction;
class QMBenchmarkResultsViewController;
class QMQuillmarkWindow;
class QMServiceRegistry;
class QPageLayout;
class QPrinter;

class QMBenchmarkResultsWindowController : public QObject {
  Q_OBJECT

 public:
  // Builds the window for document (not null) with the registry's services.
  QMBenchmarkResultsWindowController(QMServiceRegistry* registry, QMBenchmarkDocumentPtr document,
                                     QObject* parent = nullptr);
  ~QMBenchmarkResultsWindowController() override;

  QMQuillmarkWindow* window() const { return window_.get(); }
  QMBenchmarkResultsViewController* viewController() const { return viewController_; }
  const QMBenchmarkDocumentPtr& document() const { return document_; }

  // Asks for a file name to save to: (dialog title, suggested path, name
  // filter) -> the chosen path, or "" when the user cancelled. The default is
  // a file dialog; tests replace it.
  using SavePathChooser =
      std::function<QString(const QString& title, const QString& suggested, const QString& filter)>;
  void setSavePathChooser(SavePathChooser chooser) { chooser_ = std::move(chooser); }
  // Asks whether to save an unsaved result before its window closes: (the
  // question, what is lost without saving) -> the answer. The default is a
  // window-modal message box; tests replace it.
  enum class SaveAnswer { kSave, kDontSave, kCancel };
  using SaveQuestion = std::function<SaveAnswer(const QString& text, const QString& informative)>;
  void setSaveQuestion(SaveQuestion question) { saveQuestion_ = std::move(question); }
  // Shows a message to the user (default: a message box over the window).
  void setMessageHandler(std::function<void(const QString&)> handler) {
    messageHandler_ = std::move(handler);
  }

  void showWindow();
  // Whether the window may close now (see above); asked on every close.
  bool windowShouldClose();

  // File menu actions. Each returns whether it wrote something.
  bool saveDocument();
  bool saveDocumentAs();
  // Saves the native file at path (no dialog).
  bool saveDocumentToPath(const QString& path);
  // Exports typeName ("HTML File", "Text File", "XML File") after asking for a
  // name, or to path without asking.
  bool exportDocument(const QString& typeName);
  bool exportDocumentToPath(const QString& typeName, const QString& path);

  // A window prints one job at a time: a print asked for while another runs
  // is refused with a message (the web engine's print machinery is one per
  // page, and overlapping jobs wrote to a printer that was already gone).
  // Closing the window while a job runs hides it at once and lets the
  // controller go only when the job has ended, so the file is still written.
  bool isPrinting() const { return printing_; }

  // Prints the page the window shows into a PDF file, as vector pages with
  // the page's own text; done(ok) is called when the file has been written or
  // the printing failed. False (done not called) while the result is busy,
  // another print runs or no page is shown.
  bool printToPdf(const QString& path, std::function<void(bool)> done = {});
  // Prints the shown page on printer, kept until the job has ended. A printer
  // that writes a PDF file (the print dialog's "Print to File") gets the
  // vector pages of printToPdf rather than page images. False as printToPdf.
  bool printOn(std::unique_ptr<QPrinter> printer, std::function<void(bool)> done = {});
  // Asks for a printer and prints the shown page on it.
  void printDocument();
  // Asks for a name and prints the shown page into that PDF file.
  void printDocumentToPdf();

 signals:
  // The window was closed; the controller may go.
  void windowClosed(QMBenchmarkResultsWindowController* controller);
  // The user asked to open a result file from this window's menu.
  void openDocumentRequested(QWidget* parent);

 private:
  void buildMenu();
  bool refuseWhileBusy();
  bool refuseWhilePrinting();
  bool printToPdfWithLayout(const QString& path, const QPageLayout& layout,
                            std::function<void(bool)> done);
  // A print ended: frees the printer and lets a pending close go through.
  void printEnded();
  // The window was closed by the user (not merely hidden for a while).
  void windowWasClosed();
  void showMessage(const QString& text);
  QString chooseSavePath(const QString& title, const QString& suggested, const QString& filter);

  QMBenchmarkDocumentPtr document_;
  std::unique_ptr<QMQuillmarkWindow> window_;
  QMBenchmarkResultsViewController* viewController_;
  SavePathChooser chooser_;
  SaveQuestion saveQuestion_;
  std::function<void(const QString&)> messageHandler_;
  std::unique_ptr<QPrinter> printer_;  // the printer of a print that runs
  bool printing_ = false;              // a print job of this window runs
  bool closePending_ = false;          // closed while printing; goes when it ends
  bool destroying_ = false;            // the destructor runs: no callbacks, no messages
};

#endif  // INTERFACE_DESKTOP_RESULTS_BENCHMARK_RESULTS_WINDOW_CONTROLLER_H_
