// QMElidedLabel: a one-line heading that shows outside text (a file name, a
// device name) as it is and fits it into the width it is given. The text is
// never read as markup ("<h1>x.qk4" is a file name, not a heading). A name too
// long for the line is shortened in its middle with "…" while the suffix after
// it ("— Benchmark Result") always stays whole; the tool tip carries the whole
// text. The label asks for no more width than the suffix needs, so a long name
// never widens its window.
#ifndef INTERFACE_DESKTOP_LOOK_ELIDED_LABEL_H_
#define INTERFACE_DESKTOP_LOOK_ELIDED_LABEL_H_

#include <QFontMetrics>
#include <QLabel>
#include <QString>

// name followed by suffix, with name shortened in its middle ("…") so that the
// whole takes at most width pixels in metrics; suffix is never shortened (when
// even "…" and the suffix do not fit, that is what is returned). A width of 0
// or less shortens nothing.
QString qmElidedText(const QString& name, const QString& suffix, const QFontMetrics& metrics,
                     int width);

class QMElidedLabel : public QLabel {
  Q_OBJECT

 public:
  explicit QMElidedLabel(QWidget* parent = nullptr);

  // Shows name then suffix, shortening name to fit.
  void setElidedText(const QString& name, const QString& suffix = QString());
  // The whole text, name and suffix, as it would read unshortened.
  QString fullText() const { return name_ + suffix_; }

  QSize minimumSizeHint() const override;
  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void updateShownText();

  QString name_;
  QString suffix_;
};

#endif  // INTERFACE_DESKTOP_LOOK_ELIDED_LABEL_H_
