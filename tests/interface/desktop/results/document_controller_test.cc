// Opening results: each file once in a window of its own, bad files reported
// and never opened, a finished run's result handed to a window (unsaved, so
// closing it asks), quitting that asks for every unsaved result, the program
// opening the files named on its command line, the application's menus on
// every window, and where the Open and Save dialogs start.
#include "interface/desktop/results/document_controller.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "interface/desktop/app/application_delegate.h"
#include "interface/desktop/app/service_registry.h"
#include "interface/desktop/look/window_chrome.h"
#include "interface/desktop/main_window/main_view_controller.h"
#include "interface/desktop/main_window/main_window_controller.h"
#include "interface/desktop/results/benchmark_results_view_controller.h"
#include "interface/desktop/results/benchmark_results_window_controller.h"
#include "interface/desktop/results/html_content_view_controller.h"
#include "interface/desktop/results/results_documents.h"
#include "interface/desktop/run/run_operation.h"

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

// Tries, from a thread of its own, to open the FIFO for writing without
// waiting, until stopped: that succeeds only while someone has it open for
// reading, and then also lets a reader that waits for a writer go on.
class FifoWatcher {
 public:
  explicit FifoWatcher(const QString& path) : path_(QFile::encodeName(path)) {
    thread_ = std::thread([this] {
      while (!stop_) {
        const int fd = ::open(path_.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
          readerSeen_ = true;
          ::close(fd);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
    });
  }
  ~FifoWatcher() { stopNow(); }
  void stopNow() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }
  bool readerSeen() const { return readerSeen_; }

 private:
  QByteArray path_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> readerSeen_{false};
  std::thread thread_;
};

// A FIFO, a device or a folder named like a result is refused with the "not
// a result" message, and nothing ever opens the FIFO (opening it to read
// waited for a writer for ever); a file too large to be a result is refused
// by its size.
TEST(QMDocumentControllerTest, OnlyRegularFilesOfAResultsSizeAreOpened) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString fifo = dir.filePath("x.qk4");
  ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const QString folder = dir.filePath("folder.qk4");
  ASSERT_TRUE(QDir().mkpath(folder));
  // 60 MB that take no disk space: a sparse file.
  const QString huge = dir.filePath("huge.qk4");
  {
    QFile file(huge);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(60 * 1000 * 1000));
  }
  QMServiceRegistry registry;
  QMDocumentController controller(&registry);
  QStringList alerts;
  controller.setAlertHandler([&alerts](const QString& text) { alerts << text; });
  FifoWatcher watcher(fifo);
  const struct {
    QString path;
    const char* message;
  } cases[] = {
      {fifo, "is not a Quillmark result"},
      {QStringLiteral("/dev/null"), "is not a Quillmark result"},
      {folder, "is not a Quillmark result"},
      {huge, "too large"},
  };
  for (const auto& c : cases) {
    alerts.clear();
    EXPECT_EQ(controller.openDocument(c.path), nullptr) << c.path.toStdString();
    ASSERT_EQ(alerts.size(), 1) << c.path.toStdString();
    EXPECT_TRUE(alerts.first().contains(c.message)) << alerts.first().toStdString();
    EXPECT_TRUE(alerts.first().contains(c.path)) << alerts.first().toStdString();
  }
  watcher.stopNow();
  EXPECT_FALSE(watcher.readerSeen());
  EXPECT_TRUE(controller.windowControllers().isEmpty());

  // The size is judged before a byte is read.
  int progressCalls = 0;
  const QMBenchmarkDocument::FileContents contents =
      QMBenchmarkDocument::readResultFile(huge, [&progressCalls](int) { ++progressCalls; });
  EXPECT_EQ(contents.document, nullptr);
  EXPECT_EQ(progressCalls, 0);
}

// The file is read and parsed off the UI thread: events posted before the
// open are handled while it reads, and the result still opens in its window.
TEST(QMDocumentControllerTest, ReadingAResultLeavesTheWindowsWorking) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString good = dir.filePath("good.qk4");
  ASSERT_TRUE(writeFile(good, genuineCPUDocument()->json()));
  QMServiceRegistry registry;
  QMDocumentController controller(&registry);
  controller.setAlertHandler([](const QString& text) { ADD_FAILURE() << text.toStdString(); });
  bool handledDuringOpen = false;
  QMetaObject::invokeMethod(
      &controller, [&handledDuringOpen] { handledDuringOpen = true; }, Qt::QueuedConnection);
  QMBenchmarkResultsWindowController* window = controller.openDocument(good);
  EXPECT_TRUE(handledDuringOpen);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->document()->isCPUDocument());
  EXPECT_EQ(window->document()->filePath(), good);
}

// Closing a window while it prints hides it at once; the window's controller
// stays until the print has written its file, then goes.
TEST(QMDocumentControllerTest, ClosingAWindowLetsItsPrintFinish) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QMServiceRegistry registry;
  QMDocumentController controller(&registry);
  QMBenchmarkResultsWindowController* window =
      controller.addDocument(QMBenchmarkDocument::create(genuineCPUDocument()));
  ASSERT_NE(window, nullptr);
  QSignalSpy loads(window->viewController()->currentHTMLContentViewController(),
                   &QMHTMLContentViewController::pageLoaded);
  ASSERT_TRUE(results_testing::waitForLoad(loads));
  QStringList messages;
  window->setMessageHandler([&messages](const QString& text) { messages << text; });
  const QString path = dir.filePath("closing.pdf");
  auto done = std::make_shared<std::optional<bool>>();
  ASSERT_TRUE(window->printToPdf(path, [done](bool ok) { *done = ok; }));
  window->window()->close();
  EXPECT_FALSE(window->window()->isVisible());
  QTest::qWait(50);
  if (!done->has_value()) {
    // Still printing: the window's controller is kept for it.
    EXPECT_EQ(controller.windowControllers().size(), 1);
  }
  ASSERT_TRUE(waitUntil([&] { return done->has_value(); }, 60000));
  EXPECT_TRUE(done->value());
  ASSERT_TRUE(waitUntil([&] { return controller.windowControllers().isEmpty(); }));
  QFile pdf(path);
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  EXPECT_TRUE(pdf.read(5) == "%PDF-");
  EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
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

// Every action of a window's menus, by the titles that lead to it
// ("&File/&Open…").
QMap<QString, QAction*> menuActionsOf(QWidget* window) {
  QMap<QString, QAction*> actions;
  for (QAction* top : window->findChild<QMenuBar*>()->actions()) {
    if (top->menu() == nullptr) continue;
    for (QAction* item : top->menu()->actions()) {
      if (!item->isSeparator()) actions.insert(top->text() + "/" + item->text(), item);
    }
  }
  return actions;
}

QStringList menuTitlesOf(QWidget* window) {
  QStringList titles;
  for (QAction* top : window->findChild<QMenuBar*>()->actions()) titles << top->text();
  return titles;
}

TEST(QMDocumentControllerTest, EveryWindowHasTheApplicationMenusAndLeadsBackToTheMainWindow) {
  QMApplicationDelegate::Hooks hooks;
  hooks.alert = [](const QString&) {};
  QMApplicationDelegate delegate(hooks);
  ASSERT_TRUE(delegate.applicationDidFinishLaunching());
  QWidget* mainWindow = delegate.mainWindowController()->window();
  emit delegate.mainWindowController()->mainViewController()->benchmarkDocumentReady(
      qmAdoptBenchmarkDocument(quillmark::test_support::make_realistic_cpu_document()));
  ASSERT_EQ(delegate.documentController()->windowControllers().size(), 1);
  QWidget* resultWindow = delegate.documentController()->windowControllers().first()->window();

  const struct {
    const char* name;
    QWidget* window;
  } windows[] = {{"main window", mainWindow}, {"result window", resultWindow}};
  for (const auto& w : windows) {
    EXPECT_EQ(menuTitlesOf(w.window), QStringList({"&Quillmark", "&File", "&Window", "&Help"}))
        << w.name;
    const QMap<QString, QAction*> actions = menuActionsOf(w.window);
    ASSERT_TRUE(actions.contains("&Quillmark/&Quit")) << w.name;
    EXPECT_EQ(actions["&Quillmark/&Quit"]->shortcut(), QKeySequence(QKeySequence::Quit));
    ASSERT_TRUE(actions.contains("&File/&Open…")) << w.name;
    EXPECT_EQ(actions["&File/&Open…"]->shortcut(), QKeySequence(QKeySequence::Open)) << w.name;
    EXPECT_TRUE(actions.contains("&Window/Quillmark")) << w.name;
    // One Ctrl+O per window: a second would make the shortcut ambiguous.
    int opens = 0;
    for (QAction* action : w.window->findChildren<QAction*>()) {
      if (action->shortcut() == QKeySequence(QKeySequence::Open)) ++opens;
    }
    EXPECT_EQ(opens, 1) << w.name;
  }

  // With the main window closed, the result window's Window menu brings the
  // same window back.
  mainWindow->close();
  ASSERT_TRUE(waitUntil([&] { return !mainWindow->isVisible(); }));
  menuActionsOf(resultWindow)["&Window/Quillmark"]->trigger();
  EXPECT_TRUE(mainWindow->isVisible());
  EXPECT_EQ(delegate.mainWindowController()->window(), mainWindow);
}

// Runs trigger, which opens a file dialog (exec() blocks), and gives back the
// folder the dialog started in; the dialog is cancelled.
QString startFolderOfDialogFrom(const std::function<void()>& trigger) {
  QString folder;
  bool seen = false;
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* dialog = qobject_cast<QFileDialog*>(widget);
      if (!dialog || !dialog->isVisible() || seen) continue;
      folder = dialog->directory().absolutePath();
      seen = true;
      dialog->reject();
    }
  });
  poll.start();
  trigger();
  waitUntil([&] { return seen; });
  return folder;
}

TEST(QMDocumentControllerTest, OpenAndSaveStartInTheResultsFolderOrTheHomeFolder) {
  QTemporaryDir data;
  const QByteArray oldData = qgetenv("XDG_DATA_HOME");
  qputenv("XDG_DATA_HOME", data.path().toUtf8());
  const QString results = QDir(data.path()).filePath("Quillmark/results");

  QMServiceRegistry registry;
  QMDocumentController controller(&registry);
  QString suggested;
  controller.setWindowPreparation([&suggested](QMBenchmarkResultsWindowController* window) {
    window->setSavePathChooser([&suggested](const QString&, const QString& path, const QString&) {
      suggested = path;
      return QString();
    });
  });
  QMBenchmarkResultsWindowController* window = controller.addDocument(QMBenchmarkDocument::create(
      adopt_ref<quillmark::Document>(quillmark::test_support::make_realistic_cpu_document())));
  ASSERT_NE(window, nullptr);

  const struct {
    const char* name;
    bool makeFolder;
    QString expected;
  } cases[] = {
      // No results yet: the home folder, and no folder is made for the dialog.
      {"without the folder", false, QDir::homePath()},
      {"with the folder", true, results},
  };
  for (const auto& c : cases) {
    if (c.makeFolder) {
      ASSERT_TRUE(QDir().mkpath(results));
    }
    EXPECT_EQ(QMDocumentController::resultsFolder(), c.expected) << c.name;
    EXPECT_EQ(startFolderOfDialogFrom([&] { controller.openDocumentWithDialog(); }), c.expected)
        << c.name;
    suggested.clear();
    window->saveDocumentAs();
    EXPECT_EQ(QFileInfo(suggested).absolutePath(), c.expected) << c.name;
    EXPECT_EQ(QFileInfo::exists(results), c.makeFolder) << c.name;
  }
  if (oldData.isNull()) {
    qunsetenv("XDG_DATA_HOME");
  } else {
    qputenv("XDG_DATA_HOME", oldData);
  }
}

}  // namespace
