// Tests of the stress test's sheets: the preset file read defensively, the
// options sheet's defaults, presets, "Custom...", enabled states and the limits
// Done reports, and the Stop button calling its handler.
#include "interface/desktop/older_ui/stress_test_panels.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <optional>
#include <utility>

#include "base/asset_manager.h"

namespace {

// Three usable presets and one with the unknown mode "sideways"; all four are listed, and
// "Custom..." is added after them, giving 5 entries.
const QByteArray kPresets = R"([
  {"title": "2 Hours 30 Minutes", "mode": "duration", "minutes": 150},
  {"title": "45 Minutes", "mode": "duration", "minutes": 45},
  {"title": "10 Iterations", "mode": "iterations", "iterations": 10},
  {"title": "Strange", "mode": "sideways", "minutes": 5}
])";

// The pair Done reports; exact double comparison works here because every expected value is a
// whole number of seconds.
struct Reported {
  long long iterations;
  double seconds;
  bool operator==(const Reported& o) const {
    return iterations == o.iterations && seconds == o.seconds;
  }
};

class StressOptionsTest : public ::testing::Test {
 protected:
  void open(const QByteArray& presets) {
    // The loader returns the given bytes in place of the preset asset.
    panel_ = std::make_unique<QMStressTestOptionsPanel>([presets] { return presets; }, nullptr);
    panel_->setDoneHandler([this](long long i, double s) { reported_ = Reported{i, s}; });
    panel_->setCancelHandler([this] { ++cancels_; });
  }
  // Calls the preset handler explicitly, so the preset is applied whether or not setting the index
  // triggers it.
  void choose(int index) {
    panel_->presetsPopUpButton()->setCurrentIndex(index);
    panel_->handlePresetChanged();
  }
  QStringList fields() const {
    return {panel_->hoursTextField()->text(), panel_->minutesTextField()->text(),
            panel_->iterationsTextField()->text()};
  }
  Reported done() {
    // Clearing first keeps a value from an earlier click from passing; with no report, {-1, -1}
    // matches no expected case.
    reported_.reset();
    QTest::mouseClick(panel_->doneButton(), Qt::LeftButton);
    EXPECT_TRUE(reported_.has_value());
    return reported_.value_or(Reported{-1, -1});
  }

  std::unique_ptr<QMStressTestOptionsPanel> panel_;
  std::optional<Reported> reported_;
  int cancels_ = 0;
};

TEST(StressPresetsTest, OnlyTitledPresetsWithLimitsInRangeAreRead) {
  // An empty string, a lone object instead of an array, and truncated JSON each give no presets.
  EXPECT_TRUE(QMStressTestOptionsPanel::presetsFromJSON("").isEmpty());
  EXPECT_TRUE(QMStressTestOptionsPanel::presetsFromJSON("{\"title\": \"x\"}").isEmpty());
  EXPECT_TRUE(QMStressTestOptionsPanel::presetsFromJSON("[{\"title\": ").isEmpty());
  const QList<QMStressTestPreset> presets = QMStressTestOptionsPanel::presetsFromJSON(R"([
    {"title": "ok", "mode": "duration", "minutes": 30},
    {"mode": "duration", "minutes": 30},
    "a string",
    {"title": "negative", "mode": "duration", "minutes": -5},
    {"title": "too long", "mode": "duration", "minutes": 99999999},
    {"title": "too many", "mode": "iterations", "iterations": 99999999999},
    {"title": "many", "mode": "iterations", "iterations": 100000}
  ])");
  // Kept: "ok" and "many". Dropped: no title, a string entry, -5 minutes, 99999999 minutes and
  // 99999999999 iterations, while 100000 iterations is still in range.
  ASSERT_EQ(presets.size(), 2);
  EXPECT_EQ(presets[0].title, "ok");
  EXPECT_EQ(presets[0].minutes, 30);
  EXPECT_EQ(presets[1].title, "many");
  EXPECT_EQ(presets[1].iterations, 100000);
}

TEST(StressPresetsTest, TheArchivedPresetsAreReadable) {
  // The asset manager singleton is created before the panel reads its real presets.
  AssetManager::instance();
  const QList<QMStressTestPreset> presets = QMStressTestOptionsPanel(nullptr).presets();
  ASSERT_FALSE(presets.isEmpty());
  for (const QMStressTestPreset& preset : presets) {
    // Every shipped preset uses one of the two modes the panel knows.
    EXPECT_TRUE(preset.mode == "duration" || preset.mode == "iterations")
        << qPrintable(preset.title);
  }
}

TEST_F(StressOptionsTest, WithoutPresetsTheDefaultsStand) {
  open(QByteArray());
  // Defaults: 1 hour, 0 minutes, 1 iteration.
  EXPECT_EQ(fields(), QStringList({"1", "0", "1"}));
  EXPECT_TRUE(panel_->runForeverButton()->isChecked());
  EXPECT_TRUE(panel_->limitTestsByTimeButton()->isChecked());
  // Without presets, the list holds only "Custom...".
  ASSERT_EQ(panel_->presetsPopUpButton()->count(), 1);
  EXPECT_EQ(panel_->presetsPopUpButton()->itemText(0), "Custom...");
  // Run for ever: every limit control is off.
  EXPECT_FALSE(panel_->presetsPopUpButton()->isEnabled());
  EXPECT_FALSE(panel_->hoursTextField()->isEnabled());
  EXPECT_TRUE(panel_->runForeverButton()->isEnabled());
  EXPECT_TRUE(panel_->limitTestsButton()->isEnabled());
}

TEST_F(StressOptionsTest, PresetsFillTheFieldsAndDoneReportsOneLimit) {
  open(kPresets);
  ASSERT_EQ(panel_->presetsPopUpButton()->count(), 5);
  EXPECT_EQ(panel_->presetsPopUpButton()->itemText(4), "Custom...");
  // Limits must be on; in run-forever mode Done reports {0, 0} whatever the fields say.
  panel_->limitTestsButton()->setChecked(true);
  const struct {
    int index;
    QStringList fields;
    Reported reported;
  } cases[] = {
      {0, {"2", "30", "0"}, {0, 9000.0}},
      {1, {"0", "45", "0"}, {0, 2700.0}},
      {2, {"0", "0", "10"}, {10, 0.0}},
  };
  for (const auto& c : cases) {
    choose(c.index);
    EXPECT_EQ(fields(), c.fields) << c.index;
    EXPECT_EQ(done(), c.reported) << c.index;
  }
  // An unknown mode changes no field.
  const QStringList before = fields();
  // Index 3 is "Strange", whose mode is "sideways".
  choose(3);
  EXPECT_EQ(fields(), before);
}

TEST_F(StressOptionsTest, DoneReportsTheChosenModeOnly) {
  open(kPresets);
  panel_->hoursTextField()->setText("1");
  panel_->minutesTextField()->setText("30");
  panel_->iterationsTextField()->setText("25");
  // Run for ever ignores the fields.
  EXPECT_EQ(done(), (Reported{0, 0.0}));
  panel_->limitTestsButton()->setChecked(true);
  panel_->limitTestsByTimeButton()->setChecked(true);
  // 1 hour 30 minutes is 5400 s; the iteration field is ignored in this mode.
  EXPECT_EQ(done(), (Reported{0, 5400.0}));
  panel_->limitTestsByIterationsButton()->setChecked(true);
  // By iterations, the time fields are ignored: 25 iterations, 0 seconds.
  EXPECT_EQ(done(), (Reported{25, 0.0}));
  // Text that is no number reads as 0.
  panel_->iterationsTextField()->setText("lots");
  EXPECT_EQ(done(), (Reported{0, 0.0}));
}

TEST_F(StressOptionsTest, ModesEnableTheirOwnFields) {
  open(kPresets);
  const struct {
    // Pointers to the panel's button accessors let each case pick which radio buttons to turn on.
    QRadioButton* (QMStressTestOptionsPanel::*limit)() const;
    QRadioButton* (QMStressTestOptionsPanel::*by)() const;
    bool presets, time, iterations;
  } cases[] = {
      {&QMStressTestOptionsPanel::runForeverButton,
       &QMStressTestOptionsPanel::limitTestsByTimeButton, false, false, false},
      {&QMStressTestOptionsPanel::limitTestsButton,
       &QMStressTestOptionsPanel::limitTestsByTimeButton, true, true, false},
      {&QMStressTestOptionsPanel::limitTestsButton,
       &QMStressTestOptionsPanel::limitTestsByIterationsButton, true, false, true},
  };
  for (const auto& c : cases) {
    (panel_.get()->*c.by)()->setChecked(true);
    (panel_.get()->*c.limit)()->setChecked(true);
    // The mode handler is called directly after each change to the radio buttons.
    panel_->handleModeChanged();
    EXPECT_EQ(panel_->presetsPopUpButton()->isEnabled(), c.presets);
    EXPECT_EQ(panel_->hoursTextField()->isEnabled(), c.time);
    EXPECT_EQ(panel_->minutesTextField()->isEnabled(), c.time);
    EXPECT_EQ(panel_->iterationsTextField()->isEnabled(), c.iterations);
    // The radio pairs: one of each pair is on.
    EXPECT_NE(panel_->runForeverButton()->isChecked(), panel_->limitTestsButton()->isChecked());
    EXPECT_NE(panel_->limitTestsByTimeButton()->isChecked(),
              panel_->limitTestsByIterationsButton()->isChecked());
  }
  // A user's clicks do the same.
  panel_->runForeverButton()->click();
  EXPECT_FALSE(panel_->iterationsTextField()->isEnabled());
  panel_->limitTestsButton()->click();
  EXPECT_TRUE(panel_->limitTestsButton()->isChecked());
  EXPECT_TRUE(panel_->iterationsTextField()->isEnabled());
  panel_->limitTestsByTimeButton()->click();
  EXPECT_TRUE(panel_->hoursTextField()->isEnabled());
  EXPECT_FALSE(panel_->iterationsTextField()->isEnabled());
}

TEST_F(StressOptionsTest, CustomOnlyMovesTheFocus) {
  open(kPresets);
  panel_->limitTestsButton()->setChecked(true);
  // Preset 2 is an iterations preset, which also switches the mode to by-iterations.
  choose(2);  // by iterations
  panel_->iterationsTextField()->setText("33");
  const QStringList before = fields();
  const bool timeEnabled = panel_->hoursTextField()->isEnabled();
  // Index 4 is "Custom...": the fields, enabled states and mode stay as they were.
  choose(4);
  EXPECT_EQ(fields(), before);
  EXPECT_EQ(panel_->hoursTextField()->isEnabled(), timeEnabled);
  EXPECT_TRUE(panel_->limitTestsByIterationsButton()->isChecked());
  // With the mode by iterations, focus moves to the iterations field.
  EXPECT_EQ(panel_->focusWidget(), panel_->iterationsTextField());
}

TEST_F(StressOptionsTest, ButtonsWithoutHandlersDoNothing) {
  open(kPresets);
  QTest::mouseClick(panel_->cancelButton(), Qt::LeftButton);
  EXPECT_EQ(cancels_, 1);
  // With both handlers cleared, Done, Cancel and Escape neither count a cancel nor hide the panel.
  panel_->setDoneHandler(nullptr);
  panel_->setCancelHandler(nullptr);
  panel_->show();
  QTest::mouseClick(panel_->doneButton(), Qt::LeftButton);
  QTest::mouseClick(panel_->cancelButton(), Qt::LeftButton);
  QTest::keyClick(panel_.get(), Qt::Key_Escape);
  EXPECT_TRUE(panel_->isVisible());
  EXPECT_EQ(cancels_, 1);
}

// The Stop button and Escape both call the handler once each; the panel never hides itself.
TEST(StressPanelTest, StopCallsItsHandler) {
  QMStressTestPanel panel;
  panel.show();
  QTest::mouseClick(panel.stopButton(), Qt::LeftButton);  // no handler: nothing
  EXPECT_TRUE(panel.isVisible());
  int stops = 0;
  panel.setCancelHandler([&stops] { ++stops; });
  QTest::mouseClick(panel.stopButton(), Qt::LeftButton);
  QTest::keyClick(&panel, Qt::Key_Escape);
  EXPECT_EQ(stops, 2);
  EXPECT_TRUE(panel.isVisible());
}

}  // namespace
