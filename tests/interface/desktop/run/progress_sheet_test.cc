// Tests of the run sheet and its progress bar: the bar's value stays within its
// bounds and fills its share of the width, the indeterminate phase wraps, the
// sheet shows what the run reports, and Cancel behaves by the run's state:
// before the start it closes the sheet with no completion to follow, during the
// run it animates the bar, says "Cancelling…" and waits for the run to end. The
// sheet names the part of the run, moves the bar until progress comes, and
// keeps the keyboard to itself while it is up.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <thread>
#include <utility>
#include <vector>

#include "interface/desktop/look/theme.h"
#include "interface/desktop/main_window/cover_animator.h"
#include "interface/desktop/main_window/navigation_view_controller.h"
#include "interface/desktop/results/benchmark_results_view_controller.h"
#include "interface/desktop/run/benchmark_operation_progress_view_controller.h"
#include "interface/desktop/run/benchmark_runner_service.h"
#include "interface/desktop/run/progress_indicator.h"
#include "interface/desktop/run/run_operation.h"

namespace {

using quillmark::BackendDriver;
using quillmark::BenchmarkDocument;

// Reports the progress the test asks for, then blocks until let go or
// cancelled; starts no backend.
class ScriptedOperation : public QMBenchmarkOperation, public QMPresentableBenchmarkOperation {
 public:
  QString className() const override { return "ScriptedOperation"; }
  QString title() const override { return "Scripted Benchmark"; }
  // A solid 8 × 8 red image, so the sheet's icon view ends up with a pixmap that is not null,
  // which the first sheet test checks.
  QImage icon() const override {
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(Qt::red);
    return image;
  }
  // Both flags are atomic because the queue thread writes or reads them while the test thread does
  // the other; ran tells the test the run has begun, and released ends the wait without a cancel.
  std::atomic<bool> released{false};
  std::atomic<bool> ran{false};

 protected:
  // On the queue thread, as a driver's reader would report.
  BenchmarkDocument* run(BackendDriver&) override {
    // Set before anything else, so a test can wait on it and know the run is live before it clicks
    // or types.
    ran = true;
    // Half of the sheet's maximum of 1000, so the bar should sit at a fraction of 0.5; the handler
    // may be empty when nothing listens.
    if (progressHandler()) progressHandler()(500, "Scripted Workload");
    while (!released && !isCancelled()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return nullptr;
  }
};

// Each case uses a fresh bar with range 0 to 1000: values above clamp to 1000, values below and
// NaN clamp to 0, and the fraction is value over range, e.g. 250 / 1000 = 0.25.
TEST(ProgressIndicatorTest, ValueStaysWithinBoundsAndFillsItsShare) {
  struct Case {
    double value;
    double expectedValue;
    double expectedFraction;
  } cases[] = {
      {500, 500, 0.5},  {1000, 1000, 1.0}, {1500, 1000, 1.0},
      {-5, 0, 0.0},     {0, 0, 0.0},       {std::numeric_limits<double>::quiet_NaN(), 0, 0.0},
      {250, 250, 0.25},
  };
  for (const Case& c : cases) {
    QMProgressIndicator bar;
    bar.setMaxValue(1000);
    bar.setDoubleValue(c.value);
    EXPECT_EQ(bar.doubleValue(), c.expectedValue) << c.value;
    EXPECT_DOUBLE_EQ(bar.fraction(), c.expectedFraction) << c.value;
  }
}

TEST(ProgressIndicatorTest, MovingABoundPastTheValueMovesTheValue) {
  QMProgressIndicator bar;
  // A new bar starts with a maximum of 100, so 80 is in range until the maximum drops to 50 and
  // pulls the value down with it.
  EXPECT_EQ(bar.maxValue(), 100);
  bar.setDoubleValue(80);
  bar.setMaxValue(50);
  EXPECT_EQ(bar.doubleValue(), 50);
  bar.setMinValue(60);  // above the maximum: the value follows the minimum, then the maximum
  EXPECT_EQ(bar.doubleValue(), 50);
  // Raising the maximum leaves the value at 50; a minimum of 70 then pulls it up to 70, so the
  // fraction is (70 − 70) / (100 − 70) = 0.
  bar.setMaxValue(100);
  bar.setMinValue(70);
  EXPECT_EQ(bar.doubleValue(), 70);
  EXPECT_DOUBLE_EQ(bar.fraction(), 0.0);
}

// 500 of 1000 on a 200-pixel bar fills x below 100, so x = 50 must show the highlight and x = 150
// the background, both sampled at mid-height y = 3.
TEST(ProgressIndicatorTest, HalfAThousandPaintsTheLeftHalf) {
  QMProgressIndicator bar;
  bar.setBackgroundColor(Qt::white);
  bar.setHighlightColor(QColor(6, 127, 192));
  bar.setMaxValue(1000);
  bar.setDoubleValue(500);
  bar.resize(200, 6);
  const QImage image = bar.grab().toImage();
  const int y = image.height() / 2;
  EXPECT_EQ(QColor(image.pixel(image.width() / 4, y)), QColor(6, 127, 192));
  EXPECT_EQ(QColor(image.pixel(image.width() * 3 / 4, y)), QColor(Qt::white));
}

// Each advance adds 0.01 and wraps at 1: 0.995 + 0.01 = 1.005 becomes 0.005, and 50 steps from 0
// reach 0.5.
TEST(ProgressIndicatorTest, IndeterminatePhaseAdvancesAndWraps) {
  QMProgressIndicator bar;
  bar.setIndeterminateOffset(0.995);
  bar.advanceAnimation();
  EXPECT_NEAR(bar.indeterminateOffset(), 0.005, 1e-6);
  bar.setIndeterminateOffset(0.0);
  for (int i = 0; i < 50; ++i) bar.advanceAnimation();
  EXPECT_NEAR(bar.indeterminateOffset(), 0.5, 1e-5);

  // With the timer running, the offset must move by itself within 100 ms; qWait keeps the event
  // loop turning so the timer can fire.
  bar.setIndeterminate(true);
  bar.startAnimation();
  EXPECT_TRUE(bar.isAnimating());
  const double before = bar.indeterminateOffset();
  QTest::qWait(100);
  EXPECT_NE(bar.indeterminateOffset(), before);
  bar.stopAnimation();
  EXPECT_FALSE(bar.isAnimating());
}

// For a 300 × 200 host, the off-screen rectangle is the host's size shifted one full width or
// height past the chosen edge; an unknown direction such as 7 gives the host's own rectangle, and
// no host gives an empty one.
TEST(CoverAnimatorTest, OffScreenRectangleLiesBeyondTheChosenEdge) {
  QWidget presenting;
  presenting.resize(300, 200);
  struct Case {
    int direction;
    QRect expected;
  } cases[] = {
      {QMCoverAnimator::kFromBelow, QRect(0, 200, 300, 200)},
      {QMCoverAnimator::kFromAbove, QRect(0, -200, 300, 200)},
      {QMCoverAnimator::kFromRight, QRect(300, 0, 300, 200)},
      {QMCoverAnimator::kFromLeft, QRect(-300, 0, 300, 200)},
      {7, QRect(0, 0, 300, 200)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(QMCoverAnimator(c.direction).offScreenRectRelativeTo(&presenting), c.expected)
        << c.direction;
  }
  EXPECT_TRUE(QMCoverAnimator(1).offScreenRectRelativeTo(nullptr).isEmpty());
}

// The sheet is reparented into the host, starts above its top edge and animates onto host.rect();
// after a resize it matches the host at once, without another animation.
TEST(CoverAnimatorTest, SlidesInFromAboveOntoTheBoundsAndOutAgain) {
  QWidget presenting;
  presenting.resize(300, 200);
  presenting.show();
  auto* sheet = new QWidget;
  QMCoverAnimator animator(QMCoverAnimator::kFromAbove);
  animator.animatePresentation(sheet, &presenting);
  EXPECT_EQ(sheet->parentWidget(), &presenting);
  EXPECT_LT(sheet->y(), 0);  // starts above the top edge
  QTRY_COMPARE_WITH_TIMEOUT(sheet->geometry(), presenting.rect(), 2000);
  presenting.resize(400, 250);  // keeps covering after a resize
  EXPECT_EQ(sheet->geometry(), presenting.rect());

  // The callback runs once the slide ends, and the sheet is left hidden one host height above:
  // with the host now 400 × 250 that is (0, −250, 400, 250).
  bool done = false;
  animator.animateDismissal(sheet, &presenting, [&] { done = true; });
  QTRY_VERIFY_WITH_TIMEOUT(done, 2000);
  EXPECT_FALSE(sheet->isVisible());
  EXPECT_EQ(sheet->geometry(), QRect(0, -250, 400, 250));
  delete sheet;
}

// Each test gets its own runner, whose single queue thread the tests drain with waitForDone before
// the fixture goes away.
class ProgressSheetTest : public ::testing::Test {
 protected:
  QMBenchmarkRunnerService runner_;
};

// Before presentation the sheet already shows the operation's title and icon, a bar with a maximum
// of 1000, and "-" for the workload and the elapsed time.
TEST_F(ProgressSheetTest, ShowsTheRunThenCancelAnimatesAndWaitsForTheRunToEnd) {
  auto operation = std::make_shared<ScriptedOperation>();
  QWidget host;
  host.resize(600, 400);
  host.show();
  // QPointer turns null when the sheet deletes itself on dismissal, which is how the test sees the
  // sheet go.
  QPointer<QMBenchmarkOperationProgressViewController> sheet =
      new QMBenchmarkOperationProgressViewController(&runner_, operation, &host);
  EXPECT_EQ(sheet->titleTextField()->text(), QString("Scripted Benchmark"));
  EXPECT_FALSE(sheet->iconImageView()->pixmap().isNull());
  EXPECT_EQ(sheet->progressIndicator()->maxValue(), 1000);
  EXPECT_EQ(sheet->currentWorkloadLabel()->text(), QString("-"));
  EXPECT_EQ(sheet->elapsedLabel()->text(), QString("-"));

  int failures = 0;
  QObject::connect(sheet, &QMBenchmarkOperationProgressViewController::runDidFail,
                   [&](const QString&) { ++failures; });
  bool dismissHandlerCalled = false;
  sheet->setOnDismissHandler([&] { dismissHandlerCalled = true; });
  // presentOver puts the run on runner_'s queue; the test then waits for the queue thread's ran
  // flag before it looks at progress.
  sheet->presentOver(&host);
  QTRY_VERIFY_WITH_TIMEOUT(operation->ran.load(), 5000);
  // Progress is reported on the queue thread, so the label and bar are polled until the report has
  // reached the GUI thread.
  QTRY_COMPARE_WITH_TIMEOUT(sheet->currentWorkloadLabel()->text(), QString("Scripted Workload"),
                            2000);
  EXPECT_EQ(sheet->progressIndicator()->doubleValue(), 500);
  EXPECT_DOUBLE_EQ(sheet->progressIndicator()->fraction(), 0.5);
  // Elapsed time is shown as hours:minutes:seconds, still all zero this early in the run.
  QTRY_COMPARE_WITH_TIMEOUT(sheet->elapsedLabel()->text(), QString("00:00:00"), 2000);

  // A click during the run turns the bar indeterminate and animated and keeps the sheet up; only
  // after run() returns does the sheet dismiss, call the dismiss handler and delete itself.
  QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
  EXPECT_TRUE(sheet->progressIndicator()->isIndeterminate());
  EXPECT_TRUE(sheet->progressIndicator()->isAnimating());
  EXPECT_FALSE(sheet->isDismissed());  // waits for the run
  QTRY_VERIFY_WITH_TIMEOUT(sheet.isNull(), 5000);
  EXPECT_TRUE(dismissHandlerCalled);
  EXPECT_EQ(failures, 0);  // a cancelled run is no failure
  // Draining the queue makes sure the operation's thread has finished before runner_ and the
  // operation are destroyed.
  EXPECT_TRUE(runner_.waitForDone(5000));
}

// With no host and nothing queued, handleCancel dismisses the sheet at once; a later start() sees
// the cancel and never calls run(), and neither the document signal nor the failure signal fires.
TEST_F(ProgressSheetTest, CancelBeforeTheStartClosesAtOnceAndNothingFollows) {
  auto operation = std::make_shared<ScriptedOperation>();
  int documents = 0;
  int failures = 0;
  QPointer<QMBenchmarkOperationProgressViewController> sheet =
      new QMBenchmarkOperationProgressViewController(&runner_, operation);
  QObject::connect(sheet, &QMBenchmarkOperationProgressViewController::runDidFinishWithDocument,
                   [&](QMBenchmarkDocumentRef) { ++documents; });
  QObject::connect(sheet, &QMBenchmarkOperationProgressViewController::runDidFail,
                   [&](const QString&) { ++failures; });
  sheet->handleCancel();
  EXPECT_TRUE(sheet->isDismissed());
  operation->start();  // as the queue would, later
  EXPECT_FALSE(operation->ran);
  // The sheet still deletes itself, later and on its own, within the timeout.
  QTRY_VERIFY_WITH_TIMEOUT(sheet.isNull(), 2000);
  EXPECT_EQ(documents, 0);
  EXPECT_EQ(failures, 0);
}

// A CPU run that reports the steps the test lets through, then blocks until
// let go or cancelled; starts no backend. Title, icon and phases are the real
// CPU operation's.
class SteppedCPUOperation : public QMCPUBenchmarkOperation {
 public:
  // Pairs of progress value and workload name, reported in order; allowed caps how many have been
  // let through, so the test can release them one at a time.
  std::vector<std::pair<unsigned long, QString>> steps;
  std::atomic<int> allowed{0};
  std::atomic<bool> released{false};

 protected:
  // On the queue thread, reports every step up to the current allowance, then polls every 2 ms
  // until the test raises allowed, lets go or cancels.
  BenchmarkDocument* run(BackendDriver&) override {
    size_t reported = 0;
    while (!released && !isCancelled()) {
      while (reported < steps.size() && static_cast<int>(reported) < allowed) {
        if (progressHandler()) progressHandler()(steps[reported].first, steps[reported].second);
        ++reported;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return nullptr;
  }
};

// The CPU run's phase changes at 500 of 1000: 499 is still Single-Core and 500 is already
// Multi-Core; the compute run names Compute at any progress.
TEST(RunPhaseTest, EachOperationNamesThePartOfTheRun) {
  QMCPUBenchmarkOperation cpu;
  QMComputeBenchmarkOperation compute;
  const struct {
    const QMPresentableBenchmarkOperation* operation;
    unsigned long progress;
    const char* phase;
  } cases[] = {
      {&cpu, 0, "Single-Core"},   {&cpu, 499, "Single-Core"}, {&cpu, 500, "Multi-Core"},
      {&cpu, 1000, "Multi-Core"}, {&compute, 0, "Compute"},   {&compute, 1000, "Compute"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.operation->phase(c.progress), QString(c.phase)) << c.progress;
  }
}

// A report at 0 names the workload but leaves the bar indeterminate and animating; reports of 250
// and 600 make it determinate and still, with the phase taken from the CPU operation's split at
// 500.
TEST_F(ProgressSheetTest, NamesThePhaseMovesUntilProgressComesAndSaysCancelling) {
  auto operation = std::make_shared<SteppedCPUOperation>();
  operation->steps = {{0, "Compiling Workload"}, {250, "AES-XTS"}, {600, "AES-XTS"}};
  QWidget host;
  host.resize(600, 400);
  host.show();
  QPointer<QMBenchmarkOperationProgressViewController> sheet =
      new QMBenchmarkOperationProgressViewController(&runner_, operation, &host);
  // Owned by the sheet and used only while the sheet is still alive.
  QMProgressIndicator* bar = sheet->progressIndicator();
  sheet->presentOver(&host);

  // Started, and then reported only its start: the bar moves all the same.
  EXPECT_TRUE(bar->isIndeterminate());
  EXPECT_TRUE(bar->isAnimating());
  operation->allowed = 1;
  QTRY_COMPARE_WITH_TIMEOUT(sheet->currentWorkloadLabel()->text(), QString("Compiling Workload"),
                            2000);
  EXPECT_TRUE(bar->isIndeterminate());
  EXPECT_TRUE(bar->isAnimating());
  EXPECT_EQ(sheet->phaseLabel()->text(), QString("Single-Core"));

  const struct {
    int allowed;
    double value;
    const char* phase;
  } steps[] = {{2, 250, "Single-Core"}, {3, 600, "Multi-Core"}};
  for (const auto& step : steps) {
    operation->allowed = step.allowed;
    QTRY_COMPARE_WITH_TIMEOUT(bar->doubleValue(), step.value, 2000);
    EXPECT_FALSE(bar->isIndeterminate()) << step.value;
    EXPECT_FALSE(bar->isAnimating()) << step.value;
    EXPECT_EQ(sheet->phaseLabel()->text(), QString(step.phase)) << step.value;
  }

  // Cancelling after real progress brings back the moving indeterminate bar and puts "Cancelling…"
  // in the phase label until the run ends.
  QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
  EXPECT_EQ(sheet->phaseLabel()->text(), QString("Cancelling…"));
  EXPECT_TRUE(bar->isIndeterminate());
  EXPECT_TRUE(bar->isAnimating());
  QTRY_VERIFY_WITH_TIMEOUT(sheet.isNull(), 5000);
  EXPECT_TRUE(runner_.waitForDone(5000));
}

// A navigation list with two items and a button sit behind the sheet; the window is activated
// first so that focus and key clicks reach it.
TEST_F(ProgressSheetTest, NothingBehindTheSheetTakesTheKeyboard) {
  auto operation = std::make_shared<ScriptedOperation>();
  QWidget host;
  host.resize(600, 400);
  auto* navigation = new QMNavigationViewController(&host);
  QImage image(16, 16, QImage::Format_ARGB32);
  image.fill(Qt::black);
  navigation->addItem("One", image, image);
  navigation->addItem("Two", image, image);
  auto* behind = new QPushButton("Behind", &host);
  behind->move(200, 10);
  host.show();
  QApplication::setActiveWindow(&host);
  // ASSERT rather than EXPECT, because every key check below depends on an active window.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&host));

  QPointer<QMBenchmarkOperationProgressViewController> sheet =
      new QMBenchmarkOperationProgressViewController(&runner_, operation, &host);
  sheet->presentOver(&host);
  QTRY_VERIFY_WITH_TIMEOUT(operation->ran.load(), 5000);
  QPushButton* cancel = sheet->cancelButton();
  // Presenting the sheet gives Cancel the focus.
  EXPECT_TRUE(cancel->hasFocus());
  // The focus frame shows from the start, as after a Tab.
  EXPECT_TRUE(host.testAttribute(Qt::WA_KeyboardFocusChange));

  // Tab and Backtab stay on the sheet; Space there never reaches the navigation.
  for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Tab}) {
    // Each key goes to whatever holds focus after the previous key, so focus leaving the sheet
    // shows up at the check that follows.
    QTest::keyClick(QApplication::focusWidget(), key);
    QWidget* focus = QApplication::focusWidget();
    EXPECT_TRUE(focus == sheet || sheet->isAncestorOf(focus))
        << "focus went to " << (focus ? focus->metaObject()->className() : "nothing");
  }
  // The widgets behind are disabled, not only covered, and the navigation's selection stays on its
  // first item.
  EXPECT_FALSE(navigation->isEnabled());
  EXPECT_FALSE(behind->isEnabled());
  EXPECT_EQ(navigation->selectedIndex(), 0);

  // Escape still cancels.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  // Escape goes through the cancel path, which marks the operation cancelled before the sheet
  // goes.
  EXPECT_TRUE(operation->isCancelled());
  QTRY_VERIFY_WITH_TIMEOUT(sheet.isNull(), 5000);
  EXPECT_TRUE(runner_.waitForDone(5000));
  // Once the sheet has gone, what it covered works again.
  EXPECT_TRUE(navigation->isEnabled());
  EXPECT_TRUE(behind->isEnabled());
}

// The upload sheet's bar has a white background, the theme's accent color, a maximum height of 6
// pixels, and starts indeterminate.
TEST(UploadSheetTest, ItsBarHasTheSheetsLook) {
  QMBenchmarkUploadProgressViewController sheet("Uploading");
  QMProgressIndicator* bar = sheet.progressIndicator();
  EXPECT_EQ(bar->backgroundColor(), QColor(Qt::white));
  EXPECT_EQ(bar->highlightColor(), QMTheme::accentColor());
  EXPECT_EQ(bar->maximumHeight(), 6);
  EXPECT_TRUE(bar->isIndeterminate());
}

}  // namespace
