// The result browser's preferences pane. It exists for the preferences window
// but is not installed there; its one label is set in the medium weight.
#ifndef INTERFACE_DESKTOP_OLDER_UI_QUILLMARK_BROWSER_PREFERENCES_VIEW_CONTROLLER_H_
#define INTERFACE_DESKTOP_OLDER_UI_QUILLMARK_BROWSER_PREFERENCES_VIEW_CONTROLLER_H_

#include <QWidget>

#include "interface/desktop/preferences/preferences_window_controller.h"

class QLabel;

class QMQuillmarkBrowserPreferencesViewController : public QWidget, public QMPreferencesPane {
  Q_OBJECT

 public:
  explicit QMQuillmarkBrowserPreferencesViewController(QWidget* parent = nullptr);

  QString identifier() const override { return "QMQuillmarkBrowserPreferencesViewController"; }
  QIcon toolbarItemImage() const override;
  QString toolbarItemLabel() const override { return tr("Browser"); }
  QWidget* paneView() override { return this; }

  QLabel* quillmarkBrowserLabel() const { return label_; }

 private:
  QLabel* label_;
};

#endif  // INTERFACE_DESKTOP_OLDER_UI_QUILLMARK_BROWSER_PREFERENCES_VIEW_CONTROLLER_H_
