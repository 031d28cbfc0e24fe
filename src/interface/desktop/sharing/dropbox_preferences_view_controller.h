// The preferences pane that links and unlinks the Dropbox account. Its one
// button reads "Link to Dropbox" or "Unlink from Dropbox" after the service's
// link state, and is disabled while a linking flow is under way.
//
// Linking opens the service's authorisation page in the browser and then asks
// for the code that page shows (a window-modal text prompt). When no browser
// takes the page, a box first shows its whole address, selectable and with a
// Copy button; only when the user goes on from there does the code prompt
// come, with words that say where the code is. One box is up at a time; tests
// replace both.
#ifndef INTERFACE_DESKTOP_SHARING_DROPBOX_PREFERENCES_VIEW_CONTROLLER_H_
#define INTERFACE_DESKTOP_SHARING_DROPBOX_PREFERENCES_VIEW_CONTROLLER_H_

#include <QUrl>
#include <QWidget>
#include <functional>

#include "interface/desktop/preferences/preferences_window_controller.h"

class QLabel;
class QPushButton;
class QMDropboxService;

class QMDropboxPreferencesViewController : public QWidget, public QMPreferencesPane {
  Q_OBJECT

 public:
  // Asks the user for the authorisation code with text above the field; calls
  // back with the code, or with a null QString when the user cancels.
  using CodePrompt =
      std::function<void(QWidget* parent, const QString& text, std::function<void(QString)> done)>;
  // Shows the address of the authorisation page no browser took; calls back
  // with true when the user goes on to the code, false when they cancel.
  using AddressBox =
      std::function<void(QWidget* parent, const QUrl& address, std::function<void(bool)> done)>;
  // The code prompt's words after a browser opened the page, and after the
  // user was given its address.
  static QString codePromptTextAfterBrowser();
  static QString codePromptTextAfterAddress();
  // Shows a message to the user (default: a window-modal message box).
  using Alert = std::function<void(QWidget* parent, const QString& text)>;

  // The service must not be null (a wiring fault stops the process).
  explicit QMDropboxPreferencesViewController(QMDropboxService* service, QWidget* parent = nullptr);

  QString identifier() const override { return "QMDropboxPreferencesViewController"; }
  QIcon toolbarItemImage() const override;
  QString toolbarItemLabel() const override { return tr("Dropbox"); }
  QWidget* paneView() override { return this; }

  QMDropboxService* dropboxService() const { return service_; }
  QPushButton* dropboxButton() const { return button_; }
  void setCodePrompt(CodePrompt prompt) { codePrompt_ = std::move(prompt); }
  void setAddressBox(AddressBox box) { addressBox_ = std::move(box); }
  void setAlert(Alert alert) { alert_ = std::move(alert); }

  void handleDropboxButtonPressed();
  void updateButtonTitle();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QMDropboxService* service_;
  QLabel* statusLabel_;
  QPushButton* button_;
  void askForCode(const QString& text);

  CodePrompt codePrompt_;
  AddressBox addressBox_;
  Alert alert_;
};

#endif  // INTERFACE_DESKTOP_SHARING_DROPBOX_PREFERENCES_VIEW_CONTROLLER_H_
