// Tests of start-up and shut-down: one window at launch with the product's
// title, the same window brought back after closing, shut-down once, a clear
// refusal when the archive is missing, and the real program started offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <string>
#include <vector>

#include "interface/desktop/qm_application_delegate.h"
#include "interface/desktop/qm_main_window_controller.h"
#include "interface/desktop/qm_service_registry.h"
#include "interface/desktop/qm_window_chrome.h"
#include "quillmark/version.h"

namespace {

// Records the hooks' calls in order, plus the text of every alert that would have been shown.
struct Calls {
  std::vector<std::string> log;
  QStringList alerts;
};

// Starts from the default hooks, so any hook not replaced here keeps its default behaviour.
// checkResources returns resourceFailure, which one test sets to a message to make launch fail.
QMApplicationDelegate::Hooks recordingHooks(Calls* calls, const QString& resourceFailure = "") {
  QMApplicationDelegate::Hooks hooks = QMApplicationDelegate::defaultHooks();
  hooks.checkResources = [calls, resourceFailure] {
    calls->log.push_back("check");
    return resourceFailure;
  };
  // If a window is already visible when startup runs, an extra log entry is added, so the exact
  // log comparisons fail.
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
  // Alerts are captured instead of shown, so no modal box can block the test.
  hooks.alert = [calls](const QString& text) { calls->alerts << text; };
  return hooks;
}

// Only visible top-level widgets count; hidden ones left by earlier tests in the same process are
// ignored.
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
    // The resource check runs before startup, and each runs once.
    EXPECT_EQ(calls.log, std::vector<std::string>({"check", "startup"}));
    const QList<QWidget*> windows = visibleWindows();
    ASSERT_EQ(windows.size(), 1);
    EXPECT_EQ(windows[0], delegate.mainWindowController()->window());
    EXPECT_EQ(windows[0]->windowTitle(),
              QString("Quillmark ") + QString::fromStdString(quillmark::version().text));
    // The controller and the registry must hand out the same service object.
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
  // close only hides the window, so the pointer kept above stays valid for the comparison after
  // it.
  window->close();
  EXPECT_FALSE(window->isVisible());
  // showMainUI must reuse the controller's existing window rather than build a new one.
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
  // The second call must do nothing: the log holds a single shutdown.
  delegate.applicationWillTerminate();
  EXPECT_EQ(calls.log, std::vector<std::string>({"check", "startup", "shutdown"}));
}

TEST(ApplicationDelegateTest, MissingResourcesAreExplainedAndNothingStarts) {
  Calls calls;
  QMApplicationDelegate delegate(recordingHooks(&calls, "The data file is missing."));
  EXPECT_FALSE(delegate.applicationDidFinishLaunching());
  EXPECT_EQ(calls.alerts, QStringList({"The data file is missing."}));
  // A failed check stops launch before startup runs, and no window appears.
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
  // Clearing the controller makes the next call to the getter create a new one.
  delegate.setMainWindowController(nullptr);
  EXPECT_NE(delegate.mainWindowController(), nullptr);
}

TEST(MainWindowControllerDeathTest, RefusesToRunWithoutARegistry) {
  // The threadsafe style runs the death case in a freshly started copy of the test binary, which
  // suits a process that already runs Qt's threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The expected text is a regular expression matched against the dying child's standard error.
  EXPECT_DEATH(QMMainWindowController(nullptr),
               "quillmark service can't be nil to run QMMainWindowController");
}

// The program itself, offscreen.
QString programPath() { return QDir(QM_BIN_DIR).filePath("Quillmark"); }

// Copies the current environment and selects the offscreen platform, so the program runs without a
// display.
QProcessEnvironment offscreen() {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  return environment;
}

TEST(QuillmarkProgramTest, StartsAndKeepsRunningBesideItsArchive) {
  QProcess program;
  program.setProcessEnvironment(offscreen());
  // ForwardedErrorChannel passes the program's error output through to the test's own output,
  // where it can be read if the test fails.
  program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  program.start(programPath(), {});
  ASSERT_TRUE(program.waitForStarted(10000));
  // Up and waiting for the user: still running after its start-up.
  EXPECT_FALSE(program.waitForFinished(3000));
  EXPECT_EQ(program.state(), QProcess::Running);
  // terminate asks the program to stop; kill is the fallback if it has not ended within 10 s, so
  // no process outlives the test.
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
  // A copy in an empty directory runs without the archive that sits beside the built program.
  ASSERT_TRUE(QFile::copy(programPath(), copy));
  QProcess program;
  program.setProcessEnvironment(offscreen());
  program.start(copy, {});
  ASSERT_TRUE(program.waitForFinished(30000));
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  // The program must end normally with exit code 1 and give the reason on its standard error.
  EXPECT_EQ(program.exitCode(), 1);
  const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
  EXPECT_TRUE(errors.contains("quillmark.qmar is missing or damaged")) << qPrintable(errors);
}

}  // namespace
