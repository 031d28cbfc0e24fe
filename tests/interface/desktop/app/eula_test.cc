// Tests of the end-user agreement window and the user settings: the stored
// acceptance, saving the agreement without overwriting, Agree with and without
// a block, Decline, and the delegate's agreement flow into the main window.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include "interface/desktop/app/application_delegate.h"
#include "interface/desktop/app/eula_view_controller.h"
#include "interface/desktop/app/user_settings.h"
#include "interface/desktop/look/window_chrome.h"
#include "interface/desktop/main_window/main_window_controller.h"

namespace {

// Reads a whole file; a file that cannot be opened gives an empty array, so a missing file fails
// the equality and contains checks below instead of stopping the test.
QByteArray contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(UserSettingsTest, AgreementIsFalseUntilSetAndIsWrittenThrough) {
  // Removing the key first makes the test start from "not agreed" whatever an earlier run or test
  // left in the default settings store.
  QSettings().remove(QString(QMUserSettings::kAgreedToEULAKey));
  QMUserSettings& settings = QMUserSettings::sharedUserSettings();
  EXPECT_EQ(&settings, &QMUserSettings::sharedUserSettings());
  EXPECT_FALSE(settings.hasAgreedToEULA());
  settings.setAgreedToEULA(true);
  EXPECT_TRUE(settings.hasAgreedToEULA());
  // On disk at once, where a later launch reads it.
  const QString file = QSettings().fileName();
  // The settings file is searched as text for the literal pair, so the check passes only if
  // setAgreedToEULA has already put the value on disk when it returns.
  EXPECT_TRUE(contents(file).contains("AgreedToEULA=true")) << file.toStdString();
  settings.setAgreedToEULA(false);
  EXPECT_FALSE(settings.hasAgreedToEULA());
}

TEST(EULAWindowTest, SavingWritesTheAgreementAndNeverOverwrites) {
  QMEULAViewController view;
  QStringList alerts;
  view.setAlert([&alerts](QWidget*, const QString& text) { alerts << text; });
  EXPECT_FALSE(view.textView()->toPlainText().isEmpty());
  QTemporaryDir dir;

  // The target does not exist yet, so saving must succeed, write exactly agreementText() and raise
  // no alert.
  const QString fresh = dir.filePath(QMEULAViewController::kAgreementFileName);
  EXPECT_TRUE(view.saveAgreementTo(fresh));
  EXPECT_EQ(contents(fresh), QMEULAViewController::agreementText());
  EXPECT_TRUE(alerts.isEmpty());

  // A file that already holds "mine" must be left as it is: saveAgreementTo returns false and
  // raises one alert naming the clash.
  const QString existing = dir.filePath("existing.txt");
  QFile file(existing);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("mine");
  file.close();
  EXPECT_FALSE(view.saveAgreementTo(existing));
  EXPECT_EQ(contents(existing), "mine");
  ASSERT_EQ(alerts.size(), 1);
  EXPECT_TRUE(alerts[0].contains("already exists"));

  // A path through folders that do not exist fails as well and adds a second alert, bringing the
  // count to 2.
  EXPECT_FALSE(view.saveAgreementTo(dir.filePath("no/such/folder/eula.txt")));
  EXPECT_EQ(alerts.size(), 2);
}

TEST(EULAWindowTest, CancellingTheSaveDialogDoesNothing) {
  QMEULAViewController view;
  view.show();
  QStringList alerts;
  view.setAlert([&alerts](QWidget*, const QString& text) { alerts << text; });
  // The Save button opens a QFileDialog as a child of the view, which is how findChild reaches it;
  // rejecting it must neither write nor alert.
  QTest::mouseClick(view.saveButton(), Qt::LeftButton);
  QFileDialog* dialog = view.findChild<QFileDialog*>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
  EXPECT_EQ(dialog->selectedFiles().value(0).section('/', -1), "eula.txt");
  dialog->reject();
  EXPECT_TRUE(alerts.isEmpty());
}

TEST(EULAWindowTest, AgreeRunsTheBlockWhenSetAndDeclineQuits) {
  QMEULAWindowController window;
  QMEULAViewController* view = window.contentViewController();
  int terminated = 0;
  // The handler stands in for quitting, so Decline can be counted without ending the test process.
  view->setTerminateHandler([&terminated] { ++terminated; });
  // No block: nothing happens.
  QTest::mouseClick(view->agreeButton(), Qt::LeftButton);
  // A block set on the window after it was made still takes effect.
  int accepted = 0;
  window.setEULAAcceptedBlock([&accepted] { ++accepted; });
  QTest::mouseClick(view->agreeButton(), Qt::LeftButton);
  EXPECT_EQ(accepted, 1);
  EXPECT_EQ(terminated, 0);
  // Decline calls the terminate handler once and does not run the accepted block, which stays at
  // 1.
  QTest::mouseClick(view->declineButton(), Qt::LeftButton);
  EXPECT_EQ(terminated, 1);
  EXPECT_EQ(accepted, 1);
}

TEST(EULAWindowTest, DelegateAgreementRecordsItAndGoesOnToTheMainWindow) {
  QSettings().remove(QString(QMUserSettings::kAgreedToEULAKey));
  QMApplicationDelegate delegate(QMApplicationDelegate::defaultHooks());
  delegate.showEULAUI();
  QMEULAWindowController* window = delegate.eulaWindowController();
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowModality(), Qt::ApplicationModal);
  EXPECT_FALSE(delegate.mainWindowController()->window()->isVisible());
  // Agreeing must record the acceptance, hide the application-modal agreement window and only then
  // show the main window, which stayed hidden while the agreement was pending.
  QTest::mouseClick(window->contentViewController()->agreeButton(), Qt::LeftButton);
  EXPECT_TRUE(QMUserSettings::sharedUserSettings().hasAgreedToEULA());
  EXPECT_FALSE(window->isVisible());
  EXPECT_TRUE(delegate.mainWindowController()->window()->isVisible());
  // Reset so that later tests sharing the default settings store start from "not agreed".
  QMUserSettings::sharedUserSettings().setAgreedToEULA(false);
}

}  // namespace
