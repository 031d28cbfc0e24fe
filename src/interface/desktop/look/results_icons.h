// The result window's images, drawn in code like the main window's (opaque
// shapes on a clear background, tinted by the buttons): the three section
// items of its navigation column and its two action buttons. Each has an
// outline image and a filled alternate for its selected or pressed state.
#ifndef INTERFACE_DESKTOP_LOOK_RESULTS_ICONS_H_
#define INTERFACE_DESKTOP_LOOK_RESULTS_ICONS_H_

#include <QImage>

enum class QMResultsIcon { kResult, kSingleCore, kMultiCore, kUploadToBrowser, kShareFile };

// The 28 × 28 point image, drawn at twice that many pixels.
QImage qmResultsIcon(QMResultsIcon icon, bool alternate);

#endif  // INTERFACE_DESKTOP_LOOK_RESULTS_ICONS_H_
