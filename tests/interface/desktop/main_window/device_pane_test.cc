// Tests of the device information pane: rows without a value are left out,
// the column geometry holds whatever the texts, the underline follows the
// setting at the time a row is made, and on this machine the pane shows the
// processor and the memory the engine reports.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <fstream>
#include <string>

#include "base/gadget/gadget.h"
#include "interface/desktop/app/quillmark_service.h"
#include "interface/desktop/look/window_chrome.h"
#include "interface/desktop/main_window/device_content_view_controller.h"

namespace {

using namespace gadget;

// Collects each row's title text from index 0 up to rowCount() - 1. A comparison of the result
// therefore checks both which rows exist and their order.
QStringList titlesOf(const QMDeviceInfoStackView& stack) {
  QStringList titles;
  for (int i = 0; i < stack.rowCount(); ++i) titles << stack.rowAt(i)->titleLabel()->text();
  return titles;
}

// Linear search that returns the first row whose title matches exactly, or nullptr when no row has
// that title.
const QMSystemMetricRow* rowTitled(const QMDeviceInfoStackView& stack, const QString& title) {
  for (int i = 0; i < stack.rowCount(); ++i) {
    if (stack.rowAt(i)->titleLabel()->text() == title) return stack.rowAt(i);
  }
  return nullptr;
}

// pushRow filters by value. Of the five rows pushed, only "L3 Cache" and "Memory" are kept: an
// empty value, a null QString and a value of only spaces all drop the row. A kept value loses its
// trailing blank, so "16.0 GB " is shown as "16.0 GB".
TEST(DeviceInfoStackViewTest, RowsWithoutValueAreLeftOut) {
  QMDeviceInfoStackView stack;
  stack.pushRow("L3 Cache", "32.0 MB");
  stack.pushRow("L4 Cache", "");
  stack.pushRow("Nothing", QString());
  stack.pushRow("Blanks", "  ");
  stack.pushRow("Memory", "16.0 GB ");  // a composed text without its second part
  EXPECT_EQ(titlesOf(stack), QStringList({"L3 Cache", "Memory"}));
  EXPECT_EQ(stack.rowAt(1)->valueLabel()->text(), QString("16.0 GB"));
  // With two rows kept, index 2 is past the end, and rowAt answers nullptr rather than a row.
  EXPECT_EQ(stack.rowAt(2), nullptr);
}

// The underline setting is read when a row is made. Turning it on after the first push leaves
// "Before" without an underline and gives one only to "After".
TEST(DeviceInfoStackViewTest, UnderlineFollowsTheSettingWhenARowIsMade) {
  QMDeviceInfoStackView stack;
  stack.pushRow("Before", "1");
  stack.setUnderlineVisible(true);
  stack.pushRow("After", "2");
  // The stack is sized and shown because Qt reports isVisible() false for any child of a hidden
  // widget. Without show(), both expectations below would read false.
  stack.resize(400, 200);
  stack.show();
  EXPECT_FALSE(stack.rowAt(0)->underline()->isVisible());
  EXPECT_TRUE(stack.rowAt(1)->underline()->isVisible());
}

TEST(DeviceInfoStackViewTest, TitleColumnAndValueOffsetHoldWhateverTheTexts) {
  QMDeviceInfoStackView stack;
  stack.setUnderlineVisible(true);
  // An overlong title and a value long enough to wrap. The geometry below must not move for either
  // of them.
  stack.pushRow("A title far longer than its column could ever hold in one line", "short");
  stack.pushRow("T",
                "A value that is long enough to wrap over several lines in a narrow pane "
                "without pushing its column to the left of where it starts");
  stack.resize(420, 300);
  stack.show();
  // Waiting for the window to be exposed lets the layout run, so the geometry read below is the
  // final one.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&stack));
  for (int i = 0; i < stack.rowCount(); ++i) {
    const QMSystemMetricRow* row = stack.rowAt(i);
    // The title column starts at x 0 with the fixed kTitleWidth, however long its text is.
    EXPECT_EQ(row->titleLabel()->x(), 0);
    EXPECT_EQ(row->titleLabel()->width(), QMSystemMetricRow::kTitleWidth);
    EXPECT_EQ(row->valueLabel()->x(), QMSystemMetricRow::kValueOffset);
    // QRect::right() is x + width - 1, so the value label reaching the row's last pixel column
    // means it spans from kValueOffset to the row's right edge.
    EXPECT_EQ(row->valueLabel()->geometry().right(), row->width() - 1);
    EXPECT_EQ(row->underline()->height(), 1);
    EXPECT_EQ(row->underline()->width(), row->width());
    // The underline is a one-pixel, full-width strip on the row's last pixel row, for the same
    // reason bottom() is compared with height() - 1.
    EXPECT_EQ(row->underline()->geometry().bottom(), row->height() - 1);
    EXPECT_EQ(row->valueLabel()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
  }
}

TEST(DeviceContentViewControllerTest, BuildsTheThirteenRowsInOrderWithoutEmptyOnes) {
  // Starts from the default engine and replaces only the three metric functions below, so the rest
  // of the engine stays as the service normally has it.
  QMQuillmarkService::Engine engine = QMQuillmarkService::defaultEngine();
  // Every metric not listed returns an empty string, and the pane must leave those rows out.
  engine.metricText = [](SystemMetricType type) -> std::string {
    switch (type) {
      case kSystemMetricOS:
        return "Debian GNU/Linux 12 (bookworm)";
      case kSystemMetricModel:
        return "Example Model";
      case kSystemMetricProcessor:
        return "Example CPU";
      case kSystemMetricProcessorFrequency:
        return "3.00 GHz";
      case kSystemMetricProcessorL1D:
        return "48.0 KB";
      case kSystemMetricProcessorL1I:
        return "32.0 KB";
      case kSystemMetricProcessorL2:
        return "1.25 MB";
      case kSystemMetricProcessorL3:
        return "24.0 MB";
      case kSystemMetricMemory:
        return "15.6 GB";
      default:
        return "";
    }
  };
  // Byte counts match the texts above: 48 << 10 is 49152 bytes, or 48 KB; 1280 << 10 is 1.25 MB;
  // 24 << 20 is 24 MB. The L2 count of 8 is what gives the "x 8" suffix checked below.
  engine.metricInteger = [](SystemMetricType type) -> int64_t {
    switch (type) {
      case kSystemMetricProcessorFrequency:
        return 3000000000;
      case kSystemMetricProcessorL1D:
        return 48 << 10;
      case kSystemMetricProcessorL1I:
        return 32 << 10;
      case kSystemMetricProcessorL2:
        return 1280 << 10;
      case kSystemMetricProcessorL2Count:
        return 8;
      case kSystemMetricProcessorL3:
        return 24 << 20;
      default:
        return 0;  // no L4 cache
    }
  };
  // An empty list of compute APIs, so the pane's content depends only on the faked metrics.
  engine.availableComputeAPIs = [] { return std::vector<ComputeAPI>(); };
  QMQuillmarkService service(engine);
  QMDeviceContentViewController pane(&service);
  // The spy is created only after the pane exists. If loading already finished during
  // construction, the signal is gone, so isLoaded() is checked before waiting.
  QSignalSpy loaded(&pane, &QMDeviceContentViewController::loaded);
  ASSERT_TRUE(pane.isLoaded() || loaded.wait(5000));
  // No model id, motherboard, processor id, firmware or L4 cache: no such rows.
  EXPECT_EQ(titlesOf(*pane.yourDeviceStackView()),
            QStringList({"OS", "Model", "CPU", "L1 Data Cache", "L1 Instruction Cache", "L2 Cache",
                         "L3 Cache", "Memory"}));
  // The L2 row combines the size text with the count: "1.25 MB" and 8 become "1.25 MB x 8".
  EXPECT_EQ(rowTitled(*pane.yourDeviceStackView(), "L2 Cache")->valueLabel()->text(),
            QString("1.25 MB x 8"));
  // The CPU row joins the processor name and the frequency text with " @ ".
  EXPECT_EQ(rowTitled(*pane.yourDeviceStackView(), "CPU")->valueLabel()->text(),
            QString("Example CPU @ 3.00 GHz"));
}

// Uses the real service on the machine running the test. The checks therefore compare only
// prefixes against values read independently.
TEST(DeviceContentViewControllerTest, ShowsThisMachinesProcessorAndMemory) {
  QMQuillmarkService service;
  QMDeviceContentViewController pane(&service);
  QSignalSpy loaded(&pane, &QMDeviceContentViewController::loaded);
  // A longer timeout than the faked test, since the real metrics are gathered from the system.
  ASSERT_TRUE(pane.isLoaded() || loaded.wait(30000));
  const QMDeviceInfoStackView& stack = *pane.yourDeviceStackView();

  const QMSystemMetricRow* cpu = rowTitled(stack, "CPU");
  ASSERT_NE(cpu, nullptr);
  const QString processorName =
      QString::fromStdString(sysinfo_value_string(kSystemMetricProcessor));
  EXPECT_FALSE(processorName.isEmpty());
  // startsWith, because the row may append the frequency after the name.
  EXPECT_TRUE(cpu->valueLabel()->text().startsWith(processorName));

  const QMSystemMetricRow* memory = rowTitled(stack, "Memory");
  ASSERT_NE(memory, nullptr);
  // The installed memory as the engine formats it: MemTotal of /proc/meminfo.
  const int64_t bytes = sysinfo_value_integer(kSystemMetricMemory);
  std::ifstream meminfo("/proc/meminfo");
  std::string key;
  int64_t kilobytes = 0;
  while (meminfo >> key && key != "MemTotal:") meminfo.ignore(1 << 10, '\n');
  meminfo >> kilobytes;
  // For example, a MemTotal of 16000000 kB must come back as 16384000000 bytes.
  EXPECT_EQ(bytes, kilobytes * 1024);
  // The row text begins with that byte count formatted in byte units, as the engine's own
  // formatter renders it.
  EXPECT_TRUE(memory->valueLabel()->text().startsWith(QString::fromStdString(
      sysinfo_format(static_cast<long long>(bytes), kSystemMetricUnitBytes))));
  EXPECT_NE(rowTitled(stack, "OS"), nullptr);
}

// The "threadsafe" style re-executes the test binary for the death statement instead of only
// forking. That is the style gtest advises once threads may be running, as Qt may start them.
TEST(DeviceContentViewControllerDeathTest, RefusesToRunWithoutAService) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Constructing the controller with a null service must terminate, writing this message. The
  // expected text is matched as a regular expression against the dying process's stderr.
  EXPECT_DEATH(QMDeviceContentViewController(nullptr),
               "quillmark service can't be nil to run QMDeviceContentViewController");
}

}  // namespace
