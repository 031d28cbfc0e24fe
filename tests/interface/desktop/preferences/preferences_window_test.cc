// Tests of the preferences window and its Dropbox pane: the one installed pane
// and switching to pane numbers, the button title following the link state,
// linking and unlinking through the button, and the panes that exist but are
// not installed.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QUrlQuery>
#include <memory>

#include "interface/desktop/app/application_delegate.h"
#include "interface/desktop/app/service_registry.h"
#include "interface/desktop/fake_dropbox.h"
#include "interface/desktop/look/window_placement.h"
#include "interface/desktop/older_ui/quillmark_browser_preferences_view_controller.h"
#include "interface/desktop/older_ui/updates_preferences_view_controller.h"
#include "interface/desktop/preferences/preferences_window_controller.h"
#include "interface/desktop/sharing/dropbox_preferences_view_controller.h"
#include "interface/desktop/sharing/dropbox_service.h"

namespace {

using test_support::FakeDropbox;

// Drives the preferences window, its Dropbox pane and the application delegate through the widgets
// a user touches; each test builds a QMDropboxService whose token file is "token" inside a
// temporary directory, so nothing outlives the test. The link tests point the service at a
// FakeDropbox, record the address the service asks to open, and then either replace the pane's
// code prompt and alert with lambdas or answer the pane's own dialogs by typing and clicking.
// Linking follows a fixed order: click the button, get a code from the fake using the
// code_challenge of the opened address, hand that code back through the prompt, then poll, because
// the button is retitled only some time after the answer. The window tests check placement against
// the primary screen, and check the geometry and last-pane values that closing stores in
// QSettings.
std::unique_ptr<QMDropboxService> serviceIn(const QTemporaryDir& dir) {
  return std::make_unique<QMDropboxService>(QMDropboxTokenStore::file(dir.filePath("token")));
}

TEST(PreferencesWindowTest, OneDropboxPaneAndOnlyItsNumberSelectsIt) {
  QTemporaryDir dir;
  auto service = serviceIn(dir);
  QMPreferencesWindowController window(service.get());
  EXPECT_EQ(window.windowTitle(), "Preferences");
  // Only one pane is installed, so index 0 is the Dropbox pane and the toolbar holds exactly one
  // action, which is already checked.
  ASSERT_EQ(window.panes().size(), 1u);
  QMPreferencesPane* pane = window.panes()[0];
  EXPECT_EQ(pane->identifier(), "QMDropboxPreferencesViewController");
  EXPECT_EQ(pane->toolbarItemLabel(), "Dropbox");
  EXPECT_FALSE(pane->toolbarItemImage().isNull());
  EXPECT_FALSE(pane->hasResizableWidth());
  EXPECT_FALSE(pane->hasResizableHeight());
  ASSERT_EQ(window.toolbar()->actions().size(), 1);
  EXPECT_EQ(window.toolbar()->actions()[0]->text(), "Dropbox");
  EXPECT_TRUE(window.toolbar()->actions()[0]->isChecked());

  EXPECT_EQ(QMPreferencesWindowController::classForPane(0), "QMDropboxPreferencesViewController");
  // Pane number 1 names a class even though no such pane is installed; the loop below shows that
  // naming a class is not enough to select a pane.
  EXPECT_EQ(QMPreferencesWindowController::classForPane(1), "QMUpdatesPreferencesViewController");
  // Any number without a class (2, -1, 1000) maps to an empty class name rather than failing.
  for (int pane : {2, -1, 1000}) EXPECT_EQ(QMPreferencesWindowController::classForPane(pane), "");
  // Every requested number, whether it names a class or not, leaves the single installed pane
  // selected at index 0; the streamed pane number identifies the failing case.
  for (int pane : {1, 2, -1, 0}) {
    window.switchTo(pane);
    EXPECT_EQ(window.selectedPaneIndex(), 0) << pane;
  }
}

TEST(PreferencesWindowTest, UninstalledPanesGiveTheirToolbarItems) {
  QMQuillmarkBrowserPreferencesViewController browser;
  EXPECT_EQ(browser.identifier(), "QMQuillmarkBrowserPreferencesViewController");
  EXPECT_EQ(browser.toolbarItemLabel(), "Browser");
  EXPECT_FALSE(browser.toolbarItemImage().isNull());
  EXPECT_EQ(browser.quillmarkBrowserLabel()->font().weight(), QFont::Medium);
  QMUpdatesPreferencesViewController updates;
  EXPECT_EQ(updates.identifier(), "QMUpdatesPreferencesViewController");
  EXPECT_EQ(updates.toolbarItemLabel(), "Updates");
  EXPECT_FALSE(updates.hasResizableWidth() || updates.hasResizableHeight());
}

TEST(PreferencesWindowTest, ButtonTitleFollowsTheLinkStateThroughLinkAndUnlink) {
  FakeDropbox fake;
  QTemporaryDir dir;
  auto service = serviceIn(dir);
  service->setSettings(fake.settings());
  QUrl opened;
  // The opener records the address and returns true, which the pane treats as a browser having
  // taken the page, so it goes straight to the code prompt.
  service->setUrlOpener([&opened](const QUrl& url) {
    opened = url;
    return true;
  });
  QMDropboxPreferencesViewController pane(service.get());
  std::function<void(QString)> answer;
  // The replacement prompt keeps the completion callback instead of showing a dialog, so the test
  // decides later what the user answered and when.
  pane.setCodePrompt([&answer](QWidget*, const QString&, std::function<void(QString)> done) {
    answer = std::move(done);
  });
  QStringList alerts;
  pane.setAlert([&alerts](QWidget*, const QString& text) { alerts << text; });
  QPushButton* button = pane.dropboxButton();
  EXPECT_EQ(button->text(), "Link to Dropbox");
  EXPECT_TRUE(button->isEnabled());

  // Link: the page opens, the button is off while the flow is busy.
  QTest::mouseClick(button, Qt::LeftButton);
  ASSERT_TRUE(opened.isValid());
  ASSERT_TRUE(answer);
  // While the flow is busy the button is disabled, but its title does not change until linking
  // actually succeeds.
  EXPECT_FALSE(button->isEnabled());
  EXPECT_EQ(button->text(), "Link to Dropbox");
  // Cancelling the prompt ends the flow unlinked.
  answer(QString());
  EXPECT_TRUE(button->isEnabled());
  EXPECT_FALSE(service->isLinked());

  QTest::mouseClick(button, Qt::LeftButton);
  // The fake hands out a code only for the challenge found in the opened address, so the click on
  // the line above must come first to produce a fresh address.
  const QString code = fake.authorize(QUrlQuery(opened).queryItemValue("code_challenge"));
  answer(code);
  // The title changes only after the code has been exchanged, so this waits up to 10 s instead of
  // checking right away.
  ASSERT_TRUE(QTest::qWaitFor([&] { return button->text() == "Unlink from Dropbox"; }, 10000));
  EXPECT_TRUE(button->isEnabled());
  EXPECT_TRUE(service->isLinked());
  // No alert means the exchange succeeded without reporting an error.
  EXPECT_TRUE(alerts.isEmpty());

  // Unlink.
  QTest::mouseClick(button, Qt::LeftButton);
  // Unlinking needs no confirmation and no network: the title changes straight after the click.
  EXPECT_EQ(button->text(), "Link to Dropbox");
  EXPECT_FALSE(service->isLinked());

  // A link lost elsewhere (an upload the service refused) retitles the button.
  ASSERT_TRUE(test_support::linkToFake(service.get(), &fake));
  EXPECT_EQ(button->text(), "Unlink from Dropbox");
  service->unlink();
  EXPECT_EQ(button->text(), "Link to Dropbox");
}

// The pane's own code prompt, answered as a user does: the code pasted into
// its field and OK clicked (or Cancel).
QInputDialog* waitForCodePrompt(QWidget* pane) {
  QInputDialog* prompt = nullptr;
  // Polls for up to 5 s. If several dialogs are visible the last one found wins, and hidden
  // leftovers are skipped; on a timeout the helper returns nullptr so the caller can stop with
  // ASSERT_NE.
  const bool shown = QTest::qWaitFor(
      [&] {
        // A prompt answered before may still wait for its deletion.
        for (QInputDialog* dialog : pane->findChildren<QInputDialog*>()) {
          if (dialog->isVisible()) prompt = dialog;
        }
        return prompt != nullptr;
      },
      5000);
  return shown ? prompt : nullptr;
}

void answerCodePrompt(QInputDialog* prompt, const QString& code,
                      QDialogButtonBox::StandardButton button) {
  // A failing ASSERT here returns only from this helper, but the failure is still recorded against
  // the test.
  QLineEdit* field = prompt->findChild<QLineEdit*>();
  ASSERT_NE(field, nullptr);
  // The field is cleared first so the typed code replaces any text already in it.
  field->clear();
  QTest::keyClicks(field, code);
  QDialogButtonBox* buttons = prompt->findChild<QDialogButtonBox*>();
  ASSERT_NE(buttons, nullptr);
  ASSERT_NE(buttons->button(button), nullptr);
  QTest::mouseClick(buttons->button(button), Qt::LeftButton);
}

TEST(PreferencesWindowTest, PastedCodeFromTheRealPromptLinksAndStoresTheToken) {
  FakeDropbox fake;
  QTemporaryDir dir;
  auto service = serviceIn(dir);
  service->setSettings(fake.settings());
  QUrl opened;
  service->setUrlOpener([&opened](const QUrl& url) {
    opened = url;
    return true;
  });
  QMDropboxPreferencesViewController pane(service.get());
  QStringList alerts;
  pane.setAlert([&alerts](QWidget*, const QString& text) { alerts << text; });
  // The pane is shown so that its real dialogs, which are children of the pane, can become
  // visible.
  pane.show();

  // Cancel in the prompt ends the flow and leaves nothing stored.
  QTest::mouseClick(pane.dropboxButton(), Qt::LeftButton);
  QInputDialog* prompt = waitForCodePrompt(&pane);
  ASSERT_NE(prompt, nullptr);
  // The browser opened the page, and the prompt says so; no address box.
  EXPECT_EQ(prompt->labelText(), QMDropboxPreferencesViewController::codePromptTextAfterBrowser());
  // Because the opener returned true, no address box is created at all, not just a hidden one.
  EXPECT_EQ(pane.findChild<QDialog*>("QMDropboxAddressBox"), nullptr);
  answerCodePrompt(prompt, "ignored", QDialogButtonBox::Cancel);
  // Cancelling finishes asynchronously, so the test waits for the service to stop being busy
  // before checking the result.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !service->isBusy(); }, 5000));
  EXPECT_FALSE(service->isLinked());
  EXPECT_TRUE(pane.dropboxButton()->isEnabled());

  // OK with the code the page showed reaches the token endpoint and keeps the
  // token.
  QTest::mouseClick(pane.dropboxButton(), Qt::LeftButton);
  ASSERT_TRUE(opened.isValid());
  prompt = waitForCodePrompt(&pane);
  ASSERT_NE(prompt, nullptr);
  const QString code =
      fake.authorize(QUrlQuery(opened).queryItemValue("code_challenge", QUrl::FullyDecoded));
  answerCodePrompt(prompt, code, QDialogButtonBox::Ok);
  ASSERT_TRUE(QTest::qWaitFor([&] { return service->isLinked(); }, 10000))
      << alerts.join("; ").toStdString();
  EXPECT_TRUE(alerts.isEmpty()) << alerts.join("; ").toStdString();
  EXPECT_EQ(pane.dropboxButton()->text(), "Unlink from Dropbox");
  QFile stored(dir.filePath("token"));
  ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
  // The stored token file contains the access token issued by the fake, which proves that the
  // exchange result was written to disk.
  EXPECT_TRUE(stored.readAll().contains("access-1"));
}

// The address box no browser took, while it is up.
QDialog* visibleAddressBox(QWidget* pane) {
  for (QDialog* box : pane->findChildren<QDialog*>("QMDropboxAddressBox")) {
    if (box->isVisible()) return box;
  }
  return nullptr;
}

bool codePromptVisible(QWidget* pane) {
  for (QInputDialog* dialog : pane->findChildren<QInputDialog*>()) {
    if (dialog->isVisible()) return true;
  }
  return false;
}

// No browser takes the page (a machine without one, a remote session): the
// whole address comes first, selectable and with a Copy button, and the code
// prompt only when the user goes on, in words that fit.
TEST(PreferencesWindowTest, WithoutABrowserTheWholeAddressComesFirstThenTheCodePrompt) {
  FakeDropbox fake;
  QTemporaryDir dir;
  auto service = serviceIn(dir);
  service->setSettings(fake.settings());
  QUrl offered;
  service->setUrlOpener([&offered](const QUrl& url) {
    offered = url;
    // Returning false tells the pane that no browser took the page, which sends it down the
    // address-box path.
    return false;
  });
  QMDropboxPreferencesViewController pane(service.get());
  QStringList alerts;
  pane.setAlert([&alerts](QWidget*, const QString& text) { alerts << text; });
  pane.show();

  // Cancel in the address box ends the flow; no prompt follows.
  QTest::mouseClick(pane.dropboxButton(), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return visibleAddressBox(&pane) != nullptr; }, 5000));
  EXPECT_FALSE(codePromptVisible(&pane));
  QDialogButtonBox* buttons = visibleAddressBox(&pane)->findChild<QDialogButtonBox*>();
  ASSERT_NE(buttons, nullptr);
  QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !service->isBusy(); }, 5000));
  // Processing events once more gives a prompt that might have been queued after the cancel a
  // chance to appear before the check below.
  QCoreApplication::processEvents();
  EXPECT_FALSE(codePromptVisible(&pane));

  QTest::mouseClick(pane.dropboxButton(), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return visibleAddressBox(&pane) != nullptr; }, 5000));
  QDialog* box = visibleAddressBox(&pane);
  EXPECT_FALSE(codePromptVisible(&pane));
  // The service's authorization address, the address offered to the opener and the text in the box
  // must all match exactly in their encoded form.
  const QString address = service->authorizationUrl().toString(QUrl::FullyEncoded);
  ASSERT_FALSE(address.isEmpty());
  EXPECT_EQ(address, offered.toString(QUrl::FullyEncoded));
  auto* field = box->findChild<QPlainTextEdit*>("address");
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->toPlainText(), address);
  // Checking the last query parameter shows that the box holds the whole address, with nothing cut
  // off at the end.
  EXPECT_TRUE(field->toPlainText().endsWith("&token_access_type=offline"));
  EXPECT_TRUE(field->isReadOnly());
  EXPECT_TRUE(field->textInteractionFlags() & Qt::TextSelectableByMouse);
  // All of it in view: nothing to scroll to.
  QCoreApplication::processEvents();
  // A maximum of 0 on both scroll bars means the field shows all of the address without any
  // scrolling.
  EXPECT_EQ(field->verticalScrollBar()->maximum(), 0);
  EXPECT_EQ(field->horizontalScrollBar()->maximum(), 0);
  auto* copy = box->findChild<QPushButton*>("copy");
  ASSERT_NE(copy, nullptr);
  QGuiApplication::clipboard()->clear();
  QTest::mouseClick(copy, Qt::LeftButton);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), address);
  // Copying leaves the box open; only Continue or Cancel closes it.
  EXPECT_TRUE(box->isVisible());
  // No word of a page that opened.
  for (QLabel* label : box->findChildren<QLabel*>()) {
    EXPECT_FALSE(label->text().contains("that opened")) << label->text().toStdString();
  }

  auto* next = box->findChild<QPushButton*>("continue");
  ASSERT_NE(next, nullptr);
  QTest::mouseClick(next, Qt::LeftButton);
  QInputDialog* prompt = waitForCodePrompt(&pane);
  ASSERT_NE(prompt, nullptr);
  // Continue closes the address box before the code prompt appears, so the two dialogs are never
  // visible at the same time.
  EXPECT_EQ(visibleAddressBox(&pane), nullptr);
  EXPECT_EQ(prompt->labelText(), QMDropboxPreferencesViewController::codePromptTextAfterAddress());
  EXPECT_FALSE(prompt->labelText().contains("opened"));
  const QString code =
      fake.authorize(QUrlQuery(offered).queryItemValue("code_challenge", QUrl::FullyDecoded));
  answerCodePrompt(prompt, code, QDialogButtonBox::Ok);
  ASSERT_TRUE(QTest::qWaitFor([&] { return service->isLinked(); }, 10000))
      << alerts.join("; ").toStdString();
  EXPECT_TRUE(alerts.isEmpty()) << alerts.join("; ").toStdString();
}

TEST(PreferencesWindowTest, LinkingWithoutAnAppKeyNamesTheSettingsFileAndKey) {
  // A home folder with the settings where the application keeps them.
  QTemporaryDir home;
  // HOME, the user-scope settings paths and the application names are all process-wide, so each of
  // them is saved here and put back further down.
  const QByteArray oldHome = qgetenv("HOME");
  // The isolated settings folder, put back at the end.
  QDir isolated = QFileInfo(QSettings().fileName()).dir();
  // The settings file sits at <path>/<organization>/<application>.conf, so going up one level from
  // its folder gives back the user-scope path that setPath takes.
  isolated.cdUp();
  qputenv("HOME", home.path().toUtf8());
  // Both formats are pointed at the temporary home, so the settings file lands there whichever
  // format the application uses.
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.filePath(".config"));
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home.filePath(".config"));
  // The names the application gives itself.
  const QString oldOrganization = QCoreApplication::organizationName();
  const QString oldApplication = QCoreApplication::applicationName();
  QCoreApplication::setOrganizationName("Quillmark");
  QCoreApplication::setApplicationName("Quillmark");
  const QString expectedFile = "~/.config/Quillmark/Quillmark.conf";
  QTemporaryDir dir;
  auto service = serviceIn(dir);
  service->setUrlOpener([](const QUrl&) { return true; });
  QMDropboxPreferencesViewController pane(service.get());
  QStringList alerts;
  pane.setAlert([&alerts](QWidget*, const QString& text) { alerts << text; });
  // With no app key configured, the click produces an alert instead of starting a flow.
  QTest::mouseClick(pane.dropboxButton(), Qt::LeftButton);
  // The file name is read while the temporary names and paths are still in force.
  const QString settingsFile = QSettings().fileName();
  // Everything is put back before any ASSERT below, so that a failed assertion, which returns
  // early, cannot leave the process-wide environment changed for later tests.
  QCoreApplication::setOrganizationName(oldOrganization);
  QCoreApplication::setApplicationName(oldApplication);
  qputenv("HOME", oldHome);
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, isolated.path());
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, isolated.path());
  ASSERT_EQ(alerts.size(), 1);
  // mid(2) removes the leading "~/", so the expected path becomes
  // <home>/.config/Quillmark/Quillmark.conf, which must match the file QSettings actually used.
  EXPECT_EQ(settingsFile.toStdString(), home.filePath(expectedFile.mid(2)).toStdString());
  EXPECT_TRUE(alerts[0].contains(" " + expectedFile + " ")) << alerts[0].toStdString();
  EXPECT_TRUE(alerts[0].contains("\"[Dropbox]\"")) << alerts[0].toStdString();
  EXPECT_TRUE(alerts[0].contains("\"AppKey=\"")) << alerts[0].toStdString();
  EXPECT_TRUE(alerts[0].contains("Dropbox/AppKey")) << alerts[0].toStdString();
}

TEST(PreferencesWindowTest, LinkingWithoutAnAppKeyExplainsIt) {
  QTemporaryDir dir;
  auto service = serviceIn(dir);
  bool opened = false;
  // The assignment inside the return both records that an open was attempted and returns true.
  service->setUrlOpener([&opened](const QUrl&) { return opened = true; });
  QMDropboxPreferencesViewController pane(service.get());
  bool prompted = false;
  pane.setCodePrompt(
      [&prompted](QWidget*, const QString&, std::function<void(QString)>) { prompted = true; });
  QStringList alerts;
  pane.setAlert([&alerts](QWidget*, const QString& text) { alerts << text; });
  QTest::mouseClick(pane.dropboxButton(), Qt::LeftButton);
  ASSERT_EQ(alerts.size(), 1);
  EXPECT_TRUE(alerts[0].contains("Dropbox/AppKey")) << alerts[0].toStdString();
  EXPECT_FALSE(opened);
  EXPECT_FALSE(prompted);
  // Because the flow never starts, the button stays enabled and nothing is opened or prompted.
  EXPECT_TRUE(pane.dropboxButton()->isEnabled());
}

// The whole frame of a top-level window, a title bar included, as placing
// counts it.
QRect frameOf(const QWidget& window) {
  // For a top-level widget, pos() is the outer corner of the window frame, while size() is only
  // the client area, so the size is grown by the decoration margins.
  return QRect(window.pos(), window.size().grownBy(qmWindowDecorations(&window)));
}

TEST(PreferencesWindowTest, OpensOverTheMainWindowInsideTheScreenWithTheApplicationMenus) {
  QTemporaryDir dir;
  QMApplicationDelegate delegate(QMApplicationDelegate::defaultHooks());
  delegate.serviceRegistry()->setDropboxService(serviceIn(dir));
  QMPreferencesWindowController* window = delegate.preferencesWindowController();
  QStringList menus;
  for (QAction* menu : window->menuBar()->actions()) menus << menu->text();
  // The preferences window has its own menu bar carrying the application menus, with their &
  // mnemonics.
  EXPECT_EQ(menus, QStringList({"&Quillmark", "&File", "&Window", "&Help"}));

  const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
  // Owners in the middle and in the bottom-left corner of the screen.
  const struct {
    QRect place;
    bool centred;  // room to centre it over the owner
  } owners[] = {{QRect(available.x() + 150, available.y() + 100, 500, 400), true},
                {QRect(available.x(), available.bottom() - 150, 300, 150), false}};
  for (const auto& c : owners) {
    // No frame kept from an earlier window: it opens over its owner.
    QSettings().remove(QMPreferencesWindowController::kGeometryKey);
    QWidget owner;
    owner.setGeometry(c.place);
    owner.show();
    QMPreferencesWindowController preferences(delegate.serviceRegistry()->dropboxService());
    preferences.showWindow(&owner);
    EXPECT_TRUE(preferences.isVisible());
    const QRect frame = frameOf(preferences);
    EXPECT_TRUE(available.contains(frame))
        << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    if (c.centred) {
      EXPECT_EQ(frame.center(), owner.frameGeometry().center());
    }
    preferences.close();
  }
  // A frame kept on the screen is where it opens next time; one that is off
  // the screen (a monitor since unplugged) is not.
  const struct {
    QPoint kept;
    bool onScreen;
  } kept[] = {{available.topLeft() + QPoint(40, 30), true},
              {available.bottomRight() + QPoint(500, 500), false}};
  for (const auto& c : kept) {
    {
      QMPreferencesWindowController first(delegate.serviceRegistry()->dropboxService());
      first.showWindow();
      first.move(c.kept);
      first.close();
    }
    QMPreferencesWindowController second(delegate.serviceRegistry()->dropboxService());
    second.showWindow();
    // This compares two bools: the kept position is reused exactly when it is on the screen, and
    // is replaced otherwise.
    EXPECT_EQ(second.pos() == c.kept, c.onScreen) << second.x() << "," << second.y();
    EXPECT_TRUE(available.contains(frameOf(second)));
    second.close();
  }
}

TEST(PreferencesWindowTest, EscapeAndCtrlWCloseIt) {
  QTemporaryDir dir;
  auto service = serviceIn(dir);
  for (const QKeySequence& keys :
       {QKeySequence(Qt::Key_Escape), QKeySequence(QKeySequence::Close)}) {
    SCOPED_TRACE(keys.toString().toStdString());
    // A fresh window is built for each key, because the previous one was closed by its key.
    QMPreferencesWindowController window(service.get());
    window.showWindow();
    // Key events go to the active window, so the test waits until this window is active before
    // sending the keys.
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keySequence(&window, keys);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }, 2000));
  }
}

TEST(PreferencesWindowTest, DelegateShowsOneWindowOnTheDropboxPaneAndKeepsItsFrame) {
  QTemporaryDir dir;
  QMApplicationDelegate delegate(QMApplicationDelegate::defaultHooks());
  delegate.serviceRegistry()->setDropboxService(serviceIn(dir));
  QMPreferencesWindowController* window = delegate.preferencesWindowController();
  // The delegate returns the same controller on each call, so at most one preferences window
  // exists.
  EXPECT_EQ(delegate.preferencesWindowController(), window);
  delegate.showPreferencesWindow(0);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->selectedPaneIndex(), 0);
  // Asking for pane 1, which is not installed, keeps the Dropbox pane selected and reuses the
  // window that is already open.
  delegate.showPreferencesWindow(1);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->selectedPaneIndex(), 0);
  window->move(123, 77);
  window->close();
  // Closing the window stores both its frame and the index of the last pane in QSettings.
  EXPECT_FALSE(QSettings().value(QString(QMPreferencesWindowController::kGeometryKey)).isNull());
  EXPECT_EQ(QSettings().value(QString(QMPreferencesWindowController::kLastPaneKey)).toInt(), 0);
}

}  // namespace
