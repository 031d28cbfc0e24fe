// QMQuillmarkService: the application's window onto what the engine knows about
// the machine. It turns system metrics into display texts for the device rows,
// lists the architectures whose backend program answers its probe, and lists the
// compute APIs and devices the compute pane offers.
//
// Threads: the engine fills its metric cache and its device lists on first use
// without a lock, and probing a backend starts a process and waits for it, so
// neither may run on the UI thread nor race. prepare() does the first-use work
// once on the service's own worker thread and emits ready(); the text and device
// accessors are for use after that (or from a worker). The architecture probe
// runs on the same worker through requestAvailableArchitectures(), and a backend
// that hangs is killed after the driver's probe time-out, so the window never
// waits on either.
#ifndef INTERFACE_DESKTOP_APP_QUILLMARK_SERVICE_H_
#define INTERFACE_DESKTOP_APP_QUILLMARK_SERVICE_H_

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QThreadPool>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/gadget/system_metric.h"
#include "ferrite/compute_device.h"
#include "interface/desktop/main_window/compute_choice.h"

class QMQuillmarkService : public QObject {
  Q_OBJECT

 public:
  // Everything the service asks of the engine. The default engine calls the
  // metric cache, the compute runtime and the backend driver; tests replace
  // members to describe a machine of their making.
  struct Engine {
    std::function<std::string(gadget::SystemMetricType)> metricText;
    std::function<int64_t(gadget::SystemMetricType)> metricInteger;
    // True when the backend program of the internal architecture name answers.
    std::function<bool(const std::string&)> probeBackend;
    std::function<ComputeAPI()> defaultComputeAPI;
    std::function<std::vector<ComputeAPI>()> availableComputeAPIs;
    // Throws std::out_of_range for a number outside the known APIs.
    std::function<std::string(ComputeAPI)> computeAPIName;
    std::function<std::vector<ComputeDevice>(ComputeAPI)> availableComputeDevices;
    std::function<std::string(const ComputeDevice&)> computeDeviceDescription;
  };
  static Engine defaultEngine();

  explicit QMQuillmarkService(QObject* parent = nullptr);
  QMQuillmarkService(Engine engine, QObject* parent = nullptr);
  // Waits for work already started on the worker (at most a probe time-out).
  ~QMQuillmarkService() override;

  // Fills the engine's metric cache and device lists on the worker thread, once;
  // emits ready() on this object's thread when done (also when the engine
  // failed: the texts are then empty). Later calls do nothing.
  void prepare();
  bool isReady() const { return ready_.load(); }

  // Probes the backends on the worker thread and emits
  // availableArchitecturesReady() with the result on this object's thread.
  void requestAvailableArchitectures();

  // Metric texts; "" for a metric without a value.
  QString compiler() const;
  QString operatingSystem() const;
  QString modelID() const;
  QString model() const;
  QString motherboard() const;
  QString processorID() const;
  QString BIOS() const;
  QString GPU1() const;
  QString GPU2() const;
  QString GPU3() const;
  QString GPU4() const;
  QString openCLPlatformVendor() const;
  QString openCLPlatformName() const;
  QString openCLDeviceVendor() const;
  QString openCLDeviceName() const;
  QString CUDADeviceName() const;
  QString metalDeviceName() const;

  // "<processor name> @ <frequency>", or the name alone when the frequency is
  // unknown (0).
  QString processor() const;
  // "<memory size> <memory type>".
  QString memory() const;
  // The size metric's text, then " x <count>" when the count metric exceeds 1;
  // "" for a cache of size 0 (one the processor does not have).
  QString cacheSummary(gadget::SystemMetricType sizeMetric,
                       gadget::SystemMetricType countMetric) const;
  QString L1InstructionCache() const;
  QString L1DataCache() const;
  QString L2Cache() const;
  QString L3Cache() const;
  QString L4Cache() const;
  // "1 Processor, 4 Cores, 8 Threads": the processor part always, the cores part
  // when cores exceed processors, the threads part when threads exceed cores or
  // processors.
  QString processorCounts() const;
  // processor() and processorCounts() on two lines.
  QString processorSummary() const;

  // The display names of the architectures whose backend answers its probe, the
  // 64-bit one first. Blocks until both probes have ended: call it off the UI
  // thread (requestAvailableArchitectures() does).
  QStringList availableArchitectures() const;

  QMComputeAPI defaultComputeAPI() const;
  // In the engine's order.
  QList<QMComputeAPI> availableComputeAPIs() const;
  QList<QMComputeDevice> availableComputeDevicesForComputeAPI(const QMComputeAPI& api) const;

 signals:
  void ready();
  void availableArchitecturesReady(const QStringList& architectures);

 private:
  QString text(gadget::SystemMetricType type) const;
  uint64_t integer(gadget::SystemMetricType type) const;

  Engine engine_;
  QThreadPool worker_;  // one thread: engine first-use work never runs twice at once
  std::atomic<bool> preparing_{false};
  std::atomic<bool> ready_{false};
};

#endif  // INTERFACE_DESKTOP_APP_QUILLMARK_SERVICE_H_
