// The colour palette of the desktop application. Every window, the navigation
// column and the device rows take their colours from here, so the look changes
// in one place. Each component is n/255 of an 8-bit level.
#ifndef INTERFACE_DESKTOP_LOOK_THEME_H_
#define INTERFACE_DESKTOP_LOOK_THEME_H_

#include <QColor>

class QMTheme {
 public:
  // The blue of selected navigation items and links: red 6, green 127, blue 192.
  static QColor accentColor();
  // The light grey behind the content panes: grey 236.
  static QColor backgroundColor();
  // Row titles and hairlines: grey 121.
  static QColor bodyCopyColor();
  // Values in the device rows: grey 74.
  static QColor deviceInfoColor();
  // The navigation column: red, green and blue 37.
  static QColor navigationBackgroundColor();
  // Navigation titles and images when not selected: grey 151.
  static QColor sideBarTitlesColor();
  // Actions of the results window: white.
  static QColor resultsActionsColor();
  // Disabled actions of the results window: grey 216.
  static QColor resultsActionsColorDisabled();
};

#endif  // INTERFACE_DESKTOP_LOOK_THEME_H_
