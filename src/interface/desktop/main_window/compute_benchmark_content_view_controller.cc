// The compute benchmark pane.
#include "interface/desktop/main_window/compute_benchmark_content_view_controller.h"

#include <QSignalBlocker>
#include <QtGlobal>

#include "interface/desktop/app/quillmark_service.h"
#include "interface/desktop/main_window/benchmark_pane.h"
#include "interface/desktop/main_window/device_content_view_controller.h"
#include "interface/desktop/run/run_operation.h"

// Builds the pane, wires its controls, then loads the machine's facts at once, or once the service
// is ready.
QMComputeBenchmarkContentViewController::QMComputeBenchmarkContentViewController(
    QMQuillmarkService* service, QWidget* parent)
    : QWidget(parent),
      quillmarkService_(service),
      yourDeviceLabel_(new QLabel),
      benchmarkLabel_(new QLabel),
      benchmarkMessageLabel_(new QLabel),
      yourDeviceStackView_(new QMDeviceInfoStackView),
      computeAPIOptions_(new QComboBox),
      computeDeviceOptions_(new QComboBox),
      runComputeButton_(new QPushButton(tr("&Run"))) {
  // A null service ends the program with qFatal instead of leaving a pane with nothing to ask.
  if (service == nullptr) {
    qFatal("quillmark service can't be nil to run QMComputeBenchmarkContentViewController");
  }
  qmLayOutBenchmarkPane(
      this, yourDeviceLabel_, yourDeviceStackView_, benchmarkLabel_,
      {{tr("Compute API"), computeAPIOptions_}, {tr("Device"), computeDeviceOptions_}},
      benchmarkMessageLabel_, runComputeButton_);
  // Run stays disabled until a device is chosen.
  runComputeButton_->setEnabled(false);
  connect(runComputeButton_, &QPushButton::clicked, this,
          &QMComputeBenchmarkContentViewController::handleRunPressed);
  // activated fires only on a user's choice, so filling the list in code does not query devices
  // again; choosing the same API again does.
  connect(computeAPIOptions_, qOverload<int>(&QComboBox::activated), this,
          &QMComputeBenchmarkContentViewController::apiOptionActivated);
  // The device list is filled with its signals blocked, so this runs on a user's change. It
  // enables Run only for an index inside devices_, which rules out −1 on an empty list.
  connect(computeDeviceOptions_, qOverload<int>(&QComboBox::currentIndexChanged), this,
          [this](int index) {
            runComputeButton_->setEnabled(index >= 0 && index < devices_.size());
            showChosenDeviceFacts();
          });

  // Nothing to show under the heading until the machine has been read.
  showChosenDeviceFacts();
  // The handler is connected before prepare() is called, so a ready signal sent during that call
  // still reaches load.
  if (service->isReady()) {
    load();
  } else {
    connect(service, &QMQuillmarkService::ready, this,
            &QMComputeBenchmarkContentViewController::load);
    service->prepare();
  }
}

void QMComputeBenchmarkContentViewController::load() {
  // The loaded_ flag makes a second ready signal, or a repeated call, do nothing.
  if (loaded_ || !quillmarkService_) return;
  const QMQuillmarkService& s = *quillmarkService_;
  QMDeviceInfoStackView* rows = yourDeviceStackView_;
  rows->pushRow(tr("GPU 1"), s.GPU1());
  rows->pushRow(tr("GPU 2"), s.GPU2());
  rows->pushRow(tr("GPU 3"), s.GPU3());
  rows->pushRow(tr("GPU 4"), s.GPU4());
  rows->pushRow(tr("OpenCL Platform Vendor"), s.openCLPlatformVendor());
  rows->pushRow(tr("OpenCL Platform Name"), s.openCLPlatformName());
  rows->pushRow(tr("OpenCL Device Vendor"), s.openCLDeviceVendor());
  rows->pushRow(tr("OpenCL Device Name"), s.openCLDeviceName());
  rows->pushRow(tr("CUDA Device Name"), s.CUDADeviceName());
  rows->pushRow(tr("Metal Device Name"), s.metalDeviceName());
  // The row count after these pushes. When it is zero, showChosenDeviceFacts adds its own API and
  // device rows instead.
  machineRows_ = rows->rowCount();

  selectedComputeAPI_ = s.defaultComputeAPI();
  apis_ = s.availableComputeAPIs();
  {
    // The blocker keeps clear and addItem from emitting while the list is rebuilt.
    const QSignalBlocker blocker(computeAPIOptions_);
    computeAPIOptions_->clear();
    for (const QMComputeAPI& api : apis_) computeAPIOptions_->addItem(api.title());
    // The default API shows as chosen only when it is one of the choices.
    computeAPIOptions_->setCurrentIndex(apis_.indexOf(*selectedComputeAPI_));
  }
  // With no API there are no devices: the list is emptied, Run is disabled and the message
  // explains why.
  if (apis_.isEmpty()) {
    const QSignalBlocker blocker(computeDeviceOptions_);
    computeDeviceOptions_->clear();
    devices_.clear();
    runComputeButton_->setEnabled(false);
    benchmarkMessageLabel_->setText("No compatible compute devices found");
  } else {
    // Otherwise the devices of the default API are listed, the first one is chosen and Run is
    // enabled.
    handleComputeAPIChanged();
  }
  showChosenDeviceFacts();
  loaded_ = true;
  // The signal goes out only once loaded_ is set.
  emit loaded();
}

void QMComputeBenchmarkContentViewController::apiOptionActivated(int index) {
  // An index outside apis_ is ignored and keeps the current API.
  if (index < 0 || index >= apis_.size()) return;
  selectedComputeAPI_ = apis_.at(index);
  handleComputeAPIChanged();
}

void QMComputeBenchmarkContentViewController::handleComputeAPIChanged() {
  if (!quillmarkService_ || !selectedComputeAPI_) return;
  devices_ = quillmarkService_->availableComputeDevicesForComputeAPI(*selectedComputeAPI_);
  {
    // The list is rebuilt with its signals blocked; enabling Run and the facts are updated
    // explicitly just after.
    const QSignalBlocker blocker(computeDeviceOptions_);
    computeDeviceOptions_->clear();
    for (const QMComputeDevice& device : devices_) computeDeviceOptions_->addItem(device.title());
    // The first device is chosen, or none (−1) when the list is empty.
    computeDeviceOptions_->setCurrentIndex(devices_.isEmpty() ? -1 : 0);
  }
  runComputeButton_->setEnabled(!devices_.isEmpty());
  showChosenDeviceFacts();
  benchmarkMessageLabel_->setText(
      devices_.isEmpty() ? tr("No device of this compute API can run the benchmark.") : QString());
}

void QMComputeBenchmarkContentViewController::showChosenDeviceFacts() {
  QMDeviceInfoStackView* rows = yourDeviceStackView_;
  // Only when the service gave no rows: the first time a device is chosen, an API row and a device
  // row are pushed; later calls rewrite just their values.
  if (machineRows_ == 0) {
    const std::optional<QMComputeDevice> device = selectedComputeDevice();
    const QString api = selectedComputeAPI_ ? selectedComputeAPI_->title() : QString();
    if (device && rows->rowCount() == 0) {
      rows->pushRow(tr("Compute API"), api);
      rows->pushRow(tr("Compute Device"),
                    device->title().isEmpty() ? tr("(no name)") : device->title());
    }
    // The values are updated only while exactly the pushed pair is there.
    if (rows->rowCount() == 2) {
      rows->rowAt(0)->valueLabel()->setText(api);
      rows->rowAt(1)->valueLabel()->setText(!device                     ? QString()
                                            : device->title().isEmpty() ? tr("(no name)")
                                                                        : device->title());
    }
  }
  // Rows without a value say nothing: no heading over them.
  bool anyValue = false;
  for (int i = 0; i < rows->rowCount(); ++i) {
    // One non-empty value is enough to show the heading and the rows; when every value is empty,
    // both are hidden.
    anyValue = anyValue || !rows->rowAt(i)->valueLabel()->text().isEmpty();
  }
  yourDeviceLabel_->setVisible(anyValue);
  rows->setVisible(anyValue);
}

std::optional<QMComputeDevice> QMComputeBenchmarkContentViewController::selectedComputeDevice()
    const {
  // The index is −1 when the list is empty, and any index outside devices_ gives no device.
  const int index = computeDeviceOptions_->currentIndex();
  if (index < 0 || index >= devices_.size()) return std::nullopt;
  return devices_.at(index);
}

void QMComputeBenchmarkContentViewController::handleRunPressed() {
  const std::optional<QMComputeDevice> device = selectedComputeDevice();
  // With no device chosen the press does nothing.
  if (!device) return;
  // The operation carries only the chosen API and device identifiers; the pane keeps no reference
  // to it once it is emitted.
  auto operation = std::make_shared<QMComputeBenchmarkOperation>();
  operation->setAPIID(device->api());
  operation->setDeviceID(device->device());
  emit runBenchmarkOperation(operation);
}
