// The end-user agreement: its text, and the window that shows it with Save…,
// Decline and Agree. Agree runs the accept block (nothing when none is set);
// Decline quits the application through its normal path; Save… writes the
// agreement to a file the user chooses and never overwrites an existing one.
#ifndef INTERFACE_DESKTOP_APP_EULA_VIEW_CONTROLLER_H_
#define INTERFACE_DESKTOP_APP_EULA_VIEW_CONTROLLER_H_

#include <QByteArray>
#include <QString>
#include <QWidget>
#include <functional>

class QPushButton;
class QTextBrowser;

class QMEULAViewController : public QWidget {
  Q_OBJECT

 public:
  // Shows an error to the user (default: a window-modal message box).
  using Alert = std::function<void(QWidget* parent, const QString& text)>;

  // The agreement as UTF-8 plain text.
  static QByteArray agreementText();
  // The name the save dialog proposes.
  static const char kAgreementFileName[];  // "eula.txt"

  explicit QMEULAViewController(QWidget* parent = nullptr);

  QTextBrowser* textView() const { return textView_; }
  QPushButton* agreeButton() const { return agreeButton_; }
  QPushButton* declineButton() const { return declineButton_; }
  QPushButton* saveButton() const { return saveButton_; }

  void setEULAAcceptedBlock(std::function<void()> block) { accepted_ = std::move(block); }
  // What Decline calls (default: quit the application from the event loop).
  void setTerminateHandler(std::function<void()> handler) { terminate_ = std::move(handler); }
  void setAlert(Alert alert) { alert_ = std::move(alert); }

  // Opens a window-modal save dialog proposing kAgreementFileName; a chosen
  // path goes to saveAgreementTo(), a cancelled dialog does nothing.
  void handleSave();
  void handleAgree();
  void handleDecline();
  // Writes the agreement to path; an existing file there is left alone and,
  // like any other failure, shown through the alert. False on failure.
  bool saveAgreementTo(const QString& path);

 private:
  QTextBrowser* textView_;
  QPushButton* saveButton_;
  QPushButton* declineButton_;
  QPushButton* agreeButton_;
  std::function<void()> accepted_;
  std::function<void()> terminate_;
  Alert alert_;
};

// The agreement's window; its content is a QMEULAViewController.
class QMEULAWindowController : public QWidget {
  Q_OBJECT

 public:
  explicit QMEULAWindowController(QWidget* parent = nullptr);

  QMEULAViewController* contentViewController() const { return content_; }
  // Run when the user agrees; may be set or replaced at any time.
  void setEULAAcceptedBlock(std::function<void()> block) { accepted_ = std::move(block); }

 private:
  QMEULAViewController* content_;
  std::function<void()> accepted_;
};

#endif  // INTERFACE_DESKTOP_APP_EULA_VIEW_CONTROLLER_H_
