// Tests of the navigation column, the content area and the main window's
// content that keeps them and the title in step.
#include <gtest/gtest.h>

#include <QLabel>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <vector>

#include "interface/desktop/app/service_registry.h"
#include "interface/desktop/look/icons.h"
#include "interface/desktop/look/theme.h"
#include "interface/desktop/main_window/device_content_view_controller.h"
#include "interface/desktop/main_window/main_view_controller.h"
#include "interface/desktop/main_window/navigation_view_controller.h"
#include "interface/desktop/results/html_content_view_controller.h"

namespace {

// A navigation of four items that records, for every didSelectIndex(), the
// index it was told and what the controller showed at that moment.
class NavigationTest : public ::testing::Test {
 protected:
  // Each item gets its unselected and selected icon. The connection records the told index
  // together with the selection and checked buttons seen at that instant, which is what lets tests
  // tell whether the owner hears before or after the change.
  void SetUp() override {
    for (QMIcon icon : {QMIcon::kProcessor, QMIcon::kCompute, QMIcon::kDevice, QMIcon::kHelp}) {
      navigation_.addItem("item", qmNavigationIcon(icon, false), qmNavigationIcon(icon, true));
    }
    navigation_.resize(96, 400);
    navigation_.show();
    // The lambda captures this; navigation_ is a member, so the connection cannot outlive the
    // fixture that owns both ends.
    QObject::connect(&navigation_, &QMNavigationViewController::didSelectIndex, [this](int index) {
      told_.push_back({index, navigation_.selectedIndex(), checkedIndexes()});
    });
  }

  // Indexes of every checked button in ascending order. A consistent navigation has exactly one,
  // equal to selectedIndex().
  std::vector<int> checkedIndexes() const {
    std::vector<int> checked;
    for (int i = 0; i < navigation_.count(); ++i) {
      if (navigation_.buttonAtIndex(i)->isChecked()) checked.push_back(i);
    }
    return checked;
  }

  // Sends a real mouse click to the button, so the button's own click handling is exercised rather
  // than selectIndex().
  void click(int index) { QTest::mouseClick(navigation_.buttonAtIndex(index), Qt::LeftButton); }

  // One entry per didSelectIndex() emission: the index carried by the signal, selectedIndex() at
  // that moment and the checked buttons at that moment.
  struct Told {
    int index;
    int selectedAtThatMoment;
    std::vector<int> checkedAtThatMoment;
  };
  QMNavigationViewController navigation_;
  std::vector<Told> told_;
};

// Right after SetUp, with no input, item 0 is both selected and checked, and no signal has been
// emitted.
TEST_F(NavigationTest, StartsWithTheFirstItemSelectedSilently) {
  EXPECT_EQ(navigation_.selectedIndex(), 0);
  EXPECT_EQ(checkedIndexes(), std::vector<int>({0}));
  EXPECT_TRUE(told_.empty());
}

// Clicking the already selected item emits nothing. The item also stays checked rather than
// toggling off, which a checkable button would otherwise do on a click.
TEST_F(NavigationTest, ClickingTheSelectedItemDoesNothing) {
  click(0);
  click(0);
  EXPECT_TRUE(told_.empty());
  EXPECT_EQ(navigation_.selectedIndex(), 0);
  EXPECT_EQ(checkedIndexes(), std::vector<int>({0}));
}

// A click on item 2 emits exactly once while selection and checks still show item 0, and only
// afterwards moves both to item 2. A second click on the now selected item adds no entry.
TEST_F(NavigationTest, OwnerIsToldOnceBeforeTheSelectionChanges) {
  click(2);
  ASSERT_EQ(told_.size(), 1u);
  EXPECT_EQ(told_[0].index, 2);
  EXPECT_EQ(told_[0].selectedAtThatMoment, 0);
  EXPECT_EQ(told_[0].checkedAtThatMoment, std::vector<int>({0}));
  EXPECT_EQ(navigation_.selectedIndex(), 2);
  EXPECT_EQ(checkedIndexes(), std::vector<int>({2}));
  click(2);
  EXPECT_EQ(told_.size(), 1u);
}

// Programmatic selection moves selection and checks but never emits, and selecting the current
// index again is harmless. indexOfButton answers -1 for an object that is not one of the buttons.
TEST_F(NavigationTest, SelectIndexNeverTellsTheOwner) {
  navigation_.selectIndex(3);
  navigation_.selectIndex(3);
  navigation_.selectIndex(1);
  EXPECT_TRUE(told_.empty());
  EXPECT_EQ(navigation_.selectedIndex(), 1);
  EXPECT_EQ(checkedIndexes(), std::vector<int>({1}));
  EXPECT_EQ(navigation_.indexOfButton(navigation_.buttonAtIndex(3)), 3);
  EXPECT_EQ(navigation_.indexOfButton(&navigation_), -1);
}

// Colour and icon follow one rule: a selected or pressed item uses the accent colour and the
// selected icon, any other item uses the side-bar title colour and the plain icon.
TEST_F(NavigationTest, SelectedAndPressedItemsDrawInTheAccentColour) {
  QMNavigationButton* selected = navigation_.buttonAtIndex(0);
  QMNavigationButton* other = navigation_.buttonAtIndex(1);
  EXPECT_EQ(selected->currentColor(), QMTheme::accentColor());
  EXPECT_EQ(selected->currentImage(), qmNavigationIcon(QMIcon::kProcessor, true));
  EXPECT_EQ(other->currentColor(), QMTheme::sideBarTitlesColor());
  EXPECT_EQ(other->currentImage(), qmNavigationIcon(QMIcon::kCompute, false));
  // setDown marks the button as pressed without clicking, so selection stays on item 0. The next
  // call restores it.
  other->setDown(true);  // being pressed, not selected
  EXPECT_EQ(other->currentColor(), QMTheme::accentColor());
  EXPECT_EQ(other->currentImage(), qmNavigationIcon(QMIcon::kCompute, true));
  other->setDown(false);

  // What reaches the screen: the selected item's pixels carry the accent colour.
  const QImage drawn = selected->grab().toImage();
  bool accentSeen = false;
  for (int y = 0; y < drawn.height() && !accentSeen; ++y) {
    for (int x = 0; x < drawn.width() && !accentSeen; ++x) {
      accentSeen = drawn.pixelColor(x, y) == QMTheme::accentColor();
    }
  }
  EXPECT_TRUE(accentSeen);
}

TEST_F(NavigationTest, ReturnAndSpaceChooseTheFocusedItem) {
  // Each key starts from item 0 selected, so every key must move the selection to item 1 on its
  // own.
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
    navigation_.selectIndex(0);
    QMNavigationButton* second = navigation_.buttonAtIndex(1);
    second->setFocus(Qt::TabFocusReason);
    // The key goes to the focused second button; Return, Enter and Space each have to act like a
    // click.
    QTest::keyClick(second, key);
    EXPECT_EQ(navigation_.selectedIndex(), 1) << key;
  }
}

// addPage takes a widget and its title. setCurrentIndex emits didSelectTabViewItem once, carrying
// the new index as its first argument.
TEST(ContentTabTest, ReportsPageChangesAndKeepsTitlesWhenPagesAreReplaced) {
  QMContentTabViewController content;
  content.addPage(new QWidget, "First");
  content.addPage(new QWidget, "Second");
  QSignalSpy selected(&content, &QMContentTabViewController::didSelectTabViewItem);
  content.setCurrentIndex(1);
  ASSERT_EQ(selected.count(), 1);
  EXPECT_EQ(selected.at(0).at(0).toInt(), 1);

  auto* replacement = new QLabel("pane");
  // Replacing the current page makes the replacement current while keeping its title and the page
  // count.
  content.replacePage(1, replacement);
  EXPECT_EQ(content.currentWidget(), replacement);
  EXPECT_EQ(content.pageTitle(1), QString("Second"));
  EXPECT_EQ(content.count(), 2);
  EXPECT_EQ(selected.count(), 1);  // the same page stays current
  // An index with no page gives an empty title instead of failing.
  EXPECT_EQ(content.pageTitle(7), QString(""));

  // announceCurrentPage emits again for the page already current, without changing it.
  content.announceCurrentPage();
  EXPECT_EQ(selected.count(), 2);
}

TEST(MainViewControllerTest, NavigationContentAndTitleStayInStep) {
  QMServiceRegistry registry;
  QMMainViewController main(&registry);
  main.resize(860, 600);
  main.show();
  QMNavigationViewController* navigation = main.navigationViewController();
  QMContentTabViewController* content = main.contentTabViewController();
  // The window opens on the CPU section with its matching title.
  EXPECT_EQ(content->currentIndex(), QMMainViewController::kSectionCPU);
  EXPECT_EQ(main.titleLabel()->text(), QString("CPU Benchmark"));

  // A click on the device item switches the content page to the device controller, marks the item
  // and sets the title, all in one step.
  QTest::mouseClick(navigation->buttonAtIndex(QMMainViewController::kSectionDevice),
                    Qt::LeftButton);
  EXPECT_EQ(content->currentIndex(), QMMainViewController::kSectionDevice);
  EXPECT_EQ(content->currentWidget(), static_cast<QWidget*>(main.deviceContentViewController()));
  EXPECT_EQ(navigation->selectedIndex(), QMMainViewController::kSectionDevice);
  EXPECT_EQ(main.titleLabel()->text(), QString("Device Information"));

  // A page change that does not come from the navigation marks its item too.
  content->setCurrentIndex(QMMainViewController::kSectionHelp);
  EXPECT_EQ(navigation->selectedIndex(), QMMainViewController::kSectionHelp);
  EXPECT_EQ(main.titleLabel()->text(), QString("Help"));
  // transitionToSection keeps all three in step the same way.
  main.transitionToSection(QMMainViewController::kSectionCompute);
  EXPECT_EQ(navigation->selectedIndex(), QMMainViewController::kSectionCompute);
  EXPECT_EQ(main.titleLabel()->text(), QString("Compute Benchmark"));
}

// The help tab is the archive's help page, rendered by the template engine and
// shown in a web-page view: self-contained (nothing fetched, no script) and
// covering what a new user asks first.
TEST(MainViewControllerTest, HelpSectionShowsTheArchivesHelpPage) {
  QMServiceRegistry registry;
  QMMainViewController main(&registry);
  main.resize(900, 700);
  main.show();
  QMHTMLContentViewController* help = main.helpContentViewController();
  ASSERT_NE(help, nullptr);
  // The help controller's provider must be the mustache renderer of this template path; any other
  // provider type fails the cast and the test.
  auto* renderer = dynamic_cast<QMMustacheHTMLRenderer*>(help->HTMLProvider());
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(renderer->path(), QString("html/help.html.mustache"));

  // The spy is connected before the click so the first load cannot be missed.
  QSignalSpy loads(help, &QMHTMLContentViewController::pageLoaded);
  QTest::mouseClick(
      main.navigationViewController()->buttonAtIndex(QMMainViewController::kSectionHelp),
      Qt::LeftButton);
  EXPECT_EQ(main.contentTabViewController()->currentWidget(), static_cast<QWidget*>(help));
  EXPECT_EQ(main.titleLabel()->text(), QString("Help"));
  // Polls in 20 ms steps for up to 30 seconds. pageLoaded's first argument must report success.
  for (int waited = 0; loads.count() == 0 && waited < 30000; waited += 20) QTest::qWait(20);
  ASSERT_GT(loads.count(), 0);
  EXPECT_TRUE(loads.at(0).at(0).toBool());

  const QString html = renderer->HTMLString();
  // Any "{{" left in the output would be a template tag the engine did not render.
  EXPECT_FALSE(html.contains("{{")) << "an unrendered tag";
  EXPECT_FALSE(html.contains("<script", Qt::CaseInsensitive));
  // Every address the page loads is inline.
  const QRegularExpression loads_from(QStringLiteral("\\b(?:src|href)\\s*=\\s*\"([^\"]*)\""));
  for (auto it = loads_from.globalMatch(html); it.hasNext();) {
    const QString address = it.next().captured(1);
    EXPECT_TRUE(address.startsWith("data:")) << address.toStdString();
  }

  QString text;
  // toPlainText answers through a callback, so the loop below polls up to 15 seconds until the
  // text has been delivered.
  help->page()->toPlainText([&text](const QString& t) { text = t; });
  for (int waited = 0; text.isEmpty() && waited < 15000; waited += 20) QTest::qWait(20);
  // Each string must appear in the rendered page's plain text; a missing one is named in the
  // failure.
  const char* const topics[] = {
      "The CPU benchmark",
      "The compute benchmark",
      "single-core",
      "multi-core",
      "baseline",
      "How long a run takes",
      "Upload",
      "export",
      "quillmark4 --cpu",
      "--save FILE",
      "Exit status",
      "130",
      "ResultBrowser/Host",
      "Dropbox/AppKey",
      "links/productHost",
      "What this build does not do",
  };
  for (const char* topic : topics) EXPECT_TRUE(text.contains(topic)) << topic;

  // The exit-status table names every status quillmark4 ends with, each once:
  // the backend's own four, 127 for a benchmark program that cannot be
  // executed, and 255 for the launcher's failures and the other signals.
  const int table_start = html.indexOf("<h3>Exit status</h3>");
  ASSERT_GE(table_start, 0);
  const int table_end = html.indexOf("</table>", table_start);
  ASSERT_GT(table_end, table_start);
  const QString table = html.mid(table_start, table_end - table_start);
  // Collects the number of each status cell in document order. Comparing with the full list checks
  // which statuses appear, their order and that none repeats.
  const QRegularExpression status_cell(QStringLiteral("<td class=\"name num\">(\\d+)</td>"));
  std::vector<int> statuses;
  for (auto it = status_cell.globalMatch(table); it.hasNext();) {
    statuses.push_back(it.next().captured(1).toInt());
  }
  EXPECT_EQ(statuses, (std::vector<int>{0, 1, 2, 127, 130, 255}));
}

TEST(MainViewControllerTest, DraggingTheBackgroundMovesTheWindowButNotAboveTheScreen) {
  QMServiceRegistry registry;
  QMMainViewController main(&registry);
  // The window is placed away from the screen's top-left so it has room to move in both
  // directions.
  main.setGeometry(150, 200, 700, 500);
  main.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
  const QRect screen = main.screen()->availableGeometry();
  // A point of the background: in the margin right of the navigation column.
  const QPoint grip(main.navigationViewController()->width() + 8, 300);
  ASSERT_EQ(main.childAt(grip), nullptr);
  const QPoint start = main.frameGeometry().topLeft();

  QTest::mousePress(&main, Qt::LeftButton, Qt::NoModifier, grip);
  QTest::mouseMove(&main, grip + QPoint(40, 30));
  // Moving the mouse by (40, 30) during the press moves the whole frame by the same offset.
  EXPECT_EQ(main.frameGeometry().topLeft(), start + QPoint(40, 30));
  // Far upwards: the top edge stops at the top of the screen.
  QTest::mouseMove(&main, grip + QPoint(40, -2000));
  EXPECT_EQ(main.frameGeometry().top(), screen.top());
  QTest::mouseRelease(&main, Qt::LeftButton, Qt::NoModifier, grip);
}

}  // namespace
