// The end-user agreement window.
#include "interface/desktop/app/eula_view_controller.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

#include "interface/desktop/look/utilities.h"

// The name the save dialog proposes; handleSave() passes it to selectFile(), and the dialog's
// default suffix adds ".txt" to a typed name that has none.
const char QMEULAViewController::kAgreementFileName[] = "eula.txt";

namespace {

// A raw string literal keeps the text exactly as written, line breaks and quotes included;
// agreementText() turns it into bytes, and those bytes are both shown in the view and written by
// saveAgreementTo().
const char kAgreement[] = R"(QUILLMARK END-USER AGREEMENT

Please read this agreement before you use Quillmark. By choosing Agree you
accept it; if you do not accept it, choose Decline and Quillmark quits.

1. Use. You may install and run Quillmark on computers you own or control to
   measure and compare their performance.

2. Results. A benchmark run stores its result on this computer. A result is
   sent elsewhere only when you ask for it: to the Quillmark Result Browser
   with its upload button, or to your own Dropbox folder once you have linked
   your account in Preferences. You can unlink that account at any time.

3. Measurements. Results depend on the computer's load, temperature and power
   settings; they are offered as they are, without a promise of accuracy or of
   fitness for any purpose.

4. No warranty. Quillmark is provided "as is", without warranty of any kind.
   To the extent the law allows, its authors are not liable for any damage
   that comes from using it.

5. Third-party components. Quillmark uses free software libraries under their
   own licences, which this agreement does not change.
)";

// The default alert: a warning box, window-modal on parent and opened without blocking, so the
// save path returns before the user has answered it.
void showError(QWidget* parent, const QString& text) {
  auto* box = new QMessageBox(QMessageBox::Warning, QObject::tr("Could not save"), text,
                              QMessageBox::Ok, parent);
  // Nothing keeps the pointer, so the box deletes itself once it is closed.
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowModality(Qt::WindowModal);
  qmShowPlainText(box);
  // open() instead of exec(): no nested event loop, so the caller goes on at once.
  box->open();
}

}  // namespace

// Built from the literal on every call; the view and the save path read it here, so what is shown
// and what is saved are the same bytes.
QByteArray QMEULAViewController::agreementText() { return QByteArray(kAgreement); }

// The text view and buttons are children of this widget and are deleted with it. The default
// terminate handler queues quit() with a zero-delay timer, so the Decline click's handler returns
// before the event loop is asked to stop.
QMEULAViewController::QMEULAViewController(QWidget* parent)
    : QWidget(parent),
      textView_(new QTextBrowser(this)),
      saveButton_(new QPushButton(tr("Save…"), this)),
      declineButton_(new QPushButton(tr("Decline"), this)),
      agreeButton_(new QPushButton(tr("Agree"), this)),
      terminate_(
          [] { QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit); }),
      alert_(showError) {
  // A link click in the text does not navigate the view away from the agreement.
  textView_->setOpenLinks(false);
  // Set as plain text, so nothing in the agreement is read as markup.
  textView_->setPlainText(QString::fromUtf8(agreementText()));
  agreeButton_->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(saveButton_);
  // The stretch keeps Save… at the left and pushes Decline and Agree to the right edge.
  buttons->addStretch();
  buttons->addWidget(declineButton_);
  buttons->addWidget(agreeButton_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(textView_);
  layout->addLayout(buttons);
  connect(saveButton_, &QPushButton::clicked, this, &QMEULAViewController::handleSave);
  connect(declineButton_, &QPushButton::clicked, this, &QMEULAViewController::handleDecline);
  connect(agreeButton_, &QPushButton::clicked, this, &QMEULAViewController::handleAgree);
}

void QMEULAViewController::handleSave() {
  auto* dialog = new QFileDialog(this, tr("Save Agreement"), QString(), tr("Text files (*.txt)"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->setDefaultSuffix("txt");
  dialog->selectFile(kAgreementFileName);
  // The dialog's own overwrite question would let the user replace a file;
  // an existing file is refused in saveAgreementTo() instead.
  dialog->setOption(QFileDialog::DontConfirmOverwrite, true);
  dialog->setWindowModality(Qt::WindowModal);
  // The lambda checks self, so it never calls into a controller that has gone.
  QPointer<QMEULAViewController> self(this);
  // fileSelected is emitted only when a path is accepted; a cancelled dialog emits nothing, so
  // nothing is written.
  connect(dialog, &QFileDialog::fileSelected, this, [self](const QString& path) {
    if (self) self->saveAgreementTo(path);
  });
  dialog->open();
}

// True only when every byte is written and flushed; each failure goes through alert_ and returns
// false.
bool QMEULAViewController::saveAgreementTo(const QString& path) {
  QFile file(path);
  // NewOnly: an existing file at the destination is a failure, never replaced.
  if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
    // An existing destination is named as the cause rather than the generic open error, e.g. an
    // existing eula.txt gives "could not be saved as "eula.txt": a file of that name already
    // exists".
    alert_(this, tr("The agreement could not be saved as \"%1\": %2")
                     .arg(path, QFile::exists(path) ? tr("a file of that name already exists")
                                                    : file.errorString()));
    return false;
  }
  const QByteArray text = agreementText();
  // A short write, e.g. 300 of 1200 bytes, or a failed flush counts as failure.
  if (file.write(text) != text.size() || !file.flush()) {
    // Read first, so the message carries the write error and not whatever close() or remove()
    // leave.
    const QString error = file.errorString();
    file.close();
    // NewOnly means this call created the file, so removing the partial file deletes nothing the
    // user had before.
    file.remove();
    alert_(this, tr("The agreement could not be saved as \"%1\": %2").arg(path, error));
    return false;
  }
  return true;
}

// With no block set, Agree does nothing and the window stays open.
void QMEULAViewController::handleAgree() {
  if (accepted_) accepted_();
}

// With an empty handler, Decline does nothing.
void QMEULAViewController::handleDecline() {
  if (terminate_) terminate_();
}

// Qt::Window makes it a top-level window. Agree in the content runs the window's own accepted_,
// read at click time, so the block can be set or replaced after construction.
QMEULAWindowController::QMEULAWindowController(QWidget* parent)
    : QWidget(parent, Qt::Window), content_(new QMEULAViewController(this)) {
  setObjectName("QMEULAWindowController");
  setWindowTitle(tr("Quillmark End-User Agreement"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(content_);
  // The starting size; the layout lets the user resize it.
  resize(620, 480);
  QPointer<QMEULAWindowController> self(this);
  content_->setEULAAcceptedBlock([self] {
    if (self && self->accepted_) self->accepted_();
  });
}
