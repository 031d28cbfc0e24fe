// The result browser's preferences pane.
#include "interface/desktop/older_ui/quillmark_browser_preferences_view_controller.h"

#include <QLabel>
#include <QVBoxLayout>

#include "interface/desktop/look/utilities.h"

QMQuillmarkBrowserPreferencesViewController::QMQuillmarkBrowserPreferencesViewController(
    QWidget* parent)
    : QWidget(parent), label_(new QLabel(tr("Quillmark Browser"), this)) {
  // The label keeps its current point size but takes the medium-weight system font that
  // qmMediumSystemFont builds for that size.
  label_->setFont(qmMediumSystemFont(label_->font().pointSizeF()));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label_);
  // The stretch below the label keeps it at the top of the pane however tall the preferences
  // window is.
  layout->addStretch();
}

QIcon QMQuillmarkBrowserPreferencesViewController::toolbarItemImage() const {
  // The toolbar icon is drawn by qmPreferencesIcon from this fixed colour and the letter "B".
  return qmPreferencesIcon(QColor(0x3a, 0x8f, 0x4c), "B");
}
