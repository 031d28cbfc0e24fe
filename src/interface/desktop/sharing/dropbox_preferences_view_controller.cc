// The Dropbox preferences pane.
#include "interface/desktop/sharing/dropbox_preferences_view_controller.h"

#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/logging.h"
#include "interface/desktop/look/utilities.h"
#include "interface/desktop/sharing/dropbox_service.h"

namespace {

void promptForCode(QWidget* parent, std::function<void(QString)> done) {
  auto* dialog = new QInputDialog(parent);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowModality(Qt::WindowModal);
  dialog->setWindowTitle(QObject::tr("Link to Dropbox"));
  dialog->setLabelText(
      QObject::tr("Allow Quillmark in the browser page that opened, then paste the code it "
                  "shows here:"));
  dialog->setInputMode(QInputDialog::TextInput);
  // One answer, from finished(): QInputDialog emits finished() before
  // textValueSelected(), so a "cancelled" reply taken from the first would end
  // the flow before the code arrives.
  QObject::connect(dialog, &QDialog::finished, dialog, [dialog, done](int result) {
    if (result != QDialog::Accepted) {
      done(QString());
      return;
    }
    const QString code = dialog->textValue();
    done(code.isNull() ? QString("") : code);
  });
  dialog->open();
}

void showMessage(QWidget* parent, const QString& text) {
  auto* box =
      new QMessageBox(QMessageBox::Warning, QObject::tr("Dropbox"), text, QMessageBox::Ok, parent);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowModality(Qt::WindowModal);
  qmShowPlainText(box);
  box->open();
}

}  // namespace

QMDropboxPreferencesViewController::QMDropboxPreferencesViewController(QMDropboxService* service,
                                                                       QWidget* parent)
    : QWidget(parent),
      service_(service),
      statusLabel_(new QLabel(this)),
      button_(new QPushButton(this)),
      codePrompt_(promptForCode),
      alert_(showMessage) {
  QM_CHECK_TEXT(service_ != nullptr,
                "dropbox service can't be nil to run QMDropboxSettingsViewController");
  setObjectName(identifier());
  statusLabel_->setWordWrap(true);
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(button_);
  row->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(statusLabel_);
  layout->addLayout(row);
  layout->addStretch();
  setFixedSize(420, 140);
  connect(button_, &QPushButton::clicked, this,
          &QMDropboxPreferencesViewController::handleDropboxButtonPressed);
  connect(service_, &QMDropboxService::linkStateChanged, this,
          &QMDropboxPreferencesViewController::updateButtonTitle);
  connect(service_, &QMDropboxService::linkingFinished, this,
          [this](bool linked, const QString& error) {
            if (!linked && !error.isEmpty()) alert_(this, error);
          });
  updateButtonTitle();
}

QIcon QMDropboxPreferencesViewController::toolbarItemImage() const {
  return qmPreferencesIcon(QColor(0x1f, 0x6f, 0xd6), "D");
}

void QMDropboxPreferencesViewController::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  updateButtonTitle();
}

void QMDropboxPreferencesViewController::handleDropboxButtonPressed() {
  if (service_->isLinked()) {
    service_->unlink();
    updateButtonTitle();
    return;
  }
  QString error;
  if (!service_->startLinking(&error)) {
    alert_(this, error);
    return;
  }
  QPointer<QMDropboxService> service(service_);
  codePrompt_(this, [service](const QString& code) {
    if (!service) return;
    if (code.isNull()) {
      service->cancelLinking();
    } else {
      service->finishLinking(code);
    }
  });
}

void QMDropboxPreferencesViewController::updateButtonTitle() {
  if (service_->isLinked()) {
    button_->setEnabled(true);
    button_->setText(tr("Unlink from Dropbox"));
    statusLabel_->setText(
        tr("Quillmark can put copies of your results into its own folder in "
           "your Dropbox."));
    return;
  }
  button_->setEnabled(!service_->isBusy());
  button_->setText(tr("Link to Dropbox"));
  statusLabel_->setText(service_->isBusy()
                            ? tr("Waiting for the code from the Dropbox page in your browser.")
                            : tr("Link your Dropbox account to put copies of your results into "
                                 "Quillmark's folder there."));
}
