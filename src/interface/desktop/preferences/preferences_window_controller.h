// The preferences window: a menu bar (its own File menu with Close, and the
// application's menus the application delegate adds), one toolbar item per
// installed pane, the selected pane below it. Escape and Ctrl+W close it. The
// window keeps its frame and its last pane in QSettings; it opens on the kept
// frame while that lies inside the screen's free area, else over the window
// it is shown from.
// Only the Dropbox pane is installed; the pane numbers of switchTo() are
//   0  QMDropboxPreferencesViewController
//   1  QMUpdatesPreferencesViewController (not installed: selecting it does
//      nothing)
#ifndef INTERFACE_DESKTOP_PREFERENCES_PREFERENCES_WINDOW_CONTROLLER_H_
#define INTERFACE_DESKTOP_PREFERENCES_PREFERENCES_WINDOW_CONTROLLER_H_

#include <QIcon>
#include <QString>
#include <QWidget>
#include <vector>

#include "interface/desktop/app/settings_keys.h"

class QActionGroup;
class QMenuBar;
class QStackedWidget;
class QToolBar;
class QMDropboxService;

// What a pane gives the preferences window.
class QMPreferencesPane {
 public:
  virtual ~QMPreferencesPane() = default;
  // The pane class's own name.
  virtual QString identifier() const = 0;
  virtual QIcon toolbarItemImage() const = 0;
  virtual QString toolbarItemLabel() const = 0;
  virtual bool hasResizableWidth() const { return false; }
  virtual bool hasResizableHeight() const { return false; }
  virtual QWidget* paneView() = 0;
};

// A pane's toolbar image: a rounded tile in colour with a letter, drawn in code.
QIcon qmPreferencesIcon(const QColor& colour, const QString& letter);

class QMPreferencesWindowController : public QWidget {
  Q_OBJECT

 public:
  static constexpr const char* kGeometryKey = qm_settings::kPreferencesGeometry;
  static constexpr const char* kLastPaneKey = qm_settings::kPreferencesLastPane;

  // Installs the Dropbox pane with the given service (not owned; must outlive
  // the window) and selects the pane last shown.
  explicit QMPreferencesWindowController(QMDropboxService* dropboxService,
                                         QWidget* parent = nullptr);
  ~QMPreferencesWindowController() override;

  // The identifier of the pane class of a pane number; "" for any other number.
  static QString classForPane(int pane);
  // Selects the first installed pane of that number's class; nothing when none.
  void switchTo(int pane);
  // Shows the window and brings it to the front. A window that was not on
  // screen opens on its kept frame, or over owner (may be null: centred on the
  // screen) when it has none that fits the screen.
  void showWindow(QWidget* owner = nullptr);
  // The window's own menu bar: File › Close; the application's menus go
  // beside it (QMMenuController::installWindowMenus).
  QMenuBar* menuBar() const { return menuBar_; }

  // The installed panes in toolbar order, and the selected one's index.
  const std::vector<QMPreferencesPane*>& panes() const { return panes_; }
  int selectedPaneIndex() const;
  QToolBar* toolbar() const { return toolbar_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void selectPane(int index);
  void saveGeometry();

  std::vector<QMPreferencesPane*> panes_;
  QMenuBar* menuBar_;
  QToolBar* toolbar_;
  bool placed_ = false;  // it has a frame of its own: kept from last time, or placed
  QActionGroup* actions_;
  QStackedWidget* stack_;
};

#endif  // INTERFACE_DESKTOP_PREFERENCES_PREFERENCES_WINDOW_CONTROLLER_H_
