// Tests of the main menu's commands: every web page reaching the opener over
// https on the configured hosts (and a bad setting falling back to the
// default), the two items this build does not offer gone after configure, the
// install command asking first and reporting after, and the main window
// brought back.
#include "interface/desktop/app/menu_controller.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <vector>

#include "interface/desktop/app/application_delegate.h"
#include "interface/desktop/app/string_bridge.h"
#include "interface/desktop/look/window_chrome.h"
#include "interface/desktop/main_window/main_window_controller.h"
#include "interface/desktop/preferences/preferences_window_controller.h"

namespace {

// Default hooks with start-up, shut-down and alerts made no-ops, so launching builds the window
// and its menus without starting the engine or showing alert dialogs.
QMApplicationDelegate::Hooks quietHooks() {
  QMApplicationDelegate::Hooks hooks = QMApplicationDelegate::defaultHooks();
  hooks.startup = [] {};
  hooks.shutdown = [] {};
  hooks.alert = [](const QString&) {};
  return hooks;
}

// Each test gets a freshly launched delegate, a private ini settings file in a temporary folder,
// and a URL opener that records URLs in opened_ instead of opening them.
class MenuControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    // The ini file lives in dir_, so link settings written by a test never reach the user's
    // settings; dir_ is declared first and is therefore destroyed after settings_.
    settings_ = std::make_unique<QSettings>(dir_.filePath("settings.ini"), QSettings::IniFormat);
    delegate_ = std::make_unique<QMApplicationDelegate>(quietHooks());
    ASSERT_TRUE(delegate_->applicationDidFinishLaunching());
    menu_ = delegate_->menuController();
    // Values written to settings_ later in a test still shape the URLs built afterwards, as the
    // first test relies on.
    menu_->setSettings(settings_.get());
    menu_->setURLOpener([this](const QUrl& url) { opened_.push_back(url); });
  }

  // Collects the items of each top-level menu of the main window's menu bar; bar actions without a
  // menu are skipped and nested submenus are not entered.
  QList<QAction*> allMenuActions() const {
    QList<QAction*> actions;
    for (QAction* top : delegate_->mainWindowController()->window()->menuBar()->actions()) {
      if (top->menu() != nullptr) actions += top->menu()->actions();
    }
    return actions;
  }

  // Waits for the controller's alert to be up and presses the button with text.
  static void press(QMessageBox* alert, const QString& text) {
    // Because press returns void, a failed ASSERT here leaves only press, and the calling test
    // then goes on.
    ASSERT_NE(alert, nullptr);
    // The alert may become visible after the call that made it, so this polls for up to
    // QTest::qWaitFor's default of five seconds.
    ASSERT_TRUE(QTest::qWaitFor([alert] { return alert->isVisible(); }));
    for (QAbstractButton* button : alert->buttons()) {
      if (button->text() == text) {
        button->click();
        return;
      }
    }
    // Reached only when no button carries the text, which marks the test failed.
    FAIL() << "no button " << qPrintable(text);
  }

  QTemporaryDir dir_;
  std::unique_ptr<QSettings> settings_;
  std::unique_ptr<QMApplicationDelegate> delegate_;
  QMMenuController* menu_ = nullptr;
  std::vector<QUrl> opened_;
};

TEST_F(MenuControllerTest, EveryPageOpensOverHttpsOnTheConfiguredHost) {
  // A maker host with a port checks that the port is kept in every URL built on it.
  settings_->setValue("links/productHost", "product.test");
  settings_->setValue("links/makerHost", "maker.test:8443");
  settings_->setValue("links/feedbackAddress", "mail.me@maker.test");
  menu_->openQuillmarkWebsite();
  menu_->openQuillmarkSupportWebsite();
  menu_->openQuillmarkLicenseWebsite();
  menu_->openQuillmarkAcknowledgementsWebsite();
  menu_->openQuillmarkNewsUrl();
  menu_->openQuillmarkFeedbackUrl();
  // The expected order follows the six calls above; the feedback entry is a mailto URL whose
  // subject has its space percent-encoded.
  const std::vector<QUrl> expected = {
      QUrl("https://product.test/"),
      QUrl("https://maker.test:8443/discussions/quillmark"),
      QUrl("https://maker.test:8443/legal/eula-v4.html"),
      QUrl("https://maker.test:8443/legal/acknowledgements-v4.html"),
      QUrl("https://maker.test:8443/blog/"),
      QUrl("mailto:mail.me@maker.test?subject=Quillmark%20Feedback"),
  };
  EXPECT_EQ(opened_, expected);
  // i + 1 < size stops before the last URL, the mailto one, so only the five web pages must use
  // https.
  for (size_t i = 0; i + 1 < opened_.size(); ++i) EXPECT_EQ(opened_[i].scheme(), "https");
}

TEST_F(MenuControllerTest, SettingsThatWouldChangeMoreThanTheHostAreIgnored) {
  // Each value would add a path, credentials, a query, a fragment or a space to the host, or is
  // blank; each must be rejected and the default host used in its place.
  const char* hostile[] = {"evil.test/phish", "user:pw@evil.test", "evil.test?x=1",
                           "evil.test#frag",  "evil test",         "   "};
  for (const char* value : hostile) {
    settings_->setValue("links/productHost", value);
    settings_->setValue("links/makerHost", value);
    EXPECT_EQ(QMMenuController::webPageURL(QMMenuController::WebPage::kWebsite, settings_.get()),
              QUrl(QString("https://") + QMMenuController::kDefaultProductHost + "/"))
        << value;
    EXPECT_EQ(QMMenuController::webPageURL(QMMenuController::WebPage::kNews, settings_.get()),
              QUrl(QString("https://") + QMMenuController::kDefaultMakerHost + "/blog/"))
        << value;
  }
  // Addresses that carry a query or extra header, two recipients, an empty local part or domain,
  // or a space are all replaced by the default feedback address.
  const char* hostileMail[] = {"a@b.test?cc=x@y.test", "a,b@c.test", "@c.test", "a@",
                               "a@b.test&body=x",      "a b@c.test"};
  for (const char* value : hostileMail) {
    settings_->setValue("links/feedbackAddress", value);
    EXPECT_EQ(QMMenuController::webPageURL(QMMenuController::WebPage::kFeedback, settings_.get()),
              QUrl(QString("mailto:") + QMMenuController::kDefaultFeedbackAddress +
                   "?subject=Quillmark%20Feedback"))
        << value;
  }
}

TEST_F(MenuControllerTest, ConfigureLeavesNoUpdateOrToolItem) {
  // Launching configured the menus: neither item is in any menu any more.
  ASSERT_NE(menu_->checkForUpdatesMenuItem(), nullptr);
  ASSERT_NE(menu_->toolMenuItem(), nullptr);
  // Taken after launch, so it already reflects the configure step that launching ran.
  const QList<QAction*> actions = allMenuActions();
  EXPECT_FALSE(actions.contains(menu_->checkForUpdatesMenuItem()));
  EXPECT_FALSE(actions.contains(menu_->toolMenuItem()));
  QStringList titles;
  for (QAction* action : actions) {
    if (!action->isSeparator()) titles << action->text();
  }
  EXPECT_TRUE(titles.contains("Install Command-Line Tool..."));
  EXPECT_TRUE(titles.contains("Send Feedback..."));
  EXPECT_FALSE(titles.contains("Check for Updates..."));

  // Unset outlets are skipped.
  menu_->setCheckForUpdatesMenuItem(nullptr);
  menu_->setToolMenuItem(nullptr);
  // With both outlets null, configuring again must leave the menus exactly as they were, compared
  // against the list taken above.
  menu_->configure();
  EXPECT_EQ(allMenuActions(), actions);
}

TEST_F(MenuControllerTest, CancellingTheInstallQuestionInstallsNothing) {
  int installs = 0;
  menu_->setInstaller([&installs] {
    ++installs;
    return true;
  });
  // installTerminalCommand only shows the question, window-modal over the main window, and
  // returns; the installer runs only when the create button is pressed.
  menu_->installTerminalCommand();
  QPointer<QMessageBox> question = menu_->currentAlert();
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->text(), QMStringBridge::stringForKey("macosx_terminal_title"));
  EXPECT_EQ(question->parentWidget(), delegate_->mainWindowController()->window());
  EXPECT_EQ(question->windowModality(), Qt::WindowModal);
  press(question, QMStringBridge::stringForKey("dialog_cancel"));
  // The short wait lets the dismissed question close before its state is checked.
  QTest::qWait(50);
  EXPECT_EQ(installs, 0);
  // QPointer turns null if the alert was deleted, so either deletion or hiding counts as gone.
  EXPECT_TRUE(question.isNull() || !question->isVisible());
  EXPECT_TRUE(menu_->currentAlert() == nullptr || !menu_->currentAlert()->isVisible());
}

TEST_F(MenuControllerTest, ConfirmingInstallsAndThenReportsTheOutcome) {
  // Both outcomes run in one fixture, so the second pass also checks that a new question follows a
  // finished install.
  for (const bool succeeds : {true, false}) {
    int installs = 0;
    menu_->setInstaller([&installs, succeeds] {
      ++installs;
      return succeeds;
    });
    menu_->installTerminalCommand();
    QPointer<QMessageBox> question = menu_->currentAlert();
    press(question, QMStringBridge::stringForKey("macosx_terminal_create"));
    EXPECT_EQ(installs, 1);
    // The outcome is a second alert, shown once the question has gone.
    ASSERT_TRUE(QTest::qWaitFor([&] {
      return menu_->currentAlert() != nullptr && menu_->currentAlert() != question.data() &&
             menu_->currentAlert()->isVisible();
    }));
    EXPECT_TRUE(question.isNull() || !question->isVisible());
    QMessageBox* outcome = menu_->currentAlert();
    EXPECT_EQ(outcome->text(),
              QMStringBridge::stringForKey(succeeds ? "macosx_terminal_success_title"
                                                    : "macosx_terminal_failure_title"));
    EXPECT_EQ(outcome->informativeText(),
              QMStringBridge::stringForKey(succeeds ? "macosx_terminal_success_body"
                                                    : "macosx_terminal_failure_body"));
    EXPECT_EQ(outcome->parentWidget(), delegate_->mainWindowController()->window());
    // Dismissing the outcome with Ok and waiting briefly lets it go before the next pass asks
    // again.
    outcome->button(QMessageBox::Ok)->click();
    QTest::qWait(20);
  }
}

TEST_F(MenuControllerTest, ShowMainWindowBringsBackTheSameWindow) {
  QMQuillmarkWindow* window = delegate_->mainWindowController()->window();
  window->close();
  ASSERT_FALSE(window->isVisible());
  menu_->handleShowMainWindow();
  EXPECT_EQ(delegate_->mainWindowController()->window(), window);
  EXPECT_TRUE(window->isVisible());
}

// Both preference items are in the menus and open the preferences window, the
// second on its Dropbox pane.
TEST_F(MenuControllerTest, PreferenceItemsShowThePreferencesWindow) {
  // Items are found by their visible text across all menus; a renamed item fails the ASSERTs
  // below.
  QAction* preferences = nullptr;
  QAction* dropbox = nullptr;
  for (QAction* action : allMenuActions()) {
    if (action->text() == "Preferences...") preferences = action;
    if (action->text() == "Dropbox...") dropbox = action;
  }
  ASSERT_NE(preferences, nullptr);
  ASSERT_NE(dropbox, nullptr);
  QMPreferencesWindowController* window = delegate_->preferencesWindowController();
  ASSERT_FALSE(window->isVisible());
  preferences->trigger();
  EXPECT_TRUE(window->isVisible());
  window->close();
  ASSERT_FALSE(window->isVisible());
  dropbox->trigger();
  EXPECT_TRUE(window->isVisible());
  // The index is checked to be non-negative before it is used to pick the pane; matching
  // classForPane(0) shows the Dropbox item selects the first pane.
  ASSERT_GE(window->selectedPaneIndex(), 0);
  EXPECT_EQ(window->panes()[static_cast<size_t>(window->selectedPaneIndex())]->identifier(),
            QMPreferencesWindowController::classForPane(0));
  window->close();
}

}  // namespace
