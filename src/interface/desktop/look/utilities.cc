// Image tinting, the medium font and plain-text message boxes.
#include "interface/desktop/look/utilities.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>

QImage qmTintedImage(const QImage& image, const QColor& color) {
  // A null image returns a null image before any painting starts, since there would be no pixels
  // to paint on.
  if (image.isNull()) return QImage();
  // The converted copy has an alpha channel that QPainter can paint on, and painting on it leaves
  // the caller's image unchanged.
  QImage tinted = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&tinted);
  // Source-atop paints the colour only where the image has alpha and keeps that alpha: a pixel at
  // alpha 128 stays at 128 but takes the new colour.
  painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
  painter.fillRect(tinted.rect(), color);
  // Painting is ended before the image is returned.
  painter.end();
  return tinted;
}

QFont qmMediumSystemFont(qreal pointSize) {
  // Starting from the application's font keeps the platform's family; only the size and the weight
  // change.
  QFont font = QApplication::font();
  font.setPointSizeF(pointSize);
  font.setWeight(QFont::Medium);
  return font;
}

void qmShowPlainText(QMessageBox* box) {
  // A null box is left alone.
  if (!box) return;
  box->setTextFormat(Qt::PlainText);
  // The informative label has no property of its own on the box; it is the box's
  // QLabel by this name.
  if (auto* informative = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"))) {
    // When the informative text has not been set yet the label may not exist, and then only the
    // main text becomes plain.
    informative->setTextFormat(Qt::PlainText);
  }
}

QMessageBox* qmMakeInformationAlert(QWidget* parent, const QString& title, const QString& body) {
  QMessageBox* alert = new QMessageBox(parent);
  alert->setIcon(QMessageBox::Information);
  alert->setText(title);
  alert->setInformativeText(body);
  qmShowPlainText(alert);
  // Window-modal blocks only parent's window, not the rest of the application.
  alert->setWindowModality(Qt::WindowModal);
  // The box deletes itself once it closes, so callers must not keep its pointer after that.
  alert->setAttribute(Qt::WA_DeleteOnClose);
  return alert;
}

QMessageBox* qmMakeFailureAlert(QWidget* parent, const QString& message, const QString& informative,
                                const QString& detail, const QString& okText) {
  // Starting with NoButton leaves okText as its only button.
  auto* alert = new QMessageBox(QMessageBox::Warning, QStringLiteral("Quillmark"), message,
                                QMessageBox::NoButton, parent);
  alert->setInformativeText(informative);
  // Called after the informative text is set, so its label exists and is found.
  qmShowPlainText(alert);
  // An empty detail sets no detailed text, so the box shows no details button.
  if (!detail.isEmpty()) alert->setDetailedText(detail);
  alert->addButton(okText, QMessageBox::AcceptRole);
  alert->setAttribute(Qt::WA_DeleteOnClose);
  return alert;
}
