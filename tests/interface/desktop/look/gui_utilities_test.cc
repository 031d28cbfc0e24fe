// Tests of the small helpers the windows share: the string bridge over the
// engine's string table, image tinting, the medium font, timers that carry
// their own tick function, where a window dragged by its background goes, and
// the cascade of windows opened one after another, and message boxes that show
// outside text (file names, server replies) as it is.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "base/string_table.h"
#include "interface/desktop/app/application_delegate.h"
#include "interface/desktop/app/menu_controller.h"
#include "interface/desktop/app/string_bridge.h"
#include "interface/desktop/look/block_timer.h"
#include "interface/desktop/look/elided_label.h"
#include "interface/desktop/look/utilities.h"
#include "interface/desktop/look/window_chrome.h"
#include "interface/desktop/look/window_placement.h"
#include "interface/desktop/results/cascading_window_controller.h"
#include "interface/desktop/results/hardened_web_view.h"
#include "interface/desktop/sharing/dropbox_preferences_view_controller.h"
#include "interface/desktop/sharing/dropbox_service.h"

namespace {

class StringBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override { QMStringBridge::setStringTableForTesting(&table_); }
  void TearDown() override { QMStringBridge::setStringTableForTesting(nullptr); }

  StringTable table_{std::map<std::string, std::string>{
      {"two", "$1 and $2"}, {"plain", "No arguments"}, {"empty", ""}, {"four", "$4$3$2$1"}}};
};

TEST_F(StringBridgeTest, ReplacesArgumentsAndLeavesNullOnesOut) {
  EXPECT_EQ(QMStringBridge::stringForKey("two", "café", "tea"), QString("café and tea"));
  EXPECT_EQ(QMStringBridge::stringForKey("two", QString()), QString(" and "));
  EXPECT_EQ(QMStringBridge::stringForKey("four", "a", "b", "c", "d"), QString("dcba"));
  EXPECT_EQ(QMStringBridge::stringForKey("plain"), QString("No arguments"));
  // A key the table lacks.
  const QString missing = QMStringBridge::stringForKey("no_such_key", "x");
  EXPECT_TRUE(missing.isEmpty());
  EXPECT_FALSE(missing.isNull());
}

TEST_F(StringBridgeTest, TransformerShowsTextsOfKeysAndPassesEverythingElse) {
  struct Case {
    QVariant input;
    QVariant expected;
  };
  const Case cases[] = {
      {QVariant(QString("plain")), QVariant(QString("No arguments"))},
      {QVariant(QString("Not a key")), QVariant(QString("Not a key"))},
      {QVariant(QString("empty")), QVariant(QString("empty"))},  // a key whose text is empty
      {QVariant(42), QVariant(42)},
      {QVariant(), QVariant()},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(QMStringBridge::transformedValue(c.input), c.expected)
        << qPrintable(c.input.toString());
  }
}

TEST(StringConversionTest, GivesUtf8AndStopsAtNul) {
  EXPECT_EQ(qmToStdString(QString("Größe Ω")), std::string("Gr\xC3\xB6\xC3\x9F"
                                                           "e \xCE\xA9"));
  EXPECT_EQ(qmToStdString(QString()), std::string());
  EXPECT_EQ(qmToStdString(QString("ab") + QChar(0) + QString("cd")), std::string("ab"));
  EXPECT_EQ(qmFromStdString("Gr\xC3\xB6\xC3\x9F"
                            "e"),
            QString("Größe"));
}

TEST(TintedImageTest, KeepsAlphaAndTakesTheColour) {
  QImage icon(3, 1, QImage::Format_ARGB32);
  icon.setPixelColor(0, 0, QColor(0, 0, 0, 0));        // transparent
  icon.setPixelColor(1, 0, QColor(10, 200, 30, 255));  // opaque
  icon.setPixelColor(2, 0, QColor(0, 0, 0, 128));      // half transparent
  const QColor accent(6, 127, 192);
  const QImage tinted = qmTintedImage(icon, accent).convertToFormat(QImage::Format_ARGB32);

  EXPECT_EQ(tinted.pixelColor(0, 0).alpha(), 0);
  EXPECT_EQ(tinted.pixelColor(1, 0), accent);
  const QColor half = tinted.pixelColor(2, 0);
  EXPECT_EQ(half.alpha(), 128);
  EXPECT_NEAR(half.red(), 6, 2);
  EXPECT_NEAR(half.green(), 127, 2);
  EXPECT_NEAR(half.blue(), 192, 2);
  // The original is untouched.
  EXPECT_EQ(icon.pixelColor(1, 0), QColor(10, 200, 30, 255));
  EXPECT_TRUE(qmTintedImage(QImage(), accent).isNull());
}

TEST(MediumFontTest, HasTheSizeAndTheMediumWeight) {
  const QFont font = qmMediumSystemFont(13);
  EXPECT_EQ(font.pointSizeF(), 13.0);
  EXPECT_EQ(font.weight(), QFont::Medium);
}

TEST(BlockTimerTest, SingleShotTimerTicksOnce) {
  int ticks = 0;
  std::unique_ptr<QMBlockTimer> timer(
      QMBlockTimer::scheduledTimerWithTimeInterval(0.01, false, [&ticks] { ++ticks; }));
  QTest::qWait(120);
  EXPECT_EQ(ticks, 1);
  EXPECT_FALSE(timer->isActive());
}

TEST(BlockTimerTest, UnscheduledTimerWaitsForStart) {
  int ticks = 0;
  std::unique_ptr<QMBlockTimer> timer(
      QMBlockTimer::timerWithTimeInterval(0.01, true, [&ticks] { ++ticks; }));
  QTest::qWait(60);
  EXPECT_EQ(ticks, 0);
  timer->start();
  EXPECT_TRUE(QTest::qWaitFor([&ticks] { return ticks >= 2; }, 2000));
}

TEST(BlockTimerTest, StoppingEndsTheCallsAndDeletingReleasesTheHandler) {
  auto held = std::make_shared<int>(0);
  std::weak_ptr<int> watch = held;
  QMBlockTimer* timer =
      QMBlockTimer::scheduledTimerWithTimeInterval(0.005, true, [held] { ++*held; });
  int* count = held.get();
  held.reset();  // the timer's handler is now the only owner
  ASSERT_TRUE(QTest::qWaitFor([count] { return *count >= 2; }, 2000));
  timer->stop();
  const int stoppedAt = *count;
  QTest::qWait(50);
  EXPECT_EQ(*count, stoppedAt);
  EXPECT_FALSE(watch.expired());
  delete timer;
  EXPECT_TRUE(watch.expired());
}

TEST(BlockTimerTest, TimerWithoutHandlerTicksHarmlessly) {
  std::unique_ptr<QMBlockTimer> timer(QMBlockTimer::scheduledTimerWithTimeInterval(0.0, false, {}));
  QSignalSpy timeouts(timer.get(), &QTimer::timeout);
  EXPECT_TRUE(timeouts.wait(1000));
  timer->tick();
}

TEST(WindowDragTest, TopEdgeStopsAtTheScreenTop) {
  const QRect screen(0, 0, 1600, 1000);
  struct Case {
    QPoint mouse;
    QPoint offset;
    QPoint expected;
  };
  const Case cases[] = {
      {{500, 300}, {100, 20}, {400, 280}},    // within the screen
      {{500, 5}, {100, 20}, {400, 0}},        // dragged above the top: held there
      {{-300, 400}, {100, 20}, {-400, 380}},  // sideways past the edge: not limited
      {{500, 1400}, {100, 20}, {400, 1380}},  // downwards: not limited
  };
  for (const Case& c : cases) {
    EXPECT_EQ(qmDraggedWindowOrigin(c.mouse, c.offset, screen), c.expected);
  }
  // A screen lower down the virtual desktop; no screen limits nothing.
  EXPECT_EQ(qmDraggedWindowOrigin({10, 1005}, {0, 10}, QRect(0, 1000, 800, 600)), QPoint(10, 1000));
  EXPECT_EQ(qmDraggedWindowOrigin({10, 5}, {0, 10}, QRect()), QPoint(10, -5));
}

TEST(CascadeTest, EachWindowOneStepOnUntilTheScreenRunsOut) {
  const QRect screen(0, 0, 1600, 1000);
  const QSize size(800, 600);
  struct Case {
    QPoint previous;
    QPoint expected;
  };
  const Case cases[] = {
      {{100, 100}, {124, 124}}, {{0, 0}, {24, 24}},
      {{790, 100}, {0, 0}},      // would cross the right edge: back to the corner
      {{100, 390}, {0, 0}},      // would cross the bottom edge
      {{776, 376}, {800, 400}},  // exactly fits
  };
  for (const Case& c : cases) {
    EXPECT_EQ(QMCascadingWindowController::cascadePoint(c.previous, size, screen), c.expected);
  }
  const QRect lower(0, 1000, 1600, 1000);
  EXPECT_EQ(QMCascadingWindowController::cascadePoint({900, 1500}, size, lower), QPoint(0, 1000));
  EXPECT_EQ(QMCascadingWindowController::cascadePoint({5000, 5000}, size, QRect()),
            QPoint(5024, 5024));
}

// The free area of a 1440×900 screen, whole and under a top panel, and the
// frames of a 1000×720 result window and of the preferences window with a
// title bar.
TEST(WindowPlacementTest, NewWindowsOpenInsideTheFreeAreaOfA1440By900Screen) {
  const QSize result(1000, 720 + 32);
  const QSize preferences(420, 260 + 32);
  for (const QRect& available : {QRect(0, 0, 1440, 900), QRect(0, 27, 1440, 873)}) {
    SCOPED_TRACE(available.y());
    // The first window is centred.
    const QRect first = qmPlaceWindow(result, available, std::nullopt);
    EXPECT_EQ(first.size(), result);
    EXPECT_EQ(first.center(), available.center());
    EXPECT_TRUE(available.contains(first));
    // A long cascade steps on, starts again at the corner and never leaves.
    QRect previous = first;
    int restarts = 0;
    for (int i = 0; i < 30; ++i) {
      const QRect next = qmPlaceWindow(result, available, previous.topLeft());
      EXPECT_TRUE(available.contains(next)) << i << ": " << next.y() << "+" << next.height();
      if (next.topLeft() == available.topLeft()) {
        ++restarts;
      } else {
        EXPECT_EQ(next.topLeft(), previous.topLeft() + QPoint(kQMCascadeStep, kQMCascadeStep));
      }
      previous = next;
    }
    EXPECT_GE(restarts, 2);
    // Preferences over the main window, wherever that is.
    const QRect mains[] = {QRect(220, 90, 1000, 720), QRect(0, 700, 600, 400),
                           QRect(1300, -50, 600, 400), QRect()};
    for (const QRect& main : mains) {
      const QRect over = qmPlaceWindowOver(preferences, available, main);
      EXPECT_EQ(over.size(), preferences);
      EXPECT_TRUE(available.contains(over)) << main.x() << "," << main.y();
      if (available.contains(main)) {
        EXPECT_EQ(over.center(), main.center());
      }
    }
    // A frame larger than the area is made to fit it.
    EXPECT_EQ(qmPlaceWindow(QSize(1600, 1000), available, std::nullopt), available);
    EXPECT_EQ(qmPlaceWindow(QSize(1600, 1000), available, QPoint(10, 40)), available);
  }
  // Moved and shrunk only as far as needed.
  const QRect area(0, 0, 1440, 900);
  EXPECT_EQ(qmFitIntoArea(QRect(100, 100, 400, 300), area), QRect(100, 100, 400, 300));
  EXPECT_EQ(qmFitIntoArea(QRect(1300, 800, 400, 300), area), QRect(1040, 600, 400, 300));
  EXPECT_EQ(qmFitIntoArea(QRect(-100, -100, 2000, 300), area), QRect(0, 0, 1440, 300));
}

TEST(CascadeTest, PlacesRealWindowsInsideTheScreenOneStepAfterTheLastOneShown) {
  QMCascadingWindowController cascade;
  QMainWindow first;
  QMainWindow second;
  QMainWindow third;
  for (QMainWindow* window : {&first, &second, &third}) {
    window->setMinimumSize(300, 200);
    window->resize(1000, 720);  // wider and taller than the offscreen screen
  }
  const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
  // The whole frame, a title bar included, on the screen.
  const auto frameOf = [](const QWidget& window) {
    return QRect(window.pos(), window.size().grownBy(qmWindowDecorations(&window)));
  };
  cascade.placeWindow(&first);
  EXPECT_TRUE(available.contains(frameOf(first)))
      << first.x() << "," << first.y() << " " << first.width() << "x" << first.height();
  first.resize(first.width() / 2, first.height() / 2);
  cascade.placeWindow(&first);
  EXPECT_EQ(frameOf(first).center(), available.center());
  first.show();
  second.resize(first.size());
  cascade.placeWindow(&second);
  EXPECT_TRUE(available.contains(frameOf(second)));
  EXPECT_EQ(second.frameGeometry().topLeft(),
            first.frameGeometry().topLeft() +
                QPoint(QMCascadingWindowController::kStep, QMCascadingWindowController::kStep));
  // The window placed last is not on screen (never shown, or closed): the next
  // one is centred again.
  third.resize(first.size());
  cascade.placeWindow(&third);
  EXPECT_EQ(frameOf(third).center(), available.center());
}

// A file name that is valid markup: shown as rich text it would be a big red
// heading without its brackets.
const char kMarkupName[] = "<h1>BIG<font color=red>RED.qk4";

// How a message box shows one of its texts.
struct ShownText {
  bool plain;
  bool selectable;
};

// Makes a message box appear (trigger may block in exec() until the box
// closes), then for every label of the box that holds needle, how it shows it.
// The box is closed.
std::vector<ShownText> labelsOfBoxFrom(const std::function<void()>& trigger,
                                       const QString& needle) {
  std::vector<ShownText> shown;
  bool seen = false;
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(widget);
      if (!box || !box->isVisible() || seen) continue;
      for (QLabel* label : box->findChildren<QLabel*>()) {
        if (!label->text().contains(needle)) continue;
        shown.push_back({label->textFormat() == Qt::PlainText,
                         (label->textInteractionFlags() & Qt::TextSelectableByMouse) != 0});
      }
      seen = true;
      box->done(0);
    }
  });
  poll.start();
  trigger();
  if (!QTest::qWaitFor([&] { return seen; }, 5000)) ADD_FAILURE() << "no message box appeared";
  return shown;
}

TEST(MessageBoxTest, OutsideTextIsShownAsPlainText) {
  QTemporaryDir dir;
  QMDropboxService service(QMDropboxTokenStore::file(dir.filePath("token")));
  QMDropboxSettings settings;
  settings.authorizationHost = QString("https://") + kMarkupName;
  settings.appKey = "key";
  service.setSettings(settings);
  service.setUrlOpener([](const QUrl&) { return true; });
  QMDropboxPreferencesViewController pane(&service);
  pane.show();

  const struct {
    const char* where;
    std::function<void()> trigger;
  } cases[] = {
      // A result named on the command line that cannot be opened.
      {"start-up and open failures",
       [] {
         QMApplicationDelegate::defaultHooks().alert(QString("Could not open ") + kMarkupName);
       }},
      // A Dropbox address from the settings file that is refused.
      {"Dropbox pane", [&pane] { pane.handleDropboxButtonPressed(); }},
  };
  for (const auto& c : cases) {
    const std::vector<ShownText> shown = labelsOfBoxFrom(c.trigger, kMarkupName);
    ASSERT_FALSE(shown.empty()) << c.where << ": no box showed the name";
    for (const ShownText& text : shown) EXPECT_TRUE(text.plain) << c.where;
  }
}

TEST(MessageBoxTest, PlainTextCoversTheInformativeText) {
  QMessageBox box(QMessageBox::Warning, "Quillmark", kMarkupName, QMessageBox::Ok);
  box.setInformativeText(QString("Details: ") + kMarkupName);
  qmShowPlainText(&box);
  int labels = 0;
  for (QLabel* label : box.findChildren<QLabel*>()) {
    if (!label->text().contains(kMarkupName)) continue;
    ++labels;
    EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
  }
  EXPECT_EQ(labels, 2);
}

TEST(ElidedTextTest, ShortensTheNameInItsMiddleAndKeepsTheSuffixWhole) {
  const QFontMetrics metrics(qmMediumSystemFont(18));
  const QString suffix = " \u2014 Benchmark Result";
  const QString name = QString("long-name-").repeated(20) + "end.qk4";
  const int whole = metrics.horizontalAdvance(name + suffix);
  const int suffixWidth = metrics.horizontalAdvance(suffix);
  const struct {
    const char* what;
    int width;
  } cases[] = {{"roomy", whole + 10},
               {"exact", whole},
               {"half", whole / 2},
               {"narrow", suffixWidth + 60},
               {"too narrow", suffixWidth / 2},
               {"unknown width", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString shown = qmElidedText(name, suffix, metrics, c.width);
    EXPECT_TRUE(shown.endsWith(suffix)) << shown.toStdString();
    if (c.width <= 0 || c.width >= whole) {
      EXPECT_EQ(shown, name + suffix);
      continue;
    }
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
    if (c.width >= suffixWidth + metrics.horizontalAdvance(QChar(0x2026))) {
      EXPECT_LE(metrics.horizontalAdvance(shown), c.width);
    }
  }
  // A name that is markup stays text in the label.
  QMElidedLabel label;
  label.setElidedText(kMarkupName, suffix);
  EXPECT_EQ(label.textFormat(), Qt::PlainText);
  EXPECT_EQ(label.text(), QString(kMarkupName) + suffix);
  EXPECT_EQ(label.toolTip(), QString(kMarkupName) + suffix);
  // The label asks only for the width of "…" and the suffix.
  EXPECT_LT(label.minimumSizeHint().width(), metrics.horizontalAdvance(suffix) + 60);
}

// Every failure box has one form: the warning icon, the product as its window
// title, the plain-text message and words, and the detail behind Show Details.
TEST(MessageBoxTest, AFailureAlertHasTheWarningIconAndItsDetailBehindShowDetails) {
  std::unique_ptr<QMessageBox> alert(qmMakeFailureAlert(
      nullptr, "The result could not be uploaded.", QString("Dropbox said no about ") + kMarkupName,
      QString("it is not JSON: ") + kMarkupName, "OK"));
  alert->setAttribute(Qt::WA_DeleteOnClose, false);
  EXPECT_EQ(alert->icon(), QMessageBox::Warning);
  EXPECT_EQ(alert->windowTitle(), "Quillmark");
  EXPECT_EQ(alert->text(), "The result could not be uploaded.");
  EXPECT_EQ(alert->detailedText(), QString("it is not JSON: ") + kMarkupName);
  // One answer (beside the box's own Show Details... button).
  QStringList answers;
  for (QAbstractButton* button : alert->buttons()) {
    if (alert->buttonRole(button) == QMessageBox::AcceptRole) answers << button->text();
  }
  EXPECT_EQ(answers, QStringList({"OK"}));
  for (QLabel* label : alert->findChildren<QLabel*>()) {
    if (label->text().contains(kMarkupName)) {
      EXPECT_EQ(label->textFormat(), Qt::PlainText);
    }
  }
  std::unique_ptr<QMessageBox> plain(qmMakeFailureAlert(nullptr, "a", "b", "", "OK"));
  plain->setAttribute(Qt::WA_DeleteOnClose, false);
  EXPECT_TRUE(plain->detailedText().isEmpty());
}

TEST(UnopenedAddressTest, AnAddressNoProgramTookIsShownSelectable) {
  // The offscreen platform opens no address, as a machine without a browser.
  QMApplicationDelegate delegate(QMApplicationDelegate::Hooks{});
  const struct {
    const char* where;
    QString address;
    std::function<void()> trigger;
  } cases[] = {
      {"default opener", "https://quillmark.example/help",
       [] { EXPECT_FALSE(qmDefaultURLOpener()(QUrl("https://quillmark.example/help"))); }},
      {"Help menu", QMMenuController::webPageURL(QMMenuController::WebPage::kSupport).toString(),
       [&delegate] { delegate.menuController()->openQuillmarkSupportWebsite(); }},
      {"feedback mail", "feedback@quillmark.example",
       [&delegate] { delegate.menuController()->openQuillmarkFeedbackUrl(); }},
  };
  for (const auto& c : cases) {
    const std::vector<ShownText> shown = labelsOfBoxFrom(c.trigger, c.address);
    ASSERT_EQ(shown.size(), 1u) << c.where << ": no box showed " << c.address.toStdString();
    EXPECT_TRUE(shown[0].plain) << c.where;
    EXPECT_TRUE(shown[0].selectable) << c.where;
  }
}

}  // namespace
