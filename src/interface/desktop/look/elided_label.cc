// Headings that shorten a long name and keep their suffix.
#include "interface/desktop/look/elided_label.h"

#include <QEvent>
#include <QResizeEvent>
#include <QShowEvent>

QString qmElidedText(const QString& name, const QString& suffix, const QFontMetrics& metrics,
                     int width) {
  // A non-positive width means the label has no usable width yet, so the whole text is returned
  // unshortened.
  if (width <= 0 || metrics.horizontalAdvance(name + suffix) <= width) return name + suffix;
  // Only the name is shortened, into the room the suffix leaves: width 200 with a 150-pixel suffix
  // gives the name 50 pixels, and a suffix wider than width gives a negative room.
  const int room = width - metrics.horizontalAdvance(suffix);
  QString shortened = metrics.elidedText(name, Qt::ElideMiddle, room);
  // elidedText gives "" when not even "…" fits; the name still shows it was cut.
  if (shortened.isEmpty() && !name.isEmpty()) shortened = QStringLiteral("\u2026");
  return shortened + suffix;
}

QMElidedLabel::QMElidedLabel(QWidget* parent) : QLabel(parent) {
  // Plain text keeps a name such as "<h1>x.qk4" from being read as markup.
  setTextFormat(Qt::PlainText);
  setWordWrap(false);
  // Ignored horizontally, the layout disregards the size hint's width, so a long name never forces
  // the window wider.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void QMElidedLabel::setElidedText(const QString& name, const QString& suffix) {
  name_ = name;
  suffix_ = suffix;
  setToolTip(fullText());
  setAccessibleName(fullText());
  // The size hints depend on the text, so the layout is told to ask for them again.
  updateGeometry();
  updateShownText();
}

QSize QMElidedLabel::minimumSizeHint() const {
  const QFontMetrics metrics(font());
  const QMargins margins = contentsMargins();
  // The smallest width that still shows "…" and the whole suffix, plus the contents margins and
  // the margin on both sides.
  return QSize(metrics.horizontalAdvance(QStringLiteral("\u2026") + suffix_) + margins.left() +
                   margins.right() + 2 * margin(),
               QLabel::minimumSizeHint().height());
}

QSize QMElidedLabel::sizeHint() const {
  const QFontMetrics metrics(font());
  const QMargins margins = contentsMargins();
  return QSize(
      metrics.horizontalAdvance(fullText()) + margins.left() + margins.right() + 2 * margin(),
      QLabel::sizeHint().height());
}

void QMElidedLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  updateShownText();
}

void QMElidedLabel::showEvent(QShowEvent* event) {
  QLabel::showEvent(event);
  updateShownText();
}

void QMElidedLabel::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  // Text widths depend on the font, so a font change refits the shown text.
  if (event->type() == QEvent::FontChange) updateShownText();
}

void QMElidedLabel::updateShownText() {
  // Before the label has been laid out its width means nothing: show it whole.
  const int width =
      testAttribute(Qt::WA_WState_Visible) ? contentsRect().width() - 2 * margin() : 0;
  setText(qmElidedText(name_, suffix_, QFontMetrics(font()), width));
}
