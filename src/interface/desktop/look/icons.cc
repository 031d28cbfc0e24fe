// Navigation images drawn with QPainter in a 28-unit square.
#include "interface/desktop/look/icons.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// The image is kPoints × kScale = 56 pixels a side; with the device pixel ratio set to kScale,
// every drawing coordinate below stays in the 28-unit square.
constexpr int kPoints = 28;
constexpr int kScale = 2;

void drawProcessor(QPainter& p, bool filled) {
  // A chip: the package, a die inside and four pins on each side.
  p.drawRoundedRect(QRectF(6.5, 6.5, 15, 15), 2, 2);
  for (int i = 0; i < 4; ++i) {
    // For i = 0 to 3 this gives 9, 12.3, 15.6 and 18.9, so every pin lies within the package's 6.5
    // to 21.5 span on each of the four sides.
    const qreal at = 9 + i * 3.3;
    p.drawLine(QPointF(at, 2), QPointF(at, 6.5));
    p.drawLine(QPointF(at, 21.5), QPointF(at, 26));
    p.drawLine(QPointF(2, at), QPointF(6.5, at));
    p.drawLine(QPointF(21.5, at), QPointF(26, at));
  }
  const QRectF die(10.5, 10.5, 7, 7);
  // Only the die differs between the two forms; the package and the pins are stroked with the pen
  // in both.
  if (filled) {
    p.fillRect(die, Qt::black);
  } else {
    p.drawRect(die);
  }
}

void drawCompute(QPainter& p, bool filled) {
  // A graphics card: the board with two fans and its connector.
  const QRectF board(2.5, 7.5, 23, 12);
  if (filled) {
    // The board and both fans go into one path, and a QPainterPath fills by the odd-even rule by
    // default, so each fan disc inside the board is left unfilled and shows as a hole.
    QPainterPath path;
    path.addRoundedRect(board, 2, 2);
    path.addEllipse(QPointF(9, 13.5), 3.5, 3.5);
    path.addEllipse(QPointF(19, 13.5), 3.5, 3.5);
    p.fillPath(path, Qt::black);
  } else {
    p.drawRoundedRect(board, 2, 2);
    p.drawEllipse(QPointF(9, 13.5), 3.5, 3.5);
    p.drawEllipse(QPointF(19, 13.5), 3.5, 3.5);
  }
  // The connector is stroked in both forms.
  p.drawLine(QPointF(6, 19.5), QPointF(6, 23));
  p.drawLine(QPointF(6, 23), QPointF(20, 23));
}

void drawDevice(QPainter& p, bool filled) {
  // A laptop: the screen above a wider base.
  const QRectF screen(5.5, 5.5, 17, 12);
  if (filled) {
    QPainterPath path;
    path.addRoundedRect(screen, 1.5, 1.5);
    p.fillPath(path, Qt::black);
  } else {
    p.drawRoundedRect(screen, 1.5, 1.5);
  }
  QPainterPath base;
  base.moveTo(2, 20.5);
  base.lineTo(26, 20.5);
  base.lineTo(24.5, 23);
  base.lineTo(3.5, 23);
  base.closeSubpath();
  // The base is solid in both forms; only the screen changes.
  p.fillPath(base, Qt::black);
}

void drawHelp(QPainter& p, bool filled) {
  // A question mark in a circle; the filled form cuts the mark out of a disc.
  const QPointF centre(14, 14);
  if (filled) {
    QPainterPath disc;
    disc.addEllipse(centre, 11.5, 11.5);
    p.fillPath(disc, Qt::black);
    // From here the mark and the dot clear the pixels they cover to transparent, so they are cut
    // out of the disc; in the outline form the painter stays in source-over and paints them black.
    p.setCompositionMode(QPainter::CompositionMode_Clear);
  } else {
    p.drawEllipse(centre, 11, 11);
  }
  QPainterPath mark;
  mark.moveTo(10.5, 11);
  mark.cubicTo(10.5, 7, 17.5, 7, 17.5, 11);
  mark.cubicTo(17.5, 13.5, 14, 13.5, 14, 16.5);
  // The wider round-capped pen is a copy handed to strokePath, so the painter's own pen is left as
  // it was.
  QPen pen = p.pen();
  pen.setWidthF(2.2);
  pen.setCapStyle(Qt::RoundCap);
  p.strokePath(mark, pen);
  QPainterPath dot;
  dot.addEllipse(QPointF(14, 20.2), 1.4, 1.4);
  p.fillPath(dot, Qt::black);
  // Back to the default mode after the clearing drawing.
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

}  // namespace

QImage qmNavigationIcon(QMIcon icon, bool alternate) {
  QImage image(kPoints * kScale, kPoints * kScale, QImage::Format_ARGB32_Premultiplied);
  // A new QImage's pixels are not initialised, so it is cleared first; the shapes' alpha is what
  // any later tinting keeps.
  image.fill(Qt::transparent);
  image.setDevicePixelRatio(kScale);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QPen pen(Qt::black, 1.6);
  pen.setJoinStyle(Qt::RoundJoin);
  pen.setCapStyle(Qt::RoundCap);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  // There is no default case: a value not listed leaves the image fully transparent.
  switch (icon) {
    case QMIcon::kProcessor:
      drawProcessor(p, alternate);
      break;
    case QMIcon::kCompute:
      drawCompute(p, alternate);
      break;
    case QMIcon::kDevice:
      drawDevice(p, alternate);
      break;
    case QMIcon::kHelp:
      drawHelp(p, alternate);
      break;
  }
  return image;
}
