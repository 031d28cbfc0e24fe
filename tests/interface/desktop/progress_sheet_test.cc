// Tests of the run sheet and its progress bar: the bar's value stays within its
// bounds and fills its share of the width, the indeterminate phase wraps, the
// sheet shows what the run reports, and Cancel behaves by the run's state:
// before the start it closes the sheet with no completion to follow, during the
// run it animates the bar and waits for the run to end.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <thread>

#include "interface/desktop/qm_benchmark_operation_progress_view_controller.h"
#include "interface/desktop/qm_benchmark_runner_service.h"
#include "interface/desktop/qm_cover_animator.h"
#include "interface/desktop/qm_progress_indicator.h"
#include "interface/desktop/qm_run_operation.h"

namespace {

using quillmark::BackendDriver;
using quillmark::BenchmarkDocument;

// Reports the progress the test asks for, then blocks until let go or
// cancelled; starts no backend.
class ScriptedOperation : public QMBenchmarkOperation, public QMPresentableBenchmarkOperation {
 public:
  // Tests the progress bar's clamping, fill, painting and indeterminate phase, the cover
  // animator's off-screen rectangles and slide animations, and the progress sheet's handling of a
  // run. ScriptedOperation runs on the runner's queue thread: it reports 500 with a workload name
  // through its progress handler and then polls until the test releases it or it is cancelled, so
  // the sheet's view of a running, cancellable operation can be checked from the test thread. Its
  // atomic flags are the only state the two threads share. The sheet tests follow a fixed order:
  // build the sheet, connect its signals, present it, then cancel it and wait for it to delete
  // itself.
  QString className() const override { return "ScriptedOperation"; }
  QString title() const override { return "Scripted Benchmark"; }
  QImage icon() const override {
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(Qt::red);
    return image;
  }
  // Both flags are atomic because the queue thread writes them while the test thread reads them.
  std::atomic<bool> released{false};
  std::atomic<bool> ran{false};

 protected:
  // On the queue thread, as a driver's reader would report.
  BenchmarkDocument* run(BackendDriver&) override {
    ran = true;
    // A handler is not always installed, so it is called only when one is present.
    if (progressHandler()) progressHandler()(500, "Scripted Workload");
    while (!released && !isCancelled()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // Returning nullptr means the run produces no document.
    return nullptr;
  }
};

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
  EXPECT_EQ(bar.maxValue(), 100);
  bar.setDoubleValue(80);
  bar.setMaxValue(50);
  // Lowering the maximum from 100 to 50 pulls the value of 80 down to 50.
  EXPECT_EQ(bar.doubleValue(), 50);
  bar.setMinValue(60);  // above the maximum: the value follows the minimum, then the maximum
  EXPECT_EQ(bar.doubleValue(), 50);
  bar.setMaxValue(100);
  bar.setMinValue(70);
  // With bounds of 70 to 100, a value of 50 rises to the new minimum of 70, which is 0 % of the
  // range, hence a fraction of 0.
  EXPECT_EQ(bar.doubleValue(), 70);
  EXPECT_DOUBLE_EQ(bar.fraction(), 0.0);
}

TEST(ProgressIndicatorTest, HalfAThousandPaintsTheLeftHalf) {
  QMProgressIndicator bar;
  bar.setBackgroundColor(Qt::white);
  bar.setHighlightColor(QColor(6, 127, 192));
  bar.setMaxValue(1000);
  bar.setDoubleValue(500);
  bar.resize(200, 6);
  // grab() renders the widget off screen. At 200 pixels wide, a value of 500/1000 fills pixels
  // 0–99, so x = 50 is highlighted and x = 150 shows the background.
  const QImage image = bar.grab().toImage();
  const int y = image.height() / 2;
  EXPECT_EQ(QColor(image.pixel(image.width() / 4, y)), QColor(6, 127, 192));
  EXPECT_EQ(QColor(image.pixel(image.width() * 3 / 4, y)), QColor(Qt::white));
}

TEST(ProgressIndicatorTest, IndeterminatePhaseAdvancesAndWraps) {
  QMProgressIndicator bar;
  bar.setIndeterminateOffset(0.995);
  bar.advanceAnimation();
  // A single advance steps by 0.01: 0.995 + 0.01 wraps past 1 to 0.005.
  EXPECT_NEAR(bar.indeterminateOffset(), 0.005, 1e-6);
  bar.setIndeterminateOffset(0.0);
  for (int i = 0; i < 50; ++i) bar.advanceAnimation();
  // Fifty steps of 0.01 from 0 give 0.5.
  EXPECT_NEAR(bar.indeterminateOffset(), 0.5, 1e-5);

  bar.setIndeterminate(true);
  bar.startAnimation();
  EXPECT_TRUE(bar.isAnimating());
  const double before = bar.indeterminateOffset();
  // Waiting 100 ms lets the animation timer fire at least once.
  QTest::qWait(100);
  EXPECT_NE(bar.indeterminateOffset(), before);
  bar.stopAnimation();
  EXPECT_FALSE(bar.isAnimating());
}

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
  // Without a presenting widget there is nothing to size from, so the result is an empty
  // rectangle.
  EXPECT_TRUE(QMCoverAnimator(1).offScreenRectRelativeTo(nullptr).isEmpty());
}

TEST(CoverAnimatorTest, SlidesInFromAboveOntoTheBoundsAndOutAgain) {
  QWidget presenting;
  presenting.resize(300, 200);
  presenting.show();
  auto* sheet = new QWidget;
  QMCoverAnimator animator(QMCoverAnimator::kFromAbove);
  animator.animatePresentation(sheet, &presenting);
  // Presenting reparents the sheet into the presenting widget.
  EXPECT_EQ(sheet->parentWidget(), &presenting);
  EXPECT_LT(sheet->y(), 0);  // starts above the top edge
  QTRY_COMPARE_WITH_TIMEOUT(sheet->geometry(), presenting.rect(), 2000);
  // After the slide ends, the sheet keeps covering the presenting widget's bounds across a resize.
  presenting.resize(400, 250);  // keeps covering after a resize
  EXPECT_EQ(sheet->geometry(), presenting.rect());

  bool done = false;
  animator.animateDismissal(sheet, &presenting, [&] { done = true; });
  QTRY_VERIFY_WITH_TIMEOUT(done, 2000);
  EXPECT_FALSE(sheet->isVisible());
  // The dismissal uses the size after the resize: it ends one full height (250) above the top
  // edge.
  EXPECT_EQ(sheet->geometry(), QRect(0, -250, 400, 250));
  // Deleting a child also removes it from its parent, so the stack-allocated parent does not
  // delete it a second time.
  delete sheet;
}

class ProgressSheetTest : public ::testing::Test {
 protected:
  QMBenchmarkRunnerService runner_;
};

TEST_F(ProgressSheetTest, ShowsTheRunThenCancelAnimatesAndWaitsForTheRunToEnd) {
  auto operation = std::make_shared<ScriptedOperation>();
  QWidget host;
  host.resize(600, 400);
  host.show();
  // The QPointer becomes null once the sheet deletes itself, which is how the test sees the
  // dismissal finish.
  QPointer<QMBenchmarkOperationProgressViewController> sheet =
      new QMBenchmarkOperationProgressViewController(&runner_, operation, &host);
  EXPECT_EQ(sheet->titleTextField()->text(), QString("Scripted Benchmark"));
  EXPECT_FALSE(sheet->iconImageView()->pixmap().isNull());
  EXPECT_EQ(sheet->progressIndicator()->maxValue(), 1000);
  // Before any report arrives, both labels show "-".
  EXPECT_EQ(sheet->currentWorkloadLabel()->text(), QString("-"));
  EXPECT_EQ(sheet->elapsedLabel()->text(), QString("-"));

  int failures = 0;
  QObject::connect(sheet, &QMBenchmarkOperationProgressViewController::runDidFail,
                   [&](const QString&) { ++failures; });
  bool dismissHandlerCalled = false;
  sheet->setOnDismissHandler([&] { dismissHandlerCalled = true; });
  sheet->presentOver(&host);
  QTRY_VERIFY_WITH_TIMEOUT(operation->ran.load(), 5000);
  QTRY_COMPARE_WITH_TIMEOUT(sheet->currentWorkloadLabel()->text(), QString("Scripted Workload"),
                            2000);
  // The sheet's bar mirrors the 500 reported by the operation on a 1000 scale.
  EXPECT_EQ(sheet->progressIndicator()->doubleValue(), 500);
  EXPECT_DOUBLE_EQ(sheet->progressIndicator()->fraction(), 0.5);
  QTRY_COMPARE_WITH_TIMEOUT(sheet->elapsedLabel()->text(), QString("00:00:00"), 2000);

  QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
  // During a run, Cancel switches the bar to an animated indeterminate state instead of closing
  // the sheet.
  EXPECT_TRUE(sheet->progressIndicator()->isIndeterminate());
  EXPECT_TRUE(sheet->progressIndicator()->isAnimating());
  EXPECT_FALSE(sheet->isDismissed());  // waits for the run
  // The sheet closes only after run() notices the cancel and returns, and then it deletes itself.
  QTRY_VERIFY_WITH_TIMEOUT(sheet.isNull(), 5000);
  EXPECT_TRUE(dismissHandlerCalled);
  EXPECT_EQ(failures, 0);  // a cancelled run is no failure
  // Waits up to 5 s for the runner's queue to finish before the fixture is destroyed.
  EXPECT_TRUE(runner_.waitForDone(5000));
}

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
  // Before the run has started, cancelling dismisses the sheet at once.
  sheet->handleCancel();
  EXPECT_TRUE(sheet->isDismissed());
  operation->start();  // as the queue would, later
  // A start after the cancel never enters run(), so no document and no failure can follow.
  EXPECT_FALSE(operation->ran);
  QTRY_VERIFY_WITH_TIMEOUT(sheet.isNull(), 2000);
  EXPECT_EQ(documents, 0);
  EXPECT_EQ(failures, 0);
}

}  // namespace
