// The CPU benchmark pane (section 0 of the main window): the machine's model,
// operating system, processor and memory, the choice of architecture, and the
// Run button. The architectures are those whose backend program answers its
// probe, read once on the service's worker when the pane is made; Run stays
// disabled until there is one, so a run never starts without an architecture.
// Run makes a CPU operation and hands it on through runBenchmarkOperation();
// the pane keeps no reference to it.
#ifndef INTERFACE_DESKTOP_MAIN_WINDOW_CPU_BENCHMARK_CONTENT_VIEW_CONTROLLER_H_
#define INTERFACE_DESKTOP_MAIN_WINDOW_CPU_BENCHMARK_CONTENT_VIEW_CONTROLLER_H_

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QWidget>
#include <memory>

class QMBenchmarkOperation;
class QMDeviceInfoStackView;
class QMQuillmarkService;

class QMCPUBenchmarkContentViewController : public QWidget {
  Q_OBJECT

 public:
  // service must not be null (a programming error stops the program).
  explicit QMCPUBenchmarkContentViewController(QMQuillmarkService* service,
                                               QWidget* parent = nullptr);

  QLabel* yourDeviceLabel() const { return yourDeviceLabel_; }
  QLabel* benchmarkLabel() const { return benchmarkLabel_; }
  QLabel* benchmarkMessageLabel() const { return benchmarkMessageLabel_; }
  QMDeviceInfoStackView* yourDeviceStackView() const { return yourDeviceStackView_; }
  QComboBox* benchmarkArchitectureOptions() const { return benchmarkArchitectureOptions_; }
  QPushButton* runButton() const { return runButton_; }

  // The display name of the chosen architecture; "" while there is none.
  QString selectedArchitecture() const;
  // Whether the architecture probe has answered.
  bool hasArchitectures() const { return architecturesKnown_; }

  // The Run button: a CPU operation for the chosen architecture, or nothing
  // when there is none.
  void handleRunPressed();

 signals:
  // A run request for the main view.
  void runBenchmarkOperation(std::shared_ptr<QMBenchmarkOperation> operation);
  // The architecture probe has answered and the choices are filled.
  void architecturesLoaded();
  // The device rows have been built.
  void loaded();

 private:
  void loadRows();
  void setArchitectures(const QStringList& architectures);

  QPointer<QMQuillmarkService> quillmarkService_;
  QLabel* yourDeviceLabel_;
  QLabel* benchmarkLabel_;
  QLabel* benchmarkMessageLabel_;
  QMDeviceInfoStackView* yourDeviceStackView_;
  QComboBox* benchmarkArchitectureOptions_;
  QPushButton* runButton_;
  bool architecturesKnown_ = false;
  bool rowsLoaded_ = false;
};

#endif  // INTERFACE_DESKTOP_MAIN_WINDOW_CPU_BENCHMARK_CONTENT_VIEW_CONTROLLER_H_
