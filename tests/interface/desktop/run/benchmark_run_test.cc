// Tests of running benchmarks from the main window: the CPU pane's
// architectures and the compute pane's APIs and devices (Run only with a
// choice), the run request through the main view (one sheet however often Run
// is pressed, the close button away while it is up), a short real CPU run that
// hands its document to the result seam, a cancel mid-run that leaves no
// backend behind, closing or quitting during a run that asks and stops it only
// when the user agrees, and a crashing backend reported to the user.
#include <errno.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QTest>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "driver/fake_backend_location.h"
#include "interface/desktop/app/quillmark_service.h"
#include "interface/desktop/app/service_registry.h"
#include "interface/desktop/backend_children.h"
#include "interface/desktop/look/window_chrome.h"
#include "interface/desktop/main_window/compute_benchmark_content_view_controller.h"
#include "interface/desktop/main_window/cpu_benchmark_content_view_controller.h"
#include "interface/desktop/main_window/device_content_view_controller.h"
#include "interface/desktop/main_window/main_view_controller.h"
#include "interface/desktop/main_window/main_window_controller.h"
#include "interface/desktop/run/benchmark_operation_progress_view_controller.h"
#include "interface/desktop/run/benchmark_runner_service.h"
#include "interface/desktop/run/progress_indicator.h"
#include "interface/desktop/run/run_operation.h"
#include "quillmark/document/document.h"

namespace {

using namespace gadget;
using quillmark::BackendDriver;
using quillmark::BenchmarkDocument;

bool noChildProcess() { return test_support::backendChildCount() == 0; }

// A machine of the test's making: a processor, backends that answer as told,
// and compute APIs with devices as listed.
struct FakeMachine {
  std::set<std::string> backends = {"x86_64"};
  std::map<ComputeAPI, std::vector<std::string>> devices;
  ComputeAPI defaultAPI = kComputeAPIOpenCL;
  bool realProbe = false;

  QMQuillmarkService::Engine engine() const {
    QMQuillmarkService::Engine engine = QMQuillmarkService::defaultEngine();
    engine.metricText = [](SystemMetricType type) {
      return type == kSystemMetricProcessor ? std::string("Example CPU") : std::string();
    };
    engine.metricInteger = [](SystemMetricType) { return int64_t{0}; };
    if (!realProbe) {
      engine.probeBackend = [backends = backends](const std::string& architecture) {
        return backends.count(architecture) != 0;
      };
    }
    engine.defaultComputeAPI = [api = defaultAPI] { return api; };
    engine.availableComputeAPIs = [devices = devices] {
      std::vector<ComputeAPI> apis;
      for (const auto& entry : devices) apis.push_back(entry.first);
      return apis;
    };
    engine.computeAPIName = [](ComputeAPI api) {
      return api == kComputeAPIOpenCL ? std::string("OpenCL") : std::string("CUDA");
    };
    engine.availableComputeDevices = [devices = devices](ComputeAPI api) {
      std::vector<ComputeDevice> list;
      auto it = devices.find(api);
      if (it == devices.end()) return list;
      for (size_t i = 0; i < it->second.size(); ++i) {
        list.push_back({api, 0, static_cast<int32_t>(i)});
      }
      return list;
    };
    engine.computeDeviceDescription = [devices = devices](const ComputeDevice& device) {
      return devices.at(static_cast<ComputeAPI>(device.api)).at(device.device);
    };
    return engine;
  }
};

// The last operation a pane handed on.
struct Requests {
  std::vector<std::shared_ptr<QMBenchmarkOperation>> operations;
  template <typename Pane>
  void listen(Pane* pane) {
    QObject::connect(
        pane, &Pane::runBenchmarkOperation,
        [this](std::shared_ptr<QMBenchmarkOperation> op) { operations.push_back(op); });
  }
};

TEST(CPUBenchmarkPaneTest, ArchitecturesDecideTheChoiceAndWhetherRunWorks) {
  struct Case {
    std::set<std::string> backends;
    QString selected;
    bool runEnabled;
  } cases[] = {
      {{"x86_64", "x86_32"}, "x86 (64-bit)", true},
      {{"x86_32"}, "x86 (32-bit)", true},
      {{}, "", false},
  };
  for (const Case& c : cases) {
    FakeMachine machine;
    machine.backends = c.backends;
    QMQuillmarkService service(machine.engine());
    QMCPUBenchmarkContentViewController pane(&service);
    EXPECT_FALSE(pane.runButton()->isEnabled());  // until the probe answers
    Requests requests;
    requests.listen(&pane);
    QTRY_VERIFY_WITH_TIMEOUT(pane.hasArchitectures(), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(pane.yourDeviceStackView()->rowCount(), 1, 5000);
    EXPECT_EQ(pane.yourDeviceStackView()->rowAt(0)->titleLabel()->text(), QString("Processor"));
    EXPECT_EQ(pane.selectedArchitecture(), c.selected);
    EXPECT_EQ(pane.runButton()->isEnabled(), c.runEnabled);
    EXPECT_EQ(pane.benchmarkMessageLabel()->text().isEmpty(), c.runEnabled);
    pane.handleRunPressed();  // also when disabled: no operation without an architecture
    ASSERT_EQ(requests.operations.size(), c.runEnabled ? 1u : 0u);
    if (c.runEnabled) {
      auto* cpu = dynamic_cast<QMCPUBenchmarkOperation*>(requests.operations[0].get());
      ASSERT_NE(cpu, nullptr);
      EXPECT_EQ(cpu->architecture(), c.selected);
    }
  }
}

TEST(ComputeBenchmarkPaneTest, DevicesFollowTheApiAndRunSendsTheChosenOne) {
  FakeMachine machine;
  machine.devices = {{kComputeAPIOpenCL, {"pocl-cpu", "second"}}, {kComputeAPICUDA, {"fake-gpu"}}};
  QMQuillmarkService service(machine.engine());
  QMComputeBenchmarkContentViewController pane(&service);
  Requests requests;
  requests.listen(&pane);
  QTRY_VERIFY_WITH_TIMEOUT(pane.isLoaded(), 5000);
  ASSERT_TRUE(pane.selectedComputeAPI().has_value());
  EXPECT_EQ(pane.selectedComputeAPI()->value(), kComputeAPIOpenCL);
  EXPECT_EQ(pane.computeAPIOptions()->currentText(), QString("OpenCL"));
  EXPECT_EQ(pane.computeDeviceOptions()->count(), 2);
  EXPECT_TRUE(pane.runComputeButton()->isEnabled());

  pane.computeDeviceOptions()->setCurrentIndex(1);
  pane.handleRunPressed();
  // Another API and back: the first device again, not the one chosen before.
  const int cuda = pane.computeAPIOptions()->findText("CUDA");
  const int openCL = pane.computeAPIOptions()->findText("OpenCL");
  pane.computeAPIOptions()->setCurrentIndex(cuda);
  emit pane.computeAPIOptions()->activated(cuda);
  EXPECT_EQ(pane.computeDeviceOptions()->currentText(), QString("fake-gpu"));
  pane.handleRunPressed();
  pane.computeAPIOptions()->setCurrentIndex(openCL);
  emit pane.computeAPIOptions()->activated(openCL);
  EXPECT_EQ(pane.computeDeviceOptions()->currentIndex(), 0);

  ASSERT_EQ(requests.operations.size(), 2u);
  struct Expected {
    int64_t api;
    int64_t device;
  } expected[] = {{kComputeAPIOpenCL, 1}, {kComputeAPICUDA, 0}};
  for (size_t i = 0; i < 2; ++i) {
    auto* op = dynamic_cast<QMComputeBenchmarkOperation*>(requests.operations[i].get());
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->APIID(), expected[i].api) << i;
    EXPECT_EQ(op->deviceID(), expected[i].device) << i;
  }
}

TEST(ComputeBenchmarkPaneTest, WithoutADeviceRunIsDisabledAndSendsNothing) {
  struct Case {
    const char* name;
    std::map<ComputeAPI, std::vector<std::string>> devices;
    QString message;
  } cases[] = {
      {"no API", {}, "No compatible compute devices found"},
      // OpenCL, the default, is not among the APIs: still chosen, with no devices.
      {"default API missing", {{kComputeAPICUDA, {"fake-gpu"}}}, ""},
      {"API without devices", {{kComputeAPIOpenCL, {}}}, ""},
  };
  for (const Case& c : cases) {
    FakeMachine machine;
    machine.devices = c.devices;
    QMQuillmarkService service(machine.engine());
    QMComputeBenchmarkContentViewController pane(&service);
    Requests requests;
    requests.listen(&pane);
    QTRY_VERIFY_WITH_TIMEOUT(pane.isLoaded(), 5000);
    EXPECT_EQ(pane.selectedComputeAPI()->value(), kComputeAPIOpenCL) << c.name;
    EXPECT_EQ(pane.computeDeviceOptions()->count(), 0) << c.name;
    EXPECT_FALSE(pane.runComputeButton()->isEnabled()) << c.name;
    if (!c.message.isEmpty()) {
      EXPECT_EQ(pane.benchmarkMessageLabel()->text(), c.message);
    }
    pane.handleRunPressed();
    EXPECT_TRUE(requests.operations.empty()) << c.name;
  }
}

// The "Your Device" heading and its rows as "title: value" lines, or
// "hidden" when the heading is not shown.
QStringList yourDeviceOf(const QMComputeBenchmarkContentViewController& pane) {
  if (pane.yourDeviceLabel()->isHidden()) return {"hidden"};
  QStringList lines;
  const QMDeviceInfoStackView& rows = *pane.yourDeviceStackView();
  if (rows.isHidden()) lines << "rows hidden";
  for (int i = 0; i < rows.rowCount(); ++i) {
    lines << rows.rowAt(i)->titleLabel()->text() + ": " + rows.rowAt(i)->valueLabel()->text();
  }
  return lines;
}

TEST(ComputeBenchmarkPaneTest, YourDeviceShowsTheChosenDeviceWithoutAnAdapterOrNothing) {
  FakeMachine adapterless;
  adapterless.devices = {{kComputeAPIOpenCL, {"pocl-cpu", "second"}},
                         {kComputeAPICUDA, {"fake-gpu"}}};
  QMQuillmarkService service(adapterless.engine());
  QMComputeBenchmarkContentViewController pane(&service);
  QTRY_VERIFY_WITH_TIMEOUT(pane.isLoaded(), 5000);
  EXPECT_EQ(yourDeviceOf(pane), QStringList({"Compute API: OpenCL", "Compute Device: pocl-cpu"}));
  // The rows follow the choice of device and of API.
  pane.computeDeviceOptions()->setCurrentIndex(1);
  EXPECT_EQ(yourDeviceOf(pane), QStringList({"Compute API: OpenCL", "Compute Device: second"}));
  const int cuda = pane.computeAPIOptions()->findText("CUDA");
  pane.computeAPIOptions()->setCurrentIndex(cuda);
  emit pane.computeAPIOptions()->activated(cuda);
  EXPECT_EQ(yourDeviceOf(pane), QStringList({"Compute API: CUDA", "Compute Device: fake-gpu"}));

  // No device at all: no heading over nothing.
  FakeMachine bare;
  QMQuillmarkService bareService(bare.engine());
  QMComputeBenchmarkContentViewController barePane(&bareService);
  QTRY_VERIFY_WITH_TIMEOUT(barePane.isLoaded(), 5000);
  EXPECT_EQ(yourDeviceOf(barePane), QStringList({"hidden"}));

  // A machine with an adapter keeps its own facts.
  FakeMachine withAdapter = adapterless;
  QMQuillmarkService::Engine engine = withAdapter.engine();
  engine.metricText = [](SystemMetricType type) {
    return type == kSystemMetricGPU1 ? std::string("Example GPU") : std::string();
  };
  QMQuillmarkService adapterService(engine);
  QMComputeBenchmarkContentViewController adapterPane(&adapterService);
  QTRY_VERIFY_WITH_TIMEOUT(adapterPane.isLoaded(), 5000);
  EXPECT_EQ(yourDeviceOf(adapterPane), QStringList({"GPU 1: Example GPU"}));
}

TEST(ComputeBenchmarkPaneTest, OffersTheOpenCLDevicesOfThisMachine) {
  if (qgetenv("QUILLMARK_OPENCL_DEVICE_TYPES") != "all") {
    GTEST_SKIP() << "processor OpenCL devices are offered with QUILLMARK_OPENCL_DEVICE_TYPES=all";
  }
  QMQuillmarkService service;
  QMComputeBenchmarkContentViewController pane(&service);
  QTRY_VERIFY_WITH_TIMEOUT(pane.isLoaded(), 30000);
  EXPECT_EQ(pane.selectedComputeAPI()->value(), kComputeAPIOpenCL);
  EXPECT_GE(pane.computeDeviceOptions()->count(), 1);
  EXPECT_TRUE(pane.runComputeButton()->isEnabled());
}

// --- Runs from the main window ------------------------------------------------------

// One workload, one iteration, no pause between workloads.
const std::vector<std::string> kShortRun = {"--workload", "202",          "--workload-gap",
                                            "0",          "--iterations", "1"};

class MainWindowRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FakeMachine machine;
    machine.realProbe = true;
    registry_.setQuillmarkService(std::make_unique<QMQuillmarkService>(machine.engine()));
    controller_ = std::make_unique<QMMainWindowController>(&registry_);
    controller_->showWindow();
    view_ = controller_->mainViewController();
    view_->setAlertHandler([this](const QString& text) { alerts_ << text; });
    // Closing during a run asks; these tests keep the run.
    view_->setQuestionHandler([this](const QString& text) {
      questions_ << text;
      return false;
    });
    QObject::connect(view_, &QMMainViewController::benchmarkDocumentReady,
                     [this](QMBenchmarkDocumentRef document) { documents_.push_back(document); });
  }

  void TearDown() override {
    controller_.reset();
    // A run whose sheet has gone may still be reaping its backend on the queue.
    EXPECT_TRUE(registry_.benchmarkRunnerService()->waitForDone(10000));
    // A backend the driver killed can take a moment to be reaped; one that is
    // still there after that was left behind.
    QTRY_VERIFY_WITH_TIMEOUT(noChildProcess(), 10000);
  }

  QMQuillmarkWindow* window() const { return controller_->window(); }

  QMServiceRegistry registry_;
  std::unique_ptr<QMMainWindowController> controller_;
  QMMainViewController* view_ = nullptr;
  QStringList alerts_;
  QStringList questions_;
  std::vector<QMBenchmarkDocumentRef> documents_;
};

TEST_F(MainWindowRunTest, ShortCpuRunHandsItsDocumentToTheResultSide) {
  view_->setRunPreparation(
      [](QMBenchmarkOperation& op) { op.setExtraBackendArguments(kShortRun); });
  QMCPUBenchmarkContentViewController* pane = view_->cpuContentViewController();
  QTRY_VERIFY_WITH_TIMEOUT(pane->runButton()->isEnabled(), 10000);
  EXPECT_EQ(pane->selectedArchitecture(), QString("x86 (64-bit)"));

  // Two quick presses: one sheet, one run.
  QTest::mouseClick(pane->runButton(), Qt::LeftButton);
  QPointer<QMBenchmarkOperationProgressViewController> sheet = view_->progressViewController();
  ASSERT_NE(sheet, nullptr);
  QTest::mouseClick(pane->runButton(), Qt::LeftButton);
  EXPECT_EQ(view_->progressViewController(), sheet);
  EXPECT_EQ(registry_.benchmarkRunnerService()->operationCount(), 1);
  EXPECT_EQ(sheet->titleTextField()->text(), QString("CPU Benchmark"));

  // No closing the window under the run without asking; the answer here is no.
  EXPECT_FALSE(window()->isClosable());
  EXPECT_FALSE(window()->close());
  EXPECT_TRUE(window()->isVisible());
  QTRY_COMPARE_WITH_TIMEOUT(questions_.size(), 1, 5000);

  QTRY_VERIFY_WITH_TIMEOUT(!documents_.empty(), 120000);
  QTRY_VERIFY_WITH_TIMEOUT(sheet.isNull(), 5000);
  ASSERT_EQ(documents_.size(), 1u);
  ASSERT_NE(documents_[0], nullptr);
  EXPECT_EQ(documents_[0]->document_type(), quillmark::kDocumentTypeCPUBenchmark);
  EXPECT_TRUE(documents_[0]->genuine());
  EXPECT_TRUE(alerts_.isEmpty());
  EXPECT_TRUE(window()->isClosable());
  EXPECT_EQ(view_->progressViewController(), nullptr);
  EXPECT_TRUE(registry_.benchmarkRunnerService()->waitForDone(5000));
}

TEST_F(MainWindowRunTest, CancelMidRunLeavesNoBackendAndNoDocument) {
  std::vector<std::string> longer = kShortRun;
  longer.back() = "5";  // five iterations, so the cancel lands during the run
  view_->setRunPreparation(
      [longer](QMBenchmarkOperation& op) { op.setExtraBackendArguments(longer); });
  QMCPUBenchmarkContentViewController* pane = view_->cpuContentViewController();
  QTRY_VERIFY_WITH_TIMEOUT(pane->runButton()->isEnabled(), 10000);
  QTest::mouseClick(pane->runButton(), Qt::LeftButton);
  QPointer<QMBenchmarkOperationProgressViewController> sheet = view_->progressViewController();
  ASSERT_NE(sheet, nullptr);
  // Wait for the first workload's progress, then cancel.
  QTRY_VERIFY_WITH_TIMEOUT(sheet->currentWorkloadLabel()->text() != "-" &&
                               !sheet->currentWorkloadLabel()->text().isEmpty(),
                           60000);
  QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
  EXPECT_TRUE(sheet->progressIndicator()->isIndeterminate());
  QTRY_VERIFY_WITH_TIMEOUT(sheet.isNull(), 30000);
  EXPECT_TRUE(registry_.benchmarkRunnerService()->waitForDone(10000));
  EXPECT_TRUE(documents_.empty());
  EXPECT_TRUE(alerts_.isEmpty());  // a cancel is no failure
  EXPECT_TRUE(window()->isClosable());
}

// A CPU run of the driver tests' stand-in backend in a mode that fails.
class FailingBackendOperation : public QMBenchmarkOperation {
 public:
  explicit FailingBackendOperation(const std::string& mode) {
    setExtraBackendArguments({"--fake", mode});
  }
  QString className() const override { return "FailingBackendOperation"; }

 protected:
  BenchmarkDocument* run(BackendDriver& driver) override {
    driver.set_stop_grace(1.0);
    return driver.run_cpu_benchmark("fake", nullptr);
  }
};

// A backend that reports progress and then ignores its cancel: the driver
// stops it after its grace period.
class StubbornBackendOperation : public FailingBackendOperation {
 public:
  StubbornBackendOperation() : FailingBackendOperation("ignore-cancel") {}
};

TEST_F(MainWindowRunTest, ClosingDuringARunAsksAndStopsItOnlyWhenTheUserAgrees) {
  const test_support::ScopedFakeBackend fake;
  for (const bool agree : {false, true}) {
    SCOPED_TRACE(agree ? "Stop and Quit" : "Cancel");
    QStringList questions;
    int quits = 0;
    view_->setQuestionHandler([&](const QString& text) {
      questions << text;
      return agree;
    });
    view_->setQuitHandler([&] { ++quits; });
    ASSERT_TRUE(view_->runBenchmarkOperation(std::make_shared<StubbornBackendOperation>()));
    QPointer<QMBenchmarkOperationProgressViewController> sheet = view_->progressViewController();
    ASSERT_NE(sheet, nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(sheet && sheet->currentWorkloadLabel()->text() == "stubborn", 30000);
    ASSERT_FALSE(sheet.isNull());

    // The close button, Alt+F4 and the window manager all end in a close.
    EXPECT_FALSE(window()->close());
    QTRY_COMPARE_WITH_TIMEOUT(questions.size(), 1, 5000);
    EXPECT_EQ(questions[0], "A benchmark is running. Stop it and quit?");
    if (!agree) {
      // Nothing changed: the run goes on.
      QTest::qWait(200);
      EXPECT_EQ(quits, 0);
      EXPECT_TRUE(view_->isRunning());
      EXPECT_FALSE(window()->isClosable());
      EXPECT_FALSE(sheet->operation()->isCancelled());
      sheet->handleCancel();
    } else {
      EXPECT_EQ(quits, 1);
      EXPECT_TRUE(sheet->operation()->isCancelled());
      EXPECT_TRUE(window()->isClosable());
      // Asking again (the quit that follows) does not ask twice.
      EXPECT_TRUE(view_->stopRunForQuit());
      EXPECT_EQ(questions.size(), 1);
    }
    QTRY_VERIFY_WITH_TIMEOUT(sheet.isNull(), 30000);
    EXPECT_TRUE(registry_.benchmarkRunnerService()->waitForDone(10000));
    QTRY_VERIFY_WITH_TIMEOUT(noChildProcess(), 10000);
    EXPECT_TRUE(documents_.empty());
    EXPECT_TRUE(alerts_.isEmpty());
    // Without a run, closing asks nothing.
    EXPECT_TRUE(view_->stopRunForQuit());
    EXPECT_EQ(questions.size(), 1);
  }
}

TEST_F(MainWindowRunTest, CrashingOrGarbledBackendIsReportedAndTheWindowStaysUsable) {
  const test_support::ScopedFakeBackend fake;
  for (const char* mode : {"crash", "malformed-json", "echo-args"}) {
    alerts_.clear();
    ASSERT_TRUE(view_->runBenchmarkOperation(std::make_shared<FailingBackendOperation>(mode)))
        << mode;
    QTRY_VERIFY_WITH_TIMEOUT(view_->progressViewController() == nullptr, 10000);
    ASSERT_EQ(alerts_.size(), 1) << mode;
    EXPECT_TRUE(alerts_[0].startsWith("The benchmark stopped without a result.")) << mode;
    EXPECT_TRUE(documents_.empty()) << mode;
    EXPECT_TRUE(window()->isClosable()) << mode;
    EXPECT_TRUE(registry_.benchmarkRunnerService()->waitForDone(5000));
  }
  // The backend's own words reach the message.
  EXPECT_TRUE(alerts_[0].contains("[--fake]"));
  // The window still runs the next benchmark.
  EXPECT_TRUE(view_->runBenchmarkOperation(std::make_shared<FailingBackendOperation>("crash")));
  QTRY_VERIFY_WITH_TIMEOUT(view_->progressViewController() == nullptr, 10000);
  EXPECT_TRUE(registry_.benchmarkRunnerService()->waitForDone(5000));
}

}  // namespace
