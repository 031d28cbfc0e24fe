// The updates preferences pane. It exists for the preferences window (pane
// number 1) but is not installed there, and has no content of its own.
#ifndef INTERFACE_DESKTOP_OLDER_UI_UPDATES_PREFERENCES_VIEW_CONTROLLER_H_
#define INTERFACE_DESKTOP_OLDER_UI_UPDATES_PREFERENCES_VIEW_CONTROLLER_H_

#include <QWidget>

#include "interface/desktop/preferences/preferences_window_controller.h"

class QMUpdatesPreferencesViewController : public QWidget, public QMPreferencesPane {
  Q_OBJECT

 public:
  explicit QMUpdatesPreferencesViewController(QWidget* parent = nullptr) : QWidget(parent) {}

  QString identifier() const override { return "QMUpdatesPreferencesViewController"; }
  QIcon toolbarItemImage() const override;
  QString toolbarItemLabel() const override { return tr("Updates"); }
  QWidget* paneView() override { return this; }
};

#endif  // INTERFACE_DESKTOP_OLDER_UI_UPDATES_PREFERENCES_VIEW_CONTROLLER_H_
