// Opening results: each file once in a window of its own, bad files reported
// and never opened, a finished run's result handed to a window (unsaved, so
// closing it asks), quitting that asks for every unsaved result, and the
// program opening the files named on its command line.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenuBar>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <string>

#include "interface/desktop/qm_application_delegate.h"
#include "interface/desktop/qm_benchmark_results_window_controller.h"
#include "interface/desktop/qm_document_controller.h"
#include "interface/desktop/qm_main_view_controller.h"
#include "interface/desktop/qm_main_window_controller.h"
#include "interface/desktop/qm_run_operation.h"
#include "interface/desktop/qm_service_registry.h"
#include "interface/desktop/qm_window_chrome.h"
#include "interface/desktop/results/results_documents.h"

namespace {

using results_testing::genuineCPUDocument;
using results_testing::waitUntil;

bool writeFile(const QString& path, const std::string& text) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) &&
         file.write(text.data(), static_cast<qint64>(text.size())) ==
             static_cast<qint64>(text.size());
}

TEST(QMDocumentControllerTest, OpensEachResultOnceAndReportsFilesThatAreNotResults) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString good = dir.filePath("good.qk4");
  const QString bad = dir.filePath("bad.qk4");
  ASSERT_TRUE(writeFile(good, genuineCPUDocument()->json()));
  ASSERT_TRUE(writeFile(bad, "{\"document_type\": 0, \"sections\": [tru"));

  QMServiceRegistry registry;
  QStringList alerts;
  {
    QMDocumentController controller(&registry);
    controller.setAlertHandler([&alerts](const QString& text) { alerts << text; });
    EXPECT_FALSE(controller.openDocuments({good, bad, dir.filePath("absent.qk4")}));
    ASSERT_EQ(controller.windowControllers().size(), 1);
    EXPECT_EQ(alerts.size(), 2);
    EXPECT_TRUE(alerts.value(0).contains("bad.qk4"));
    QMBenchmarkResultsWindowController* window = controller.windowControllers().first();
    EXPECT_TRUE(window->window()->isVisible());
    EXPECT_EQ(window->document()->filePath(), good);

    // The same file again raises the window it is in.
    EXPECT_EQ(controller.openDocument(dir.path() + "/./good.qk4"), window);
    EXPECT_EQ(controller.windowControllers().size(), 1);

    // Closing the window lets the result go.
    window->window()->close();
    ASSERT_TRUE(waitUntil([&] { return controller.windowControllers().isEmpty(); }));
    EXPECT_NE(controller.openDocument(good), nullptr);
  }
}

TEST(QMDocumentControllerTest, AFinishedRunOpensItsResultWindow) {
  QMApplicationDelegate::Hooks hooks;
  QStringList alerts;
  hooks.alert = [&alerts](const QString& text) { alerts << text; };
  QMApplicationDelegate delegate(hooks);
  ASSERT_TRUE(delegate.applicationDidFinishLaunching());
  QMMainViewController* main = delegate.mainWindowController()->mainViewController();
  emit main->benchmarkDocumentReady(
      qmAdoptBenchmarkDocument(quillmark::test_support::make_realistic_cpu_document()));
  ASSERT_EQ(delegate.documentController()->windowControllers().size(), 1);
  QMBenchmarkResultsWindowController* window =
      delegate.documentController()->windowControllers().first();
  EXPECT_TRUE(window->window()->isVisible());
  EXPECT_TRUE(window->document()->isCPUDocument());
  EXPECT_EQ(window->document()->displayName(), "Untitled");
  EXPECT_TRUE(window->document()->isModified());
  EXPECT_TRUE(alerts.isEmpty());
}

// Quillmark › Quit (Ctrl+Q) with an unsaved run result and a saved result
// open: only the unsaved one asks, and its Cancel keeps the application.
TEST(QMDocumentControllerTest, QuittingAsksForEveryUnsavedResultAndCancelKeepsRunning) {
  using Answer = QMBenchmarkResultsWindowController::SaveAnswer;
  for (const Answer answer : {Answer::kCancel, Answer::kDontSave}) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString saved = dir.filePath("saved.qk4");
    ASSERT_TRUE(writeFile(saved, genuineCPUDocument()->json()));
    QMApplicationDelegate::Hooks hooks;
    int quits = 0;
    hooks.quit = [&quits] { ++quits; };
    hooks.alert = [](const QString&) {};
    QMApplicationDelegate delegate(hooks);
    ASSERT_TRUE(delegate.applicationDidFinishLaunching());
    QStringList questions;
    delegate.documentController()->setWindowPreparation(
        [&](QMBenchmarkResultsWindowController* window) {
          window->setSaveQuestion([&](const QString& text, const QString&) {
            questions << text;
            return answer;
          });
        });
    ASSERT_NE(delegate.documentController()->openDocument(saved), nullptr);
    emit delegate.mainWindowController()->mainViewController()->benchmarkDocumentReady(
        qmAdoptBenchmarkDocument(quillmark::test_support::make_realistic_cpu_document()));
    ASSERT_EQ(delegate.documentController()->windowControllers().size(), 2);

    // The Quit item of the application menu (Ctrl+Q triggers it).
    QAction* quit = nullptr;
    for (QAction* action :
         delegate.mainWindowController()->window()->menuBar()->findChildren<QAction*>()) {
      if (action->text() == "&Quit") quit = action;
    }
    ASSERT_NE(quit, nullptr);
    quit->trigger();
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].contains("Untitled"));
    if (answer == Answer::kCancel) {
      EXPECT_EQ(quits, 0);
      ASSERT_FALSE(delegate.documentController()->windowControllers().isEmpty());
      EXPECT_TRUE(delegate.documentController()->windowControllers().last()->window()->isVisible());
    } else {
      EXPECT_EQ(quits, 1);
      ASSERT_TRUE(
          waitUntil([&] { return delegate.documentController()->windowControllers().isEmpty(); }));
    }
  }
}

TEST(QuillmarkProgramTest, OpensResultFilesFromTheCommandLine) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString good = dir.filePath("good.qk4");
  const QString bad = dir.filePath("hostile.qk4");
  ASSERT_TRUE(writeFile(good, genuineCPUDocument()->json()));
  ASSERT_TRUE(writeFile(bad, "<script>alert(1)</script>"));
  QProcess program;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  environment.insert("QTWEBENGINE_DISABLE_SANDBOX", "1");
  program.setProcessEnvironment(environment);
  program.start(QStringLiteral(QM_BIN_DIR "/Quillmark"), {good, bad});
  ASSERT_TRUE(program.waitForStarted(10000));
  QByteArray errors;
  ASSERT_TRUE(waitUntil(
      [&] {
        errors += program.readAllStandardError();
        return errors.contains("hostile.qk4") || program.state() != QProcess::Running;
      },
      30000));
  EXPECT_TRUE(errors.contains("is not a Quillmark result")) << errors.toStdString();
  EXPECT_FALSE(errors.contains("good.qk4")) << errors.toStdString();
  // The bad file did not stop the program.
  EXPECT_EQ(program.state(), QProcess::Running);
  program.terminate();
  if (!program.waitForFinished(10000)) {
    program.kill();
    program.waitForFinished(10000);
  }
}

}  // namespace
