// Tests of the engine information service and the service registry: composed
// texts over a machine described by the test, the architecture probe against
// the real backend beside the tests and off the UI thread, the compute choices,
// and the one-time preparation on the worker thread.
#include "interface/desktop/app/quillmark_service.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <map>
#include <mutex>
#include <set>

#include "interface/desktop/app/service_registry.h"

namespace {

using namespace gadget;

// A machine of the test's making: texts and integers by metric number.
struct FakeMachine {
  // A metric missing from these maps gives an empty string or 0, which is how the tests model a
  // metric the machine does not publish.
  std::map<SystemMetricType, std::string> texts;
  std::map<SystemMetricType, int64_t> integers;

  QMQuillmarkService::Engine engine() const {
    QMQuillmarkService::Engine engine = QMQuillmarkService::defaultEngine();
    // The maps are copied into the lambdas, so the engine stays usable after the FakeMachine that
    // made it is gone, as countsOf relies on.
    engine.metricText = [texts = texts](SystemMetricType type) {
      auto it = texts.find(type);
      return it == texts.end() ? std::string() : it->second;
    };
    engine.metricInteger = [integers = integers](SystemMetricType type) {
      auto it = integers.find(type);
      return it == integers.end() ? int64_t{0} : it->second;
    };
    return engine;
  }
};

// Builds a service over only the three counts and returns its composed text.
QString countsOf(int64_t processors, int64_t cores, int64_t threads) {
  FakeMachine machine;
  machine.integers = {{kSystemMetricProcessors, processors},
                      {kSystemMetricCores, cores},
                      {kSystemMetricThreads, threads}};
  return QMQuillmarkService(machine.engine()).processorCounts();
}

TEST(QuillmarkServiceTest, ProcessorCountsNameOnlyWhatExceedsTheRest) {
  // The words come from the archive's string table.
  EXPECT_EQ(countsOf(1, 1, 2), QString("1 Processor, 2 Threads"));
  EXPECT_EQ(countsOf(2, 2, 2), QString("2 Processors"));
  // Cores and threads are each compared with the processor count, not with each other: (1,4,4)
  // lists 4 Threads although it equals 4 Cores, while (2,2,2) lists neither.
  EXPECT_EQ(countsOf(1, 4, 8), QString("1 Processor, 4 Cores, 8 Threads"));
  EXPECT_EQ(countsOf(1, 1, 1), QString("1 Processor"));
  EXPECT_EQ(countsOf(1, 4, 4), QString("1 Processor, 4 Cores, 4 Threads"));
  // Zero keeps the singular word, so the plural is used only above one.
  EXPECT_EQ(countsOf(0, 0, 0), QString("0 Processor"));
}

TEST(QuillmarkServiceTest, ComposedTextsOfAKnownMachine) {
  FakeMachine machine;
  machine.texts = {{kSystemMetricProcessor, "Example CPU 9000"},
                   {kSystemMetricProcessorFrequency, "3.20 GHz"},
                   {kSystemMetricMemory, "16.0 GB"},
                   {kSystemMetricMemoryType, "3200 MHz DDR4"},
                   {kSystemMetricProcessorL1D, "48.0 KB"},
                   {kSystemMetricProcessorL2, "1.25 MB"},
                   {kSystemMetricProcessorL3, "24.0 MB"},
                   {kSystemMetricOS, "Debian GNU/Linux 12 (bookworm)"}};
  // The nonzero frequency and cache sizes let their text forms show; the cache counts decide
  // whether " x N" is appended.
  machine.integers = {{kSystemMetricProcessorFrequency, 3200000000},
                      {kSystemMetricProcessorL1D, 48 << 10},
                      {kSystemMetricProcessorL2, 1280 << 10},
                      {kSystemMetricProcessorL3, 24 << 20},
                      {kSystemMetricProcessorL1DCount, 8},
                      {kSystemMetricProcessorL2Count, 1},
                      {kSystemMetricProcessorL3Count, 0},
                      {kSystemMetricProcessors, 1},
                      {kSystemMetricCores, 8},
                      {kSystemMetricThreads, 16}};
  QMQuillmarkService service(machine.engine());
  // The processor name and frequency are joined with " @ ", and memory size and type with a space,
  // which is why an empty machine gives " " below.
  EXPECT_EQ(service.processor(), QString("Example CPU 9000 @ 3.20 GHz"));
  EXPECT_EQ(service.memory(), QString("16.0 GB 3200 MHz DDR4"));
  EXPECT_EQ(service.L1DataCache(), QString("48.0 KB x 8"));
  EXPECT_EQ(service.L2Cache(), QString("1.25 MB"));  // a count of 1 adds nothing
  EXPECT_EQ(service.L3Cache(), QString("24.0 MB"));  // nor does 0
  EXPECT_EQ(service.L4Cache(), QString(""));
  EXPECT_EQ(service.operatingSystem(), QString("Debian GNU/Linux 12 (bookworm)"));
  // The summary is the processor line, a newline, then the same counts text as processorCounts.
  EXPECT_EQ(service.processorSummary(),
            QString("Example CPU 9000 @ 3.20 GHz\n1 Processor, 8 Cores, 16 Threads"));
}

TEST(QuillmarkServiceTest, MetricsWithoutValuesGiveEmptyParts) {
  QMQuillmarkService service(FakeMachine().engine());
  EXPECT_EQ(service.model(), QString(""));
  EXPECT_EQ(service.BIOS(), QString(""));
  EXPECT_EQ(service.processor(), QString(""));
  // Both memory parts are empty, but the joining space stays.
  EXPECT_EQ(service.memory(), QString(" "));
  EXPECT_EQ(service.L1DataCache(), QString(""));
}

TEST(QuillmarkServiceTest, UnknownClockAndMissingCachesAreNotShownAsZero) {
  // What the engine reports on a machine that publishes no clock and has no L4
  // cache: integer metrics of 0, formatted in their units.
  FakeMachine machine;
  machine.texts = {{kSystemMetricProcessor, "Example CPU"},
                   {kSystemMetricProcessorFrequency, "0.00 Hz"},
                   {kSystemMetricProcessorL4, "0.00 B"}};
  // The integer frequency is absent and so 0, and the L4 size is 0 as well; the zero texts from
  // the engine must not show up as "@ 0.00 Hz" or "0.00 B".
  machine.integers = {{kSystemMetricProcessorL4Count, 0}};
  QMQuillmarkService service(machine.engine());
  EXPECT_EQ(service.processor(), QString("Example CPU"));
  EXPECT_EQ(service.L4Cache(), QString(""));
}

// An engine whose probe answers true only for names in working; the set is copied into the lambda.
QMQuillmarkService::Engine probing(std::set<std::string> working) {
  QMQuillmarkService::Engine engine = FakeMachine().engine();
  engine.probeBackend = [working](const std::string& architecture) {
    return working.count(architecture) != 0;
  };
  return engine;
}

TEST(QuillmarkServiceTest, ArchitecturesListThe64BitOneFirst) {
  EXPECT_EQ(QMQuillmarkService(probing({})).availableArchitectures(), QStringList());
  EXPECT_EQ(QMQuillmarkService(probing({"x86_64"})).availableArchitectures(),
            QStringList({"x86 (64-bit)"}));
  EXPECT_EQ(QMQuillmarkService(probing({"x86_32"})).availableArchitectures(),
            QStringList({"x86 (32-bit)"}));
  // std::set yields "x86_32" before "x86_64", yet the result puts 64-bit first, so the order comes
  // from the service, not from the probe.
  EXPECT_EQ(QMQuillmarkService(probing({"x86_32", "x86_64"})).availableArchitectures(),
            QStringList({"x86 (64-bit)", "x86 (32-bit)"}));
}

TEST(QuillmarkServiceTest, RealBackendBesideTheProgramIsTheOnlyArchitecture) {
  // Only quillmark_x86_64 is built; its real probe answers.
  QMQuillmarkService service;
  QSignalSpy answered(&service, &QMQuillmarkService::availableArchitecturesReady);
  // The request returns at once; the answer arrives only through the signal, waited for up to 15
  // s.
  service.requestAvailableArchitectures();
  ASSERT_TRUE(answered.wait(15000));
  EXPECT_EQ(answered.at(0).at(0).toStringList(), QStringList({"x86 (64-bit)"}));
}

TEST(QuillmarkServiceTest, ProbesRunOffTheUiThreadWhileTheWindowKeepsGoing) {
  std::atomic<bool> release{false};
  std::atomic<QThread*> probeThread{nullptr};
  QMQuillmarkService::Engine engine = FakeMachine().engine();
  // The probe spins until release is set; meanwhile the timer must tick five times within 2 s on
  // this thread, which shows the request did not block it.
  engine.probeBackend = [&](const std::string& architecture) {
    probeThread = QThread::currentThread();
    // A backend that takes its time: the UI thread must not wait for it.
    while (!release.load()) QThread::msleep(2);
    return architecture == "x86_64";
  };
  QMQuillmarkService service(engine);
  QSignalSpy answered(&service, &QMQuillmarkService::availableArchitecturesReady);
  service.requestAvailableArchitectures();

  int uiTicks = 0;
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout, [&uiTicks] { ++uiTicks; });
  ticker.start(5);
  EXPECT_TRUE(QTest::qWaitFor([&uiTicks] { return uiTicks >= 5; }, 2000));
  // No answer may arrive while the probe is still held.
  EXPECT_EQ(answered.count(), 0);
  release = true;
  ASSERT_TRUE(answered.wait(5000));
  EXPECT_NE(probeThread.load(), QThread::currentThread());
  EXPECT_EQ(answered.at(0).at(0).toStringList(), QStringList({"x86 (64-bit)"}));
}

// prepare() is called twice; the second call must not start another fill, so ready fires once,
// metricText runs once, and never on the test's thread.
TEST(QuillmarkServiceTest, PreparesOnceOnTheWorkerAndSaysSo) {
  std::mutex mutex;
  std::set<QThread*> fillThreads;
  int fills = 0;
  QMQuillmarkService::Engine engine = FakeMachine().engine();
  // metricText runs on the worker, so the thread set and count are kept under the mutex that the
  // checks below also take.
  engine.metricText = [&](SystemMetricType) {
    std::lock_guard<std::mutex> lock(mutex);
    fillThreads.insert(QThread::currentThread());
    ++fills;
    return std::string("x");
  };
  engine.availableComputeAPIs = [] { return std::vector<ComputeAPI>{kComputeAPIOpenCL}; };
  engine.availableComputeDevices = [](ComputeAPI) { return std::vector<ComputeDevice>(); };
  QMQuillmarkService service(engine);
  QSignalSpy ready(&service, &QMQuillmarkService::ready);
  EXPECT_FALSE(service.isReady());
  service.prepare();
  service.prepare();
  ASSERT_TRUE(ready.wait(5000));
  // The short wait gives a second ready signal, if any, time to arrive before counting.
  QTest::qWait(20);
  EXPECT_EQ(ready.count(), 1);
  EXPECT_TRUE(service.isReady());
  std::lock_guard<std::mutex> lock(mutex);
  EXPECT_EQ(fills, 1);
  EXPECT_EQ(fillThreads.count(QThread::currentThread()), 0u);
}

TEST(QuillmarkServiceTest, PreparationThatFailsStillEndsReady) {
  QMQuillmarkService::Engine engine = FakeMachine().engine();
  // A metricText that throws stands for a machine that cannot be read; preparation must still end
  // with ready emitted and isReady true, so waiters are not left hanging.
  engine.metricText = [](SystemMetricType) -> std::string {
    throw std::runtime_error("no system");
  };
  QMQuillmarkService service(engine);
  QSignalSpy ready(&service, &QMQuillmarkService::ready);
  service.prepare();
  ASSERT_TRUE(ready.wait(5000));
  EXPECT_TRUE(service.isReady());
}

TEST(QuillmarkServiceTest, ComputeChoicesCarryTitlesAndNoPlatform) {
  QMQuillmarkService::Engine engine = FakeMachine().engine();
  engine.availableComputeAPIs = [] {
    return std::vector<ComputeAPI>{kComputeAPICUDA, kComputeAPIOpenCL};
  };
  engine.availableComputeDevices = [](ComputeAPI api) {
    if (api != kComputeAPIOpenCL) return std::vector<ComputeDevice>();
    // Devices are given as {api, platform, device}; both sit on platform 2 and differ only in
    // their device number.
    return std::vector<ComputeDevice>{{kComputeAPIOpenCL, 2, 0}, {kComputeAPIOpenCL, 2, 1}};
  };
  engine.computeDeviceDescription = [](const ComputeDevice& device) {
    return "Device " + std::to_string(device.device);
  };
  QMQuillmarkService service(engine);

  // The default is built apart from the list; equality and qHash go by value, so indexOf finds it
  // at 1, and the description shows OpenCL's value of 3.
  const QMComputeAPI byDefault = service.defaultComputeAPI();
  const QList<QMComputeAPI> apis = service.availableComputeAPIs();
  ASSERT_EQ(apis.size(), 2);
  EXPECT_EQ(apis[0].title(), QString("CUDA"));
  EXPECT_EQ(apis[1].title(), QString("OpenCL"));
  // Made separately, yet the default finds its entry among the choices.
  EXPECT_EQ(byDefault, apis[1]);
  EXPECT_EQ(qHash(byDefault), qHash(apis[1]));
  EXPECT_NE(byDefault, apis[0]);
  EXPECT_EQ(apis.indexOf(byDefault), 1);
  EXPECT_EQ(byDefault.description(), QString("title:'OpenCL', value:3"));

  const QList<QMComputeDevice> devices = service.availableComputeDevicesForComputeAPI(apis[1]);
  ASSERT_EQ(devices.size(), 2);
  EXPECT_EQ(devices[1].title(), QString("Device 1"));
  EXPECT_EQ(devices[1].api(), 3);
  EXPECT_EQ(devices[1].device(), 1);
  EXPECT_EQ(devices[1].platform(), 0);  // the engine's platform 2 is not carried
  // The engine gives CUDA no devices, so its list is empty rather than borrowing OpenCL's.
  EXPECT_TRUE(service.availableComputeDevicesForComputeAPI(apis[0]).isEmpty());
}

TEST(QuillmarkServiceTest, ThisMachineOffersTheDefaultApiWithItsDevices) {
  // The tests admit the processor's OpenCL device (QUILLMARK_OPENCL_DEVICE_TYPES=all).
  if (qEnvironmentVariable("QUILLMARK_OPENCL_DEVICE_TYPES") != "all") {
    // Without that setting the processor's OpenCL device is not offered, and the device list below
    // could be empty.
    GTEST_SKIP() << "only GPU devices are eligible";
  }
  QMQuillmarkService service;
  QSignalSpy ready(&service, &QMQuillmarkService::ready);
  service.prepare();
  ASSERT_TRUE(ready.wait(30000));
  const QList<QMComputeAPI> apis = service.availableComputeAPIs();
  ASSERT_TRUE(apis.contains(service.defaultComputeAPI()));
  const QList<QMComputeDevice> devices =
      service.availableComputeDevicesForComputeAPI(service.defaultComputeAPI());
  ASSERT_FALSE(devices.isEmpty());
  EXPECT_FALSE(devices[0].title().isEmpty());
}

TEST(ServiceRegistryTest, KeepsItsServiceUntilDropped) {
  QMServiceRegistry registry;
  QMQuillmarkService* first = registry.quillmarkService();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(registry.quillmarkService(), first);
  // Dropping the service does not leave a null: the next call hands back a service again.
  registry.setQuillmarkService(nullptr);
  EXPECT_NE(registry.quillmarkService(), nullptr);
  auto replacement = std::make_unique<QMQuillmarkService>(FakeMachine().engine());
  QMQuillmarkService* mine = replacement.get();
  // Ownership moves into the registry, which then returns that very object, so mine stays valid
  // while the registry keeps it.
  registry.setQuillmarkService(std::move(replacement));
  EXPECT_EQ(registry.quillmarkService(), mine);
}

}  // namespace
