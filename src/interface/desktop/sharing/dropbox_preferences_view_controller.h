// The preferences pane that links and unlinks the Dropbox account. Its one
// button reads "Link to Dropbox" or "Unlink from Dropbox" after the service's
// link state, and is disabled while a linking flow is under way.
//
// Linking opens the service's authorisation page in the browser and then asks
// for the code that page shows (a window-modal text prompt; tests replace it).
#ifndef INTERFACE_DESKTOP_SHARING_DROPBOX_PREFERENCES_VIEW_CONTROLLER_H_
#define INTERFACE_DESKTOP_SHARING_DROPBOX_PREFERENCES_VIEW_CONTROLLER_H_

#include <QWidget>
#include <functional>

#include "interface/desktop/preferences/preferences_window_controller.h"

class QLabel;
class QPushButton;
class QMDropboxService;

class QMDropboxPreferencesViewController : public QWidget, public QMPreferencesPane {
  Q_OBJECT

 public:
  // Asks the user for the authorisation code; calls back with it, or with a
  // null QString when the user cancels.
  using CodePrompt = std::function<void(QWidget* parent, std::function<void(QString)> done)>;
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
  void setAlert(Alert alert) { alert_ = std::move(alert); }

  void handleDropboxButtonPressed();
  void updateButtonTitle();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QMDropboxService* service_;
  QLabel* statusLabel_;
  QPushButton* button_;
  CodePrompt codePrompt_;
  Alert alert_;
};

#endif  // INTERFACE_DESKTOP_SHARING_DROPBOX_PREFERENCES_VIEW_CONTROLLER_H_
