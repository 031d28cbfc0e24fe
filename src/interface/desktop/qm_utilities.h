// Drawing helpers shared by the application's views: an image tinted with one
// colour (the navigation icons are drawn as masks and coloured by state) and the
// medium-weight system font of the headings.
#ifndef INTERFACE_DESKTOP_QM_UTILITIES_H_
#define INTERFACE_DESKTOP_QM_UTILITIES_H_

#include <QColor>
#include <QFont>
#include <QImage>

// A copy of image in which every pixel keeps its alpha and takes colour's red,
// green and blue (the colour painted source-atop over the image). image itself
// is not changed; a null image gives a null image.
QImage qmTintedImage(const QImage& image, const QColor& color);

// The application's font at pointSize with the medium weight. Where the font
// family has no medium face Qt's font matching falls back to the nearest weight.
QFont qmMediumSystemFont(qreal pointSize);

#endif  // INTERFACE_DESKTOP_QM_UTILITIES_H_
