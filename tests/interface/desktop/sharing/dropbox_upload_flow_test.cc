// Tests of the results window's Dropbox flow with a plain widget as the window:
// the link question and its answers, the upload sheet, the failure alert, and
// a cancel that closes the sheet at once and shows nothing.
#include "interface/desktop/sharing/dropbox_upload_flow.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <memory>

#include "interface/desktop/app/service_registry.h"
#include "interface/desktop/fake_dropbox.h"
#include "interface/desktop/sharing/dropbox_service.h"
#include "quillmark/upload/upload_service.h"

namespace {

using test_support::FakeDropbox;

// Returns the first button with exactly this text, or null when there is none or it is not a
// QPushButton.
QPushButton* buttonTitled(QMessageBox* box, const QString& title) {
  for (QAbstractButton* button : box->buttons()) {
    if (button->text() == title) return qobject_cast<QPushButton*>(button);
  }
  return nullptr;
}

class DropboxUploadFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The registry takes ownership of the service, and service_ keeps a raw pointer for the tests
    // to link it.
    auto service =
        std::make_unique<QMDropboxService>(QMDropboxTokenStore::file(tokens_.filePath("token")));
    service->setSettings(fake_.settings());
    service_ = service.get();
    registry_.setDropboxService(std::move(service));
    // The window is shown so that the window-modal question and sheet have a visible parent.
    window_.resize(400, 300);
    window_.show();
    QMDropboxUploadFlow::Source source;
    // The callbacks are read at click time, so a test can set savedPath_ later. While it is empty,
    // the flow uploads json under the suggested name.
    source.savedPath = [this] { return savedPath_; };
    source.json = [] { return QByteArray("{\"result\":4}"); };
    source.suggestedFileName = [] { return QString("Unsaved Result.qk4"); };
    flow_ = std::make_unique<QMDropboxUploadFlow>(&window_, &registry_, &uploads_, source);
    flow_->setShowPreferences([this] { ++preferencesShown_; });
  }

  void TearDown() override {
    // The flow goes first, then the test waits for every queued operation, so no upload is still
    // using the service or the fake when they are destroyed.
    flow_.reset();
    uploads_.operation_queue().wait_until_all_operations_are_finished();
  }

  FakeDropbox fake_;
  QTemporaryDir tokens_;
  // Owns the service, so service_ is valid as long as the registry is.
  QMServiceRegistry registry_;
  QMDropboxService* service_ = nullptr;
  quillmark::UploadService uploads_;
  QWidget window_;
  QString savedPath_;
  // Counts calls of the preferences callback across the whole test.
  int preferencesShown_ = 0;
  std::unique_ptr<QMDropboxUploadFlow> flow_;
};

TEST_F(DropboxUploadFlowTest, WithoutALinkTheQuestionOffersThePreferences) {
  // Cancel is answered first, then Link, on the same flow. The question must be gone after each
  // answer, and the count rises only for Link: 0, then 1.
  for (const bool link : {false, true}) {
    flow_->handleUploadToDropboxClicked();
    QMessageBox* question = flow_->linkQuestion();
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(question->isVisible());
    EXPECT_EQ(question->windowModality(), Qt::WindowModal);
    EXPECT_EQ(question->parentWidget(), &window_);
    EXPECT_EQ(question->icon(), QMessageBox::Information);
    EXPECT_EQ(question->text(), "Setup Dropbox link?");
    EXPECT_EQ(question->informativeText(),
              "You have not configured your Dropbox account. Would you like to do that now?");
    ASSERT_EQ(question->buttons().size(), 2);
    QPushButton* linkButton = buttonTitled(question, "Link to Dropbox");
    QPushButton* cancelButton = buttonTitled(question, "Cancel");
    ASSERT_NE(linkButton, nullptr);
    ASSERT_NE(cancelButton, nullptr);
    EXPECT_EQ(question->defaultButton(), linkButton);
    // A real mouse click goes through the box's own button handling, as a user's click would.
    QTest::mouseClick(link ? linkButton : cancelButton, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return flow_->linkQuestion() == nullptr; }, 5000));
    EXPECT_EQ(preferencesShown_, link ? 1 : 0);
  }
  // Neither answer starts an upload.
  EXPECT_EQ(fake_.uploadRequestCount(), 0);
}

TEST_F(DropboxUploadFlowTest, LinkedUploadShowsTheSheetThenJustClosesIt) {
  ASSERT_TRUE(test_support::linkToFake(service_, &fake_));
  QSignalSpy finished(flow_.get(), &QMDropboxUploadFlow::uploadFinished);
  flow_->handleUploadToDropboxClicked();
  EXPECT_EQ(flow_->linkQuestion(), nullptr);
  // QPointer is used because the sheet may be deleted once the upload ends, which the check after
  // the wait allows for.
  QPointer<QProgressDialog> sheet = flow_->uploadSheet();
  ASSERT_NE(sheet, nullptr);
  EXPECT_TRUE(sheet->isVisible());
  EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
  EXPECT_EQ(sheet->labelText(), "Uploading results to Dropbox");
  // uploadFinished carries the Dropbox path and the error text, which is empty on success.
  ASSERT_TRUE(finished.wait(30000));
  EXPECT_EQ(finished.at(0).at(0).toString(), "/Unsaved Result.qk4");
  EXPECT_EQ(finished.at(0).at(1).toString(), "");
  EXPECT_EQ(fake_.files().at("/Unsaved Result.qk4"), "{\"result\":4}");
  EXPECT_TRUE(sheet.isNull() || !sheet->isVisible());
  EXPECT_EQ(flow_->failureAlert(), nullptr);

  // A saved result goes under its own name.
  QTemporaryDir dir;
  savedPath_ = dir.filePath("Saved.qk4");
  QFile file(savedPath_);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("saved bytes");
  file.close();
  flow_->handleUploadToDropboxClicked();
  ASSERT_TRUE(finished.wait(30000));
  EXPECT_EQ(finished.at(1).at(0).toString(), "/Saved.qk4");
  EXPECT_EQ(fake_.files().at("/Saved.qk4"), "saved bytes");
}

TEST_F(DropboxUploadFlowTest, FailedUploadShowsTheDropboxAlert) {
  ASSERT_TRUE(test_support::linkToFake(service_, &fake_));
  // A 507 status gives the same user sentence as the 409 case, and its error_summary becomes the
  // alert's details.
  fake_.failUploads(507, R"({"error_summary":"insufficient_space/"})");
  QSignalSpy finished(flow_.get(), &QMDropboxUploadFlow::uploadFinished);
  flow_->performUploadToDropbox();
  ASSERT_TRUE(finished.wait(30000));
  EXPECT_EQ(finished.at(0).at(1).toString(),
            "Dropbox did not accept the file. Please try again later.");
  QMessageBox* alert = flow_->failureAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_TRUE(alert->isVisible());
  // The alert is application-modal, while the link question and the sheet are modal only to the
  // window.
  EXPECT_EQ(alert->windowModality(), Qt::ApplicationModal);
  // The result browser's form: a warning, the words, the service's own text
  // behind Show Details.
  EXPECT_EQ(alert->icon(), QMessageBox::Warning);
  EXPECT_EQ(alert->windowTitle(), "Quillmark");
  EXPECT_EQ(alert->text(), "The result could not be uploaded.");
  EXPECT_EQ(alert->informativeText(),
            "Quillmark encountered a problem when trying to upload your results to "
            "Dropbox.\n\nDropbox did not accept the file. Please try again later.");
  EXPECT_EQ(alert->detailedText(), "insufficient_space/");
  QStringList answers;
  // Only accept-role buttons are collected, so exactly one OK must be offered.
  for (QAbstractButton* button : alert->buttons()) {
    if (alert->buttonRole(button) == QMessageBox::AcceptRole) answers << button->text();
  }
  EXPECT_EQ(answers, QStringList({"OK"}));
  EXPECT_TRUE(flow_->uploadSheet() == nullptr || !flow_->uploadSheet()->isVisible());
  // Closing the alert keeps it from outliving the test's window.
  alert->close();
}

TEST_F(DropboxUploadFlowTest, CancelClosesTheSheetAtOnceAndShowsNothing) {
  ASSERT_TRUE(test_support::linkToFake(service_, &fake_));
  // Held replies keep the upload in flight, so the click below cancels a request that is actually
  // open.
  fake_.server().hold_replies();
  QSignalSpy finished(flow_.get(), &QMDropboxUploadFlow::uploadFinished);
  flow_->performUploadToDropbox();
  ASSERT_TRUE(fake_.server().wait_for_in_flight(1));
  QPointer<QProgressDialog> sheet = flow_->uploadSheet();
  ASSERT_NE(sheet, nullptr);
  // findChild returns the dialog's first QPushButton, which here is its cancel button.
  QPushButton* cancel = sheet->findChild<QPushButton*>();
  ASSERT_NE(cancel, nullptr);
  QTest::mouseClick(cancel, Qt::LeftButton);
  // The sheet must be gone right after the click, before the operation has finished.
  EXPECT_TRUE(sheet.isNull() || !sheet->isVisible());
  ASSERT_TRUE(finished.wait(10000));
  fake_.server().release_all_replies();
  // Releasing the held replies after the cancel adds no second uploadFinished. The cancellation
  // shows no alert.
  EXPECT_EQ(finished.count(), 1);
  EXPECT_EQ(finished.at(0).at(1).toString(), QMDropboxService::kCancelledError);
  EXPECT_EQ(flow_->failureAlert(), nullptr);
}

}  // namespace
