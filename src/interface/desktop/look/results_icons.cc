// Result window images drawn with QPainter in a 28-unit square.
#include "interface/desktop/look/results_icons.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kPoints = 28;
constexpr int kScale = 2;

// The filled form paints the path's inside in black with no outline; the outline form strokes it
// with the current pen, and the brush is NoBrush, so only the edge is drawn.
void fillOrStroke(QPainter& p, const QPainterPath& path, bool filled) {
  if (filled) {
    p.fillPath(path, Qt::black);
  } else {
    p.drawPath(path);
  }
}

void drawResult(QPainter& p, bool filled) {
  // A page with a folded corner and three bars of a chart.
  QPainterPath page;
  page.moveTo(6.5, 3.5);
  page.lineTo(17, 3.5);
  page.lineTo(21.5, 8);
  page.lineTo(21.5, 24.5);
  page.lineTo(6.5, 24.5);
  page.closeSubpath();
  fillOrStroke(p, page, filled);
  // In the filled form the bars clear their pixels out of the page; in the outline form these same
  // fillRect calls paint the bars black, because the mode stays source-over.
  if (filled) p.setCompositionMode(QPainter::CompositionMode_Clear);
  p.fillRect(QRectF(9.5, 15, 2.2, 6.5), Qt::black);
  p.fillRect(QRectF(12.9, 11, 2.2, 10.5), Qt::black);
  p.fillRect(QRectF(16.3, 13, 2.2, 8.5), Qt::black);
  // Back to the default mode after the clearing drawing.
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// perSide must be at least 1; qmResultsIcon only passes 1 or 2.
void drawCores(QPainter& p, bool filled, int perSide) {
  // A package with perSide × perSide cores inside.
  p.drawRoundedRect(QRectF(3.5, 3.5, 21, 21), 2.5, 2.5);
  const qreal inner = 15.0;
  const qreal gap = 1.6;
  // The cores and their gaps share 15 units: with one core per side the cell is 15, and with two
  // it is (15 − 1.6) / 2 = 6.7.
  const qreal cell = (inner - gap * (perSide - 1)) / perSide;
  for (int row = 0; row < perSide; ++row) {
    for (int column = 0; column < perSide; ++column) {
      // Cores start 3 units inside the package's edge: with two per side the second column starts
      // at 6.5 + 6.7 + 1.6 = 14.8 and ends at 21.5, still inside the package's 3.5 to 24.5.
      const QRectF core(6.5 + column * (cell + gap), 6.5 + row * (cell + gap), cell, cell);
      if (filled) {
        p.fillRect(core, Qt::black);
      } else {
        // The outline is inset by 0.4 on every side, so neighbouring strokes stay apart across the
        // 1.6 gap.
        p.drawRect(core.adjusted(0.4, 0.4, -0.4, -0.4));
      }
    }
  }
}

void drawUpload(QPainter& p, bool filled) {
  // A cloud with an arrow pointing up through it.
  QPainterPath cloud;
  cloud.moveTo(8, 21.5);
  cloud.cubicTo(3, 21.5, 3, 14, 8, 14);
  cloud.cubicTo(8.5, 7, 19, 6, 20.5, 12.5);
  cloud.cubicTo(26, 12.5, 26, 21.5, 20.5, 21.5);
  cloud.closeSubpath();
  fillOrStroke(p, cloud, filled);
  // The arrow is cleared out of the cloud in the filled form and drawn black over the outline in
  // the other.
  if (filled) p.setCompositionMode(QPainter::CompositionMode_Clear);
  QPen pen = p.pen();
  // The arrow's pen is wider than the 1.6 outline; the change stays on the painter, which nothing
  // uses after this.
  pen.setWidthF(2.0);
  p.setPen(pen);
  p.drawLine(QPointF(14, 24), QPointF(14, 13));
  p.drawLine(QPointF(10.5, 16.5), QPointF(14, 13));
  p.drawLine(QPointF(17.5, 16.5), QPointF(14, 13));
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void drawShare(QPainter& p, bool filled) {
  // An open box with an arrow leaving it.
  QPainterPath box;
  box.moveTo(5.5, 12.5);
  box.lineTo(5.5, 24.5);
  box.lineTo(22.5, 24.5);
  box.lineTo(22.5, 12.5);
  // The filled box goes on along its top from the right side to 17, down to 18, across to 11 and
  // back up before closing, leaving a notch around the arrow's shaft. The outline path stays open,
  // so its top edge is not drawn.
  if (filled) {
    box.lineTo(17, 12.5);
    box.lineTo(17, 18);
    box.lineTo(11, 18);
    box.lineTo(11, 12.5);
    box.closeSubpath();
  }
  fillOrStroke(p, box, filled);
  // The arrow is stroked in black in both forms, over the notch of the filled box.
  p.drawLine(QPointF(14, 19), QPointF(14, 3.5));
  p.drawLine(QPointF(10, 7.5), QPointF(14, 3.5));
  p.drawLine(QPointF(18, 7.5), QPointF(14, 3.5));
}

}  // namespace

QImage qmResultsIcon(QMResultsIcon icon, bool alternate) {
  QImage image(kPoints * kScale, kPoints * kScale, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  image.setDevicePixelRatio(kScale);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QPen pen(Qt::black, 1.6);
  pen.setJoinStyle(Qt::RoundJoin);
  pen.setCapStyle(Qt::RoundCap);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  switch (icon) {
    case QMResultsIcon::kResult:
      drawResult(p, alternate);
      break;
    case QMResultsIcon::kSingleCore:
      drawCores(p, alternate, 1);
      break;
    case QMResultsIcon::kMultiCore:
      drawCores(p, alternate, 2);
      break;
    case QMResultsIcon::kUploadToBrowser:
      drawUpload(p, alternate);
      break;
    case QMResultsIcon::kShareFile:
      drawShare(p, alternate);
      break;
  }
  return image;
}
