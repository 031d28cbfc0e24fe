// The updates preferences pane.
#include "interface/desktop/older_ui/updates_preferences_view_controller.h"

// Drawn in code by qmPreferencesIcon as a coloured rounded tile lettered U.
QIcon QMUpdatesPreferencesViewController::toolbarItemImage() const {
  return qmPreferencesIcon(QColor(0x8a, 0x5c, 0xc4), "U");
}
