// QMMainViewController: the content of the main window. The navigation column
// on the left, and beside it the title of the current section above the
// tabless content area. It keeps the three in step: a click in the navigation
// selects that section's page, and a page change marks its item and shows its
// title. Sections: 0 CPU benchmark, 1 compute benchmark, 2 device information,
// 3 help.
//
// The benchmark and device sections are built here from the registry's
// services; the help section is a web-page view of the archive's help page
// (kHelpPagePath, rendered once and shown again each time the tab is).
//
// A benchmark pane's Run request comes to runBenchmarkOperation(), which covers
// the view with the run sheet (sliding in from above) and takes the window's
// close button away until the sheet has gone. While a sheet is up further
// requests are ignored, so two quick presses of Run start one run. Closing the
// window or quitting meanwhile asks "A benchmark is running. Stop it and
// quit?"; agreeing stops the run and quits. A finished
// run's document leaves through benchmarkDocumentReady(), the seam the result
// windows attach to; a failed run is reported through the alert handler.
#ifndef INTERFACE_DESKTOP_MAIN_WINDOW_MAIN_VIEW_CONTROLLER_H_
#define INTERFACE_DESKTOP_MAIN_WINDOW_MAIN_VIEW_CONTROLLER_H_

#include <QLabel>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

#include "interface/desktop/look/window_chrome.h"
#include "interface/desktop/run/run_operation.h"

class QMBenchmarkOperationProgressViewController;
class QMComputeBenchmarkContentViewController;
class QMContentTabViewController;
class QMCPUBenchmarkContentViewController;
class QMDeviceContentViewController;
class QMHTMLContentViewController;
class QMNavigationViewController;
class QMServiceRegistry;

class QMMainViewController : public QMDraggableBackgroundView {
  Q_OBJECT

 public:
  enum Section { kSectionCPU = 0, kSectionCompute = 1, kSectionDevice = 2, kSectionHelp = 3 };

  // The archive template the help section shows.
  static const char kHelpPagePath[];

  // registry must not be null; it outlives the view.
  explicit QMMainViewController(QMServiceRegistry* registry, QWidget* parent = nullptr);

  QMNavigationViewController* navigationViewController() const { return navigation_; }
  QMContentTabViewController* contentTabViewController() const { return content_; }
  QMDeviceContentViewController* deviceContentViewController() const { return device_; }
  QMCPUBenchmarkContentViewController* cpuContentViewController() const { return cpu_; }
  QMComputeBenchmarkContentViewController* computeContentViewController() const { return compute_; }
  QMHTMLContentViewController* helpContentViewController() const { return help_; }
  QLabel* titleLabel() const { return titleLabel_; }
  // The run sheet while one is up, else null.
  QMBenchmarkOperationProgressViewController* progressViewController() const;

  // Shows a failed run's message; the default is a window-modal message box
  // that does not block. Tests replace it.
  void setAlertHandler(std::function<void(const QString&)> handler) {
    alertHandler_ = std::move(handler);
  }

  // Asks a yes-or-no question (the text) and answers whether the user agreed;
  // the default is a window-modal message box. Tests replace it.
  void setQuestionHandler(std::function<bool(const QString&)> handler) {
    questionHandler_ = std::move(handler);
  }
  // What agreeing to stop a run by closing the window does next (the
  // application delegate's quit; default: quit the application).
  void setQuitHandler(std::function<void()> handler) { quitHandler_ = std::move(handler); }
  // Whether a run sheet is up.
  bool isRunning() const;
  // Before quitting: true at once without a run, or when the user already
  // agreed. While a run is up it asks "A benchmark is running. Stop it and
  // quit?"; yes cancels the run (the backend stops), gives the window its close
  // button back and answers true; no answers false and changes nothing.
  bool stopRunForQuit();

  // Called with every operation before its sheet starts it. The application
  // sets none; tests use it to shorten a real run.
  void setRunPreparation(std::function<void(QMBenchmarkOperation&)> preparation) {
    runPreparation_ = std::move(preparation);
  }

  // Presents the run sheet for operation, which starts it. Returns false and
  // does nothing while a sheet is up or for a null operation.
  bool runBenchmarkOperation(std::shared_ptr<QMBenchmarkOperation> operation);

  // Shows the section's page and brings the navigation and the title in step.
  void transitionToSection(int section);
  // Marks the section in the navigation and shows its page's title.
  void updateViewStateForSection(int section);

 signals:
  // A run finished with this document; whoever shows results takes it from
  // here (without a receiver it is released).
  void benchmarkDocumentReady(QMBenchmarkDocumentRef document);

 private:
  void showAlert(const QString& text);

  QMServiceRegistry* registry_;
  QMNavigationViewController* navigation_;
  QMContentTabViewController* content_;
  QMDeviceContentViewController* device_;
  QMCPUBenchmarkContentViewController* cpu_;
  QMComputeBenchmarkContentViewController* compute_;
  QMHTMLContentViewController* help_;
  QLabel* titleLabel_;
  QPointer<QMBenchmarkOperationProgressViewController> sheet_;
  std::function<void(const QString&)> alertHandler_;
  std::function<void(QMBenchmarkOperation&)> runPreparation_;
  std::function<bool(const QString&)> questionHandler_;
  std::function<void()> quitHandler_;
  bool stopAgreed_ = false;  // the user agreed to stop the run that is up
};

#endif  // INTERFACE_DESKTOP_MAIN_WINDOW_MAIN_VIEW_CONTROLLER_H_
