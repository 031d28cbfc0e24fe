// The navigation column's images, drawn in code as opaque shapes on a clear
// background so that the buttons can tint them with their state's colour. Each
// item has an outline image and a filled alternate for its selected state.
#ifndef INTERFACE_DESKTOP_LOOK_ICONS_H_
#define INTERFACE_DESKTOP_LOOK_ICONS_H_

#include <QImage>

enum class QMIcon { kProcessor, kCompute, kDevice, kHelp };

// The 28 × 28 point image (drawn at twice that many pixels for sharp edges on
// scaled screens). alternate gives the filled form.
QImage qmNavigationIcon(QMIcon icon, bool alternate);

#endif  // INTERFACE_DESKTOP_LOOK_ICONS_H_
