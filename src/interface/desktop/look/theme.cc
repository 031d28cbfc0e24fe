// The palette's values.
#include "interface/desktop/look/theme.h"

namespace {

// All three components take the same level, so the result is a neutral grey; level is an 8-bit
// value from 0 to 255.
QColor grey(int level) { return QColor(level, level, level); }

}  // namespace

// The only colour in the palette that is not a grey.
QColor QMTheme::accentColor() { return QColor(6, 127, 192); }
QColor QMTheme::backgroundColor() { return grey(236); }
QColor QMTheme::bodyCopyColor() { return grey(121); }
QColor QMTheme::deviceInfoColor() { return grey(74); }
QColor QMTheme::navigationBackgroundColor() { return grey(37); }
QColor QMTheme::sideBarTitlesColor() { return grey(151); }
QColor QMTheme::resultsActionsColor() { return grey(255); }
QColor QMTheme::resultsActionsColorDisabled() { return grey(216); }
