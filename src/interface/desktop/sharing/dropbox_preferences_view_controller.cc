// The Dropbox preferences pane.
#include "interface/desktop/sharing/dropbox_preferences_view_controller.h"

#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/logging.h"
#include "interface/desktop/look/utilities.h"
#include "interface/desktop/sharing/dropbox_service.h"

namespace {

void promptForCode(QWidget* parent, const QString& text, std::function<void(QString)> done) {
  // The dialog deletes itself once closed and is modal only to its window, so open() returns at
  // once and the answer comes through the callback.
  auto* dialog = new QInputDialog(parent);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowModality(Qt::WindowModal);
  dialog->setWindowTitle(QObject::tr("Link to Dropbox"));
  dialog->setLabelText(text);
  dialog->setInputMode(QInputDialog::TextInput);
  // One answer, from finished(): QInputDialog emits finished() before
  // textValueSelected(), so a "cancelled" reply taken from the first would end
  // the flow before the code arrives.
  QObject::connect(dialog, &QDialog::finished, dialog, [dialog, done](int result) {
    if (result != QDialog::Accepted) {
      // A rejected dialog answers with a null QString, which askForCode takes as a cancel.
      done(QString());
      return;
    }
    const QString code = dialog->textValue();
    // An accepted dialog never answers null: an empty field becomes the empty, non-null string, so
    // it counts as a code, not a cancel.
    done(code.isNull() ? QString("") : code);
  });
  dialog->open();
}

// The address no browser took, whole: wrapped in a read-only field the user can
// select in, with a button that copies it.
void showAddress(QWidget* parent, const QUrl& address, std::function<void(bool)> done) {
  auto* dialog = new QDialog(parent);
  dialog->setObjectName("QMDropboxAddressBox");
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowModality(Qt::WindowModal);
  dialog->setWindowTitle(QObject::tr("Link to Dropbox"));
  auto* text = new QLabel(
      QObject::tr("Quillmark could not open a web browser. Open this address in a browser, "
                  "allow Quillmark there, then go on here to paste the code Dropbox shows:"),
      dialog);
  text->setTextFormat(Qt::PlainText);
  text->setWordWrap(true);
  // The field shows the fully encoded form, the same text the copy button puts on the clipboard.
  auto* field = new QPlainTextEdit(address.toString(QUrl::FullyEncoded), dialog);
  field->setObjectName("address");
  field->setReadOnly(true);
  field->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  field->setWordWrapMode(QTextOption::WrapAnywhere);
  field->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  auto* buttons = new QDialogButtonBox(dialog);
  QPushButton* copy = buttons->addButton(QObject::tr("Copy Address"), QDialogButtonBox::ActionRole);
  copy->setObjectName("copy");
  QPushButton* next = buttons->addButton(QObject::tr("Enter Code…"), QDialogButtonBox::AcceptRole);
  next->setObjectName("continue");
  buttons->addButton(QDialogButtonBox::Cancel);
  next->setDefault(true);
  auto* layout = new QVBoxLayout(dialog);
  layout->addWidget(text);
  layout->addWidget(field, 1);
  layout->addWidget(buttons);
  // Wide enough for a line of the address, tall enough for all of it.
  const QFontMetrics metrics(field->font());
  const int width = 520;
  // Integer division: an address 1200 pixels wide gives 1200 / 480 = 2, plus 2, so 4 lines.
  const int lines = metrics.horizontalAdvance(field->toPlainText()) / (width - 40) + 2;
  // Each line takes the font's line spacing, plus 16 pixels for the frame and margins.
  field->setMinimumSize(width, lines * metrics.lineSpacing() + 16);
  // The address is captured by value, so the copy still works whatever happens to the caller's
  // copy.
  QObject::connect(copy, &QPushButton::clicked, dialog, [address] {
    QGuiApplication::clipboard()->setText(address.toString(QUrl::FullyEncoded));
  });
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  QObject::connect(dialog, &QDialog::finished, dialog,
                   [done](int result) { done(result == QDialog::Accepted); });
  dialog->open();
}

void showMessage(QWidget* parent, const QString& text) {
  auto* box =
      new QMessageBox(QMessageBox::Warning, QObject::tr("Dropbox"), text, QMessageBox::Ok, parent);
  // The box deletes itself on close and is modal only to its window, so showMessage returns at
  // once.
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
      addressBox_(showAddress),
      alert_(showMessage) {
  // Every method here dereferences service_ without checking it, so a null service stops
  // construction here.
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
            // Only a failed link that carries a message raises an alert; a success, or a failure
            // with no text, shows nothing.
            if (!linked && !error.isEmpty()) alert_(this, error);
          });
  // The button and the label start in step with the service's current state.
  updateButtonTitle();
}

QIcon QMDropboxPreferencesViewController::toolbarItemImage() const {
  return qmPreferencesIcon(QColor(0x1f, 0x6f, 0xd6), "D");
}

void QMDropboxPreferencesViewController::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Refreshed on every show, since the link state may have changed while the pane was hidden.
  updateButtonTitle();
}

void QMDropboxPreferencesViewController::handleDropboxButtonPressed() {
  if (service_->isLinked()) {
    // Unlinking happens at once, without a confirmation, and the button turns back to "Link to
    // Dropbox".
    service_->unlink();
    updateButtonTitle();
    return;
  }
  QString error;
  bool opened = false;
  // On failure startLinking fills error for the alert; on success opened tells whether a browser
  // took the authorization page.
  if (!service_->startLinking(&error, &opened)) {
    alert_(this, error);
    return;
  }
  if (opened) {
    askForCode(codePromptTextAfterBrowser());
    return;
  }
  // No browser took the page: its address first, the code prompt only after
  // it, never both at once.
  QPointer<QMDropboxPreferencesViewController> self(this);
  QPointer<QMDropboxService> service(service_);
  addressBox_(this, service_->authorizationUrl(), [self, service](bool proceed) {
    // Without the service there is nothing to cancel or continue.
    if (!service) return;
    if (!proceed || !self) {
      // Declining, or a pane that was destroyed meanwhile, cancels the link instead of leaving the
      // service waiting for a code.
      service->cancelLinking();
      return;
    }
    self->askForCode(codePromptTextAfterAddress());
  });
}

QString QMDropboxPreferencesViewController::codePromptTextAfterBrowser() {
  return tr("Allow Quillmark in the browser page that opened, then paste the code it shows here:");
}

QString QMDropboxPreferencesViewController::codePromptTextAfterAddress() {
  return tr("Paste the code that the Dropbox page showed once you allowed Quillmark there:");
}

void QMDropboxPreferencesViewController::askForCode(const QString& text) {
  // The prompt answers later, so the service is guarded; a destroyed pane does not matter here
  // because the callback uses only the service.
  QPointer<QMDropboxService> service(service_);
  codePrompt_(this, text, [service](const QString& code) {
    if (!service) return;
    // Null means the prompt was cancelled; any other string, even an empty one, goes to
    // finishLinking.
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
  // While the service is busy linking, the button is disabled, so a second link cannot begin
  // before the first ends.
  button_->setEnabled(!service_->isBusy());
  button_->setText(tr("Link to Dropbox"));
  statusLabel_->setText(service_->isBusy()
                            ? tr("Waiting for the code from the Dropbox page in your browser.")
                            : tr("Link your Dropbox account to put copies of your results into "
                                 "Quillmark's folder there."));
}
