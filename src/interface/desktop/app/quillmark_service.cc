// The engine information service.
#include "interface/desktop/app/quillmark_service.h"

#include <QMetaObject>
#include <QtGlobal>
#include <exception>
#include <sstream>
#include <utility>

#include "base/gadget/gadget.h"
#include "ferrite/compute_api.h"
#include "interface/desktop/app/string_bridge.h"
#include "quillmark/architecture_names.h"
#include "quillmark/backend_driver.h"

using namespace gadget;

// Each member forwards to the engine library; the Engine constructor lets another set of functions
// be used in their place.
QMQuillmarkService::Engine QMQuillmarkService::defaultEngine() {
  Engine engine;
  engine.metricText = [](SystemMetricType type) { return sysinfo_value_string(type); };
  engine.metricInteger = [](SystemMetricType type) { return sysinfo_value_integer(type); };
  engine.probeBackend = [](const std::string& architecture) {
    // The driver kills a probe that outlives its time-out.
    quillmark::BackendDriver driver(nullptr);
    return driver.test_backend(architecture);
  };
  engine.defaultComputeAPI = [] { return default_compute_api(); };
  engine.availableComputeAPIs = [] { return available_compute_apis(); };
  engine.computeAPIName = [](ComputeAPI api) { return compute_api_name(api); };
  engine.availableComputeDevices = [](ComputeAPI api) { return available_compute_devices(api); };
  engine.computeDeviceDescription = [](const ComputeDevice& device) {
    return compute_device_description(device);
  };
  return engine;
}

// Delegates to the Engine constructor with the library-backed functions.
QMQuillmarkService::QMQuillmarkService(QObject* parent)
    : QMQuillmarkService(defaultEngine(), parent) {}

QMQuillmarkService::QMQuillmarkService(Engine engine, QObject* parent)
    : QObject(parent), engine_(std::move(engine)) {
  // One thread: tasks from prepare() and requestAvailableArchitectures() run one at a time, in the
  // order they were started.
  worker_.setMaxThreadCount(1);
  worker_.setObjectName("QMQuillmarkService");
}

// Waits for queued and running tasks, so none of them uses engine_ after destruction.
QMQuillmarkService::~QMQuillmarkService() { worker_.waitForDone(); }

void QMQuillmarkService::prepare() {
  // exchange returns the old flag, so only the first call starts the work; later calls return at
  // once, even before it is ready.
  if (preparing_.exchange(true)) return;
  worker_.start([this] {
    try {
      // The first query fills the whole metric cache.
      engine_.metricText(kSystemMetricOS);
      for (ComputeAPI api : engine_.availableComputeAPIs()) engine_.availableComputeDevices(api);
    } catch (const std::exception& e) {
      qWarning("Quillmark: reading the machine's description failed: %s", e.what());
    }
    ready_.store(true);
    // Queued to this object, so ready is delivered on the service's own thread, after ready_ is
    // true.
    QMetaObject::invokeMethod(this, &QMQuillmarkService::ready, Qt::QueuedConnection);
  });
}

// No guard: each call queues a fresh probe, and each one emits availableArchitecturesReady in
// turn.
void QMQuillmarkService::requestAvailableArchitectures() {
  worker_.start([this] {
    const QStringList architectures = availableArchitectures();
    QMetaObject::invokeMethod(
        this, [this, architectures] { emit availableArchitecturesReady(architectures); },
        Qt::QueuedConnection);
  });
}

QString QMQuillmarkService::text(SystemMetricType type) const {
  return qmFromStdString(engine_.metricText(type));
}

uint64_t QMQuillmarkService::integer(SystemMetricType type) const {
  return static_cast<uint64_t>(engine_.metricInteger(type));
}

QString QMQuillmarkService::compiler() const { return text(kSystemMetricCompiler); }
QString QMQuillmarkService::operatingSystem() const { return text(kSystemMetricOS); }
QString QMQuillmarkService::modelID() const { return text(kSystemMetricModelId); }
QString QMQuillmarkService::model() const { return text(kSystemMetricModel); }
QString QMQuillmarkService::motherboard() const { return text(kSystemMetricMotherboard); }
QString QMQuillmarkService::processorID() const { return text(kSystemMetricProcessorId); }
QString QMQuillmarkService::BIOS() const { return text(kSystemMetricBios); }
QString QMQuillmarkService::GPU1() const { return text(kSystemMetricGPU1); }
QString QMQuillmarkService::GPU2() const { return text(kSystemMetricGPU2); }
QString QMQuillmarkService::GPU3() const { return text(kSystemMetricGPU3); }
QString QMQuillmarkService::GPU4() const { return text(kSystemMetricGPU4); }
QString QMQuillmarkService::openCLPlatformVendor() const {
  return text(kSystemMetricOpenCLPlatformVendor);
}
QString QMQuillmarkService::openCLPlatformName() const {
  return text(kSystemMetricOpenCLPlatformName);
}
QString QMQuillmarkService::openCLDeviceVendor() const {
  return text(kSystemMetricOpenCLDeviceVendor);
}
QString QMQuillmarkService::openCLDeviceName() const { return text(kSystemMetricOpenCLDeviceName); }
QString QMQuillmarkService::CUDADeviceName() const { return text(kSystemMetricCUDADeviceName); }
QString QMQuillmarkService::metalDeviceName() const { return text(kSystemMetricMetalDeviceName); }

// E.g. a frequency of 0 gives only the name; otherwise the result is "name @ frequency text".
QString QMQuillmarkService::processor() const {
  // Where the machine does not publish its clock the engine reports 0 Hz; the
  // name alone is then the truthful text.
  if (integer(kSystemMetricProcessorFrequency) == 0) return text(kSystemMetricProcessor);
  return text(kSystemMetricProcessor) + " @ " + text(kSystemMetricProcessorFrequency);
}

// Size and type texts joined by a space; an empty type leaves a trailing space.
QString QMQuillmarkService::memory() const {
  return text(kSystemMetricMemory) + " " + text(kSystemMetricMemoryType);
}

// E.g. a size text of "32 KB" with count 8 gives "32 KB x 8"; a count of 0 or 1 adds nothing.
QString QMQuillmarkService::cacheSummary(SystemMetricType sizeMetric,
                                         SystemMetricType countMetric) const {
  // A cache the processor does not have is reported with size 0: no text, so
  // its row is left out.
  if (integer(sizeMetric) == 0) return QString("");
  QString summary = text(sizeMetric);
  const uint64_t count = integer(countMetric);
  if (count > 1) summary += QString(" x %1").arg(count);
  return summary;
}

QString QMQuillmarkService::L1InstructionCache() const {
  return cacheSummary(kSystemMetricProcessorL1I, kSystemMetricProcessorL1ICount);
}
QString QMQuillmarkService::L1DataCache() const {
  return cacheSummary(kSystemMetricProcessorL1D, kSystemMetricProcessorL1DCount);
}
QString QMQuillmarkService::L2Cache() const {
  return cacheSummary(kSystemMetricProcessorL2, kSystemMetricProcessorL2Count);
}
QString QMQuillmarkService::L3Cache() const {
  return cacheSummary(kSystemMetricProcessorL3, kSystemMetricProcessorL3Count);
}
QString QMQuillmarkService::L4Cache() const {
  return cacheSummary(kSystemMetricProcessorL4, kSystemMetricProcessorL4Count);
}

// Cores are listed only when they outnumber processors, and threads only when they outnumber
// either one. E.g. 1 processor, 4 cores and 4 threads: threads > processors, so the threads are
// listed even though they equal the cores. With 1, 1, 1 only the processor part remains.
QString QMQuillmarkService::processorCounts() const {
  const uint64_t processors = integer(kSystemMetricProcessors);
  const uint64_t cores = integer(kSystemMetricCores);
  const uint64_t threads = integer(kSystemMetricThreads);
  QString counts = QString("%1 %2")
                       .arg(processors)
                       .arg(QMStringBridge::stringForKey(processors < 2 ? "sysinfo_processor"
                                                                        : "sysinfo_processors"));
  if (cores > processors) {
    counts += QString(", %1 %2").arg(cores).arg(QMStringBridge::stringForKey("sysinfo_cores"));
  }
  if (threads > cores || threads > processors) {
    counts += QString(", %1 %2").arg(threads).arg(QMStringBridge::stringForKey("sysinfo_threads"));
  }
  return counts;
}

QString QMQuillmarkService::processorSummary() const {
  return processor() + "\n" + processorCounts();
}

// Both architectures are probed through the backend; the list puts 64-bit first and holds the
// external names, or is empty when neither probe succeeds.
QStringList QMQuillmarkService::availableArchitectures() const {
  const bool has32 = engine_.probeBackend("x86_32");
  const bool has64 = engine_.probeBackend("x86_64");
  QStringList architectures;
  if (has64) architectures << qmFromStdString(quillmark::get_external_architecture("x86_64"));
  if (has32) architectures << qmFromStdString(quillmark::get_external_architecture("x86_32"));
  return architectures;
}

// Pairs the API's display name with its enum value.
QMComputeAPI QMQuillmarkService::defaultComputeAPI() const {
  const ComputeAPI api = engine_.defaultComputeAPI();
  return QMComputeAPI(qmFromStdString(engine_.computeAPIName(api)), api);
}

QList<QMComputeAPI> QMQuillmarkService::availableComputeAPIs() const {
  QList<QMComputeAPI> apis;
  for (ComputeAPI api : engine_.availableComputeAPIs()) {
    apis << QMComputeAPI(qmFromStdString(engine_.computeAPIName(api)), api);
  }
  return apis;
}

QList<QMComputeDevice> QMQuillmarkService::availableComputeDevicesForComputeAPI(
    const QMComputeAPI& api) const {
  QList<QMComputeDevice> devices;
  for (const ComputeDevice& device :
       engine_.availableComputeDevices(static_cast<ComputeAPI>(api.value()))) {
    devices << QMComputeDevice(qmFromStdString(engine_.computeDeviceDescription(device)),
                               device.api, device.device);
  }
  return devices;
}
