// The compute benchmark pane (section 1 of the main window): the machine's
// graphics adapters and compute devices, the choice of compute API and device,
// and the Run button. The choices are filled once the service has read the
// machine (until then, and whenever no device is chosen, Run is disabled, so a
// run never starts without a device). Every change of API refills the device
// list and chooses its first device. Run makes a compute operation for the
// chosen device and hands it on through runBenchmarkOperation(). "Your Device"
// lists the machine's adapters and compute facts; where there are none (a
// machine without a graphics adapter) it lists the chosen device, and with no
// device either it is not shown.
#ifndef INTERFACE_DESKTOP_MAIN_WINDOW_COMPUTE_BENCHMARK_CONTENT_VIEW_CONTROLLER_H_
#define INTERFACE_DESKTOP_MAIN_WINDOW_COMPUTE_BENCHMARK_CONTENT_VIEW_CONTROLLER_H_

#include <QComboBox>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <memory>
#include <optional>

#include "interface/desktop/main_window/compute_choice.h"

class QMBenchmarkOperation;
class QMDeviceInfoStackView;
class QMQuillmarkService;

class QMComputeBenchmarkContentViewController : public QWidget {
  Q_OBJECT

 public:
  // service must not be null (a programming error stops the program).
  explicit QMComputeBenchmarkContentViewController(QMQuillmarkService* service,
                                                   QWidget* parent = nullptr);

  QLabel* yourDeviceLabel() const { return yourDeviceLabel_; }
  QLabel* benchmarkLabel() const { return benchmarkLabel_; }
  QLabel* benchmarkMessageLabel() const { return benchmarkMessageLabel_; }
  QMDeviceInfoStackView* yourDeviceStackView() const { return yourDeviceStackView_; }
  QComboBox* computeAPIOptions() const { return computeAPIOptions_; }
  QComboBox* computeDeviceOptions() const { return computeDeviceOptions_; }
  QPushButton* runComputeButton() const { return runComputeButton_; }

  bool isLoaded() const { return loaded_; }
  // The chosen API: the service's default until the user picks one, even when
  // the default is not among the choices. Empty before the pane has loaded.
  std::optional<QMComputeAPI> selectedComputeAPI() const { return selectedComputeAPI_; }
  // The devices offered for the chosen API, in the service's order.
  const QList<QMComputeDevice>& computeDevices() const { return devices_; }
  // The chosen device, if any.
  std::optional<QMComputeDevice> selectedComputeDevice() const;

  // Refills the device list for the chosen API and chooses its first device.
  void handleComputeAPIChanged();
  // The Run button: a compute operation for the chosen device, or nothing
  // when there is none.
  void handleRunPressed();

 signals:
  void runBenchmarkOperation(std::shared_ptr<QMBenchmarkOperation> operation);
  // The rows and the choices have been built.
  void loaded();

 private:
  void load();
  void apiOptionActivated(int index);
  // Where the machine gave no adapter or compute facts, the heading shows the
  // chosen device instead; with nothing to show, the heading goes.
  void showChosenDeviceFacts();

  QPointer<QMQuillmarkService> quillmarkService_;
  QLabel* yourDeviceLabel_;
  QLabel* benchmarkLabel_;
  QLabel* benchmarkMessageLabel_;
  QMDeviceInfoStackView* yourDeviceStackView_;
  QComboBox* computeAPIOptions_;
  QComboBox* computeDeviceOptions_;
  QPushButton* runComputeButton_;
  QList<QMComputeAPI> apis_;
  QList<QMComputeDevice> devices_;
  std::optional<QMComputeAPI> selectedComputeAPI_;
  bool loaded_ = false;
  int machineRows_ = 0;  // rows the machine's own facts made
};

#endif  // INTERFACE_DESKTOP_MAIN_WINDOW_COMPUTE_BENCHMARK_CONTENT_VIEW_CONTROLLER_H_
