// Image tinting and the medium font.
#include "interface/desktop/qm_utilities.h"

#include <QApplication>
#include <QPainter>

QImage qmTintedImage(const QImage& image, const QColor& color) {
  if (image.isNull()) return QImage();
  QImage tinted = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&tinted);
  // Source-atop paints the colour only where the image already has coverage and keeps each pixel's
  // alpha. A transparent pixel therefore stays transparent.
  painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
  painter.fillRect(tinted.rect(), color);
  painter.end();
  return tinted;
}

QFont qmMediumSystemFont(qreal pointSize) {
  QFont font = QApplication::font();
  font.setPointSizeF(pointSize);
  font.setWeight(QFont::Medium);
  return font;
}
