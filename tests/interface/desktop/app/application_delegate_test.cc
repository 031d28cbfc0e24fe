// Tests of start-up and shut-down: one window at launch with the product's
// title, the same window brought back after closing, shut-down once, a clear
// refusal when the archive is missing, a damaged one found at start-up, and
// the real program started offscreen.
#include "interface/desktop/app/application_delegate.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ferrite/cl/opencl_library.h"
#include "fresh_process.h"
#include "interface/desktop/app/quillmark_service.h"
#include "interface/desktop/app/service_registry.h"
#include "interface/desktop/look/window_chrome.h"
#include "interface/desktop/main_window/main_window_controller.h"
#include "interface/desktop/run/benchmark_runner_service.h"
#include "quillmark/version.h"

namespace {

struct Calls {
  std::vector<std::string> log;
  QStringList alerts;
};

QMApplicationDelegate::Hooks recordingHooks(Calls* calls, const QString& resourceFailure = "") {
  QMApplicationDelegate::Hooks hooks = QMApplicationDelegate::defaultHooks();
  hooks.checkResources = [calls, resourceFailure] {
    calls->log.push_back("check");
    return resourceFailure;
  };
  hooks.startup = [calls] {
    calls->log.push_back("startup");
    // Nothing is on screen yet when the engine starts.
    if (!QApplication::topLevelWidgets().isEmpty()) {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible()) calls->log.push_back("window visible at startup");
      }
    }
  };
  hooks.shutdown = [calls] { calls->log.push_back("shutdown"); };
  hooks.alert = [calls](const QString& text) { calls->alerts << text; };
  return hooks;
}

QList<QWidget*> visibleWindows() {
  QList<QWidget*> windows;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isVisible()) windows << w;
  }
  return windows;
}

TEST(ApplicationDelegateTest, LaunchShowsExactlyTheMainWindow) {
  Calls calls;
  {
    QMApplicationDelegate delegate(recordingHooks(&calls));
    ASSERT_TRUE(delegate.applicationDidFinishLaunching());
    EXPECT_EQ(calls.log, std::vector<std::string>({"check", "startup"}));
    const QList<QWidget*> windows = visibleWindows();
    ASSERT_EQ(windows.size(), 1);
    EXPECT_EQ(windows[0], delegate.mainWindowController()->window());
    EXPECT_EQ(windows[0]->windowTitle(),
              QString("Quillmark ") + QString::fromStdString(quillmark::version().text));
    EXPECT_EQ(delegate.mainWindowController()->quillmarkService(),
              delegate.serviceRegistry()->quillmarkService());
    EXPECT_TRUE(calls.alerts.isEmpty());
  }
  EXPECT_TRUE(visibleWindows().isEmpty());
}

TEST(ApplicationDelegateTest, ClosingAndShowingAgainBringsBackTheSameWindow) {
  Calls calls;
  QMApplicationDelegate delegate(recordingHooks(&calls));
  ASSERT_TRUE(delegate.applicationDidFinishLaunching());
  QMQuillmarkWindow* window = delegate.mainWindowController()->window();
  window->close();
  EXPECT_FALSE(window->isVisible());
  delegate.showMainUI();
  EXPECT_EQ(delegate.mainWindowController()->window(), window);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(visibleWindows().size(), 1);
}

TEST(ApplicationDelegateTest, QuittingShutsTheEngineDownOnce) {
  Calls calls;
  QMApplicationDelegate delegate(recordingHooks(&calls));
  ASSERT_TRUE(delegate.applicationDidFinishLaunching());
  delegate.applicationWillTerminate();
  delegate.applicationWillTerminate();
  EXPECT_EQ(calls.log, std::vector<std::string>({"check", "startup", "shutdown"}));
}

TEST(ApplicationDelegateTest, MissingResourcesAreExplainedAndNothingStarts) {
  Calls calls;
  QMApplicationDelegate delegate(recordingHooks(&calls, "The data file is missing."));
  EXPECT_FALSE(delegate.applicationDidFinishLaunching());
  EXPECT_EQ(calls.alerts, QStringList({"The data file is missing."}));
  EXPECT_EQ(calls.log, std::vector<std::string>({"check"}));
  EXPECT_TRUE(visibleWindows().isEmpty());
}

TEST(ApplicationDelegateTest, RegistryAndWindowAreMadeAgainAfterBeingDropped) {
  Calls calls;
  QMApplicationDelegate delegate(recordingHooks(&calls));
  QMServiceRegistry* registry = delegate.serviceRegistry();
  EXPECT_EQ(delegate.serviceRegistry(), registry);
  QMMainWindowController* controller = delegate.mainWindowController();
  EXPECT_EQ(delegate.mainWindowController(), controller);
  delegate.setMainWindowController(nullptr);
  EXPECT_NE(delegate.mainWindowController(), nullptr);
}

// The archive check runs after the window is up, off the UI thread; what it
// finds is shown with the alert and signalled so that the program can end.
TEST(ApplicationDelegateTest, ADamagedArchiveFoundAfterStartUpIsReported) {
  Calls calls;
  QMApplicationDelegate::Hooks hooks = recordingHooks(&calls);
  const Qt::HANDLE uiThread = QThread::currentThreadId();
  std::atomic<bool> checkedOnUIThread{false};
  hooks.verifyArchive = [&checkedOnUIThread, uiThread] {
    if (QThread::currentThreadId() == uiThread) checkedOnUIThread = true;
    return QStringLiteral("The data file is damaged.");
  };
  QMApplicationDelegate delegate(hooks);
  QSignalSpy damaged(&delegate, &QMApplicationDelegate::installationDamaged);
  ASSERT_TRUE(delegate.applicationDidFinishLaunching());
  EXPECT_TRUE(delegate.mainWindowController()->window()->isVisible());
  ASSERT_TRUE(damaged.wait(30000));
  EXPECT_EQ(damaged.first().first().toString(), "The data file is damaged.");
  EXPECT_EQ(calls.alerts, QStringList({"The data file is damaged."}));
  EXPECT_FALSE(checkedOnUIThread);

  // A sound archive says nothing.
  Calls quiet;
  QMApplicationDelegate::Hooks sound = recordingHooks(&quiet);
  std::atomic<bool> checked{false};
  sound.verifyArchive = [&checked] {
    checked = true;
    return QString();
  };
  QMApplicationDelegate other(sound);
  QSignalSpy none(&other, &QMApplicationDelegate::installationDamaged);
  ASSERT_TRUE(other.applicationDidFinishLaunching());
  ASSERT_TRUE(other.serviceRegistry()->benchmarkRunnerService()->waitForDone(30000));
  QCoreApplication::processEvents();
  EXPECT_TRUE(checked);
  EXPECT_EQ(none.count(), 0);
  EXPECT_TRUE(quiet.alerts.isEmpty());
}

// The process environment, sorted.
std::vector<std::string> environmentNow() {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry != nullptr; ++entry) entries.emplace_back(*entry);
  std::sort(entries.begin(), entries.end());
  return entries;
}

// Start-up with a machine description already read: the main window's first
// pane then reads it on the UI thread as it is built, just before it gives the
// service's worker its first probe. The environment then must already be the
// one start-up leaves, with the web engine up and the OpenCL runtime's variable
// made: setenv() moves the environment's table, and a thread reading it
// meanwhile reads freed memory.
void startUpAndCheckTheEnvironmentWorkersSee() {
  QMApplicationDelegate::Hooks hooks = QMApplicationDelegate::defaultHooks();
  hooks.startup = [] {};
  hooks.alert = [](const QString&) {};
  QMApplicationDelegate delegate(hooks);
  std::vector<std::string> seenByFirstPane;
  QMQuillmarkService::Engine engine = QMQuillmarkService::defaultEngine();
  engine.metricText = [&seenByFirstPane](gadget::SystemMetricType) {
    if (seenByFirstPane.empty() && QThread::currentThread() == qApp->thread()) {
      seenByFirstPane = environmentNow();
    }
    return std::string("Example");
  };
  engine.metricInteger = [](gadget::SystemMetricType) { return int64_t{0}; };
  engine.probeBackend = [](const std::string&) { return false; };
  engine.defaultComputeAPI = [] { return kComputeAPIOpenCL; };
  engine.availableComputeAPIs = [] { return std::vector<ComputeAPI>(); };
  engine.availableComputeDevices = [](ComputeAPI) { return std::vector<ComputeDevice>(); };
  auto service = std::make_unique<QMQuillmarkService>(engine);
  service->prepare();
  CHILD_CHECK(QTest::qWaitFor([&service] { return service->isReady(); }, 30000));
  delegate.serviceRegistry()->setQuillmarkService(std::move(service));
  CHILD_CHECK(delegate.applicationDidFinishLaunching());
  CHILD_CHECK(!seenByFirstPane.empty());
  CHILD_CHECK(seenByFirstPane == environmentNow());
  // The variable the OpenCL runtime sets when a worker first starts it is
  // there already, even with no engine start-up.
  const std::string runtimeVariable = std::string(ferrite::kHwlocPluginsVariable) + "=";
  CHILD_CHECK(
      std::any_of(seenByFirstPane.begin(), seenByFirstPane.end(),
                  [&](const std::string& entry) { return entry.rfind(runtimeVariable, 0) == 0; }));
}

// The web engine comes up once per process: a fresh one shows its first start.
TEST(ApplicationDelegateTest, TheEnvironmentIsCompleteBeforeTheServicesGetWork) {
  EXPECT_IN_FRESH_PROCESS(startUpAndCheckTheEnvironmentWorkersSee());
}

TEST(MainWindowControllerDeathTest, RefusesToRunWithoutARegistry) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(QMMainWindowController(nullptr),
               "quillmark service can't be nil to run QMMainWindowController");
}

// The program itself, offscreen.
QString programPath() { return QDir(QM_BIN_DIR).filePath("Quillmark"); }

QProcessEnvironment offscreen() {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  return environment;
}

TEST(QuillmarkProgramTest, StartsAndKeepsRunningBesideItsArchive) {
  QProcess program;
  program.setProcessEnvironment(offscreen());
  program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  program.start(programPath(), {});
  ASSERT_TRUE(program.waitForStarted(10000));
  // Up and waiting for the user: still running after its start-up.
  EXPECT_FALSE(program.waitForFinished(3000));
  EXPECT_EQ(program.state(), QProcess::Running);
  program.terminate();
  if (!program.waitForFinished(10000)) {
    program.kill();
    program.waitForFinished(5000);
  }
}

TEST(QuillmarkProgramTest, WithoutItsArchiveItSaysSoAndExitsWithFailure) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString copy = dir.filePath("Quillmark");
  ASSERT_TRUE(QFile::copy(programPath(), copy));
  QProcess program;
  program.setProcessEnvironment(offscreen());
  program.start(copy, {});
  ASSERT_TRUE(program.waitForFinished(30000));
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 1);
  const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
  EXPECT_TRUE(errors.contains("quillmark.qmar is missing or damaged")) << qPrintable(errors);
}

uint32_t readU32(const QByteArray& bytes, qsizetype at) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData() + at);
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// A copy of the archive with one byte changed in the middle of its largest
// entry (a workload's input, read only when a run reaches it): the signature
// and the directory are intact, so the archive loads, and only the digests
// can tell.
bool writeDamagedArchive(const QString& to, std::string* entry) {
  QFile in(QDir(QM_BIN_DIR).filePath("quillmark.qmar"));
  if (!in.open(QIODevice::ReadOnly)) return false;
  QByteArray bytes = in.readAll();
  if (bytes.size() < 12 || !bytes.startsWith("QMAR")) return false;
  const uint32_t directory = readU32(bytes, 4);
  const uint32_t end = directory + readU32(bytes, 8);
  uint32_t largestOffset = 0;
  uint32_t largestStored = 0;
  for (uint32_t at = directory; at + 36 <= end;) {
    const uint32_t nameLength = readU32(bytes, at);
    const uint32_t stored = readU32(bytes, at + 12);
    if (stored > largestStored) {
      largestStored = stored;
      largestOffset = readU32(bytes, at + 4);
      *entry = bytes.mid(at + 36, nameLength).toStdString();
    }
    at += 36 + nameLength;
  }
  if (largestStored == 0) return false;
  bytes[largestOffset + largestStored / 2] =
      static_cast<char>(bytes[largestOffset + largestStored / 2] ^ 0x5a);
  QFile out(to);
  return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
}

TEST(QuillmarkProgramTest, ADamagedArchiveIsFoundAtStartUpBeforeAnythingRuns) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString copy = dir.filePath("Quillmark");
  ASSERT_TRUE(QFile::copy(programPath(), copy));
  std::string entry;
  ASSERT_TRUE(writeDamagedArchive(dir.filePath("quillmark.qmar"), &entry));
  QProcess program;
  program.setProcessEnvironment(offscreen());
  program.start(copy, {});
  ASSERT_TRUE(program.waitForStarted(10000));
  const bool ended = program.waitForFinished(120000);
  if (!ended) {
    program.kill();
    program.waitForFinished(5000);
  }
  ASSERT_TRUE(ended) << "the program did not notice its damaged archive (" << entry << ")";
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 1);
  const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
  EXPECT_TRUE(errors.contains("quillmark.qmar is missing or damaged")) << qPrintable(errors);
  // The cause, for whoever reads the log: the entry by name.
  EXPECT_TRUE(errors.contains(QString::fromStdString(entry))) << qPrintable(errors);
}

}  // namespace
