// The CPU benchmark pane.
#include "interface/desktop/main_window/cpu_benchmark_content_view_controller.h"

#include <QtGlobal>

#include "interface/desktop/app/quillmark_service.h"
#include "interface/desktop/main_window/benchmark_pane.h"
#include "interface/desktop/main_window/device_content_view_controller.h"
#include "interface/desktop/run/run_operation.h"

QMCPUBenchmarkContentViewController::QMCPUBenchmarkContentViewController(
    QMQuillmarkService* service, QWidget* parent)
    : QWidget(parent),
      quillmarkService_(service),
      yourDeviceLabel_(new QLabel),
      benchmarkLabel_(new QLabel),
      benchmarkMessageLabel_(new QLabel),
      yourDeviceStackView_(new QMDeviceInfoStackView),
      benchmarkArchitectureOptions_(new QComboBox),
      runButton_(new QPushButton(tr("&Run"))) {
  // The members above only store the pointer, so checking here still comes before any use of the
  // service.
  if (service == nullptr) {
    qFatal("quillmark service can't be nil to run QMCPUBenchmarkContentViewController");
  }
  qmLayOutBenchmarkPane(this, yourDeviceLabel_, yourDeviceStackView_, benchmarkLabel_,
                        {{tr("Architecture"), benchmarkArchitectureOptions_}},
                        benchmarkMessageLabel_, runButton_);
  // Both controls stay disabled until setArchitectures receives a non-empty list.
  runButton_->setEnabled(false);
  benchmarkArchitectureOptions_->setEnabled(false);
  benchmarkMessageLabel_->setText(tr("Looking for the benchmark programs…"));
  connect(runButton_, &QPushButton::clicked, this,
          &QMCPUBenchmarkContentViewController::handleRunPressed);

  // A service that is already ready gives rows at once; otherwise loadRows waits for ready, and
  // its rowsLoaded_ guard keeps a repeated ready signal from pushing the rows twice.
  if (service->isReady()) {
    loadRows();
  } else {
    connect(service, &QMQuillmarkService::ready, this,
            &QMCPUBenchmarkContentViewController::loadRows);
    service->prepare();
  }
  // Probing starts the backend programs: the worker does it, once per pane.
  connect(service, &QMQuillmarkService::availableArchitecturesReady, this,
          &QMCPUBenchmarkContentViewController::setArchitectures);
  // The connection is made before the request, so an answer that comes during the request is not
  // missed.
  service->requestAvailableArchitectures();
}

QString QMCPUBenchmarkContentViewController::selectedArchitecture() const {
  return benchmarkArchitectureOptions_->currentText();
}

void QMCPUBenchmarkContentViewController::loadRows() {
  // quillmarkService_ is a QPointer, so a service destroyed before ready leaves the rows unbuilt
  // instead of being dereferenced.
  if (rowsLoaded_ || !quillmarkService_) return;
  const QMQuillmarkService& s = *quillmarkService_;
  // Rows are shown in this order; pushRow leaves out any whose value is empty or blank.
  yourDeviceStackView_->pushRow(tr("Model"), s.model());
  yourDeviceStackView_->pushRow(tr("OS"), s.operatingSystem());
  yourDeviceStackView_->pushRow(tr("Processor"), s.processor());
  yourDeviceStackView_->pushRow(tr("Memory"), s.memory());
  rowsLoaded_ = true;
  emit loaded();
}

void QMCPUBenchmarkContentViewController::setArchitectures(const QStringList& architectures) {
  // The signal is the service's, so any later answer, including one requested by another pane, is
  // ignored here.
  if (architecturesKnown_) return;  // the list is read once per pane
  architecturesKnown_ = true;
  benchmarkArchitectureOptions_->clear();
  benchmarkArchitectureOptions_->addItems(architectures);
  // With an empty list both controls stay disabled and the message explains why; otherwise the
  // message is cleared and the first architecture, made current by addItems, is the one Run uses.
  const bool any = !architectures.isEmpty();
  benchmarkArchitectureOptions_->setEnabled(any);
  runButton_->setEnabled(any);
  benchmarkMessageLabel_->setText(
      any ? QString() : tr("No benchmark program for this computer was found beside Quillmark."));
  emit architecturesLoaded();
}

void QMCPUBenchmarkContentViewController::handleRunPressed() {
  const QString architecture = selectedArchitecture();
  // The combo box's text is empty only while it has no items, so this covers a press before the
  // probe answered.
  if (architecture.isEmpty()) return;
  auto operation = std::make_shared<QMCPUBenchmarkOperation>();
  operation->setArchitecture(architecture);
  // The shared pointer in the signal is the operation's only owner from here; the pane keeps no
  // copy.
  emit runBenchmarkOperation(operation);
}
