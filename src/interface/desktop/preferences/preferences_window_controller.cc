// The preferences window.
#include "interface/desktop/preferences/preferences_window_controller.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QSettings>
#include <QShortcut>
#include <QStackedWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "interface/desktop/look/window_placement.h"
#include "interface/desktop/sharing/dropbox_preferences_view_controller.h"

// Paints at 64×64 on a transparent background, and the 32-pixel toolbar scales it down. The tile
// and the letter share one rectangle inset by 4 pixels, so the letter is centred on the tile.
QIcon qmPreferencesIcon(const QColor& colour, const QString& letter) {
  QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath tile;
  tile.addRoundedRect(QRectF(4, 4, 56, 56), 12, 12);
  painter.fillPath(tile, colour);
  QFont font = painter.font();
  font.setPixelSize(34);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(QRectF(4, 4, 56, 56), Qt::AlignCenter, letter);
  painter.end();
  return QIcon(QPixmap::fromImage(image));
}

// Qt::Window makes this a top-level window even when it has a parent. Panes are installed and one
// is selected here, so selectPane's size rule applies before showWindow first runs.
QMPreferencesWindowController::QMPreferencesWindowController(QMDropboxService* dropboxService,
                                                             QWidget* parent)
    : QWidget(parent, Qt::Window),
      menuBar_(new QMenuBar(this)),
      toolbar_(new QToolBar(this)),
      actions_(new QActionGroup(this)),
      stack_(new QStackedWidget(this)) {
  setWindowTitle(tr("Preferences"));
  setObjectName("QMPreferencesWindowController");
  toolbar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  toolbar_->setIconSize(QSize(32, 32));
  toolbar_->setMovable(false);
  // Only one toolbar item is checked at a time. The items' order matches panes_ and the stack,
  // which selectPane relies on when it checks the item at the same index.
  actions_->setExclusive(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setMenuBar(menuBar_);
  layout->addWidget(toolbar_);
  layout->addWidget(stack_);
  // Closed as every other window is: File › Close (Ctrl+W), and Escape as a
  // dialog is.
  QMenu* file = menuBar_->addMenu(tr("&File"));
  QAction* close = file->addAction(tr("&Close"));
  close->setShortcut(QKeySequence::Close);
  close->setShortcutContext(Qt::WindowShortcut);
  connect(close, &QAction::triggered, this, &QWidget::close);
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  escape->setContext(Qt::WindowShortcut);
  connect(escape, &QShortcut::activated, this, &QWidget::close);

  // The pane gets stack_ as its parent; panes_ holds plain pointers and deletes nothing.
  panes_.push_back(new QMDropboxPreferencesViewController(dropboxService, stack_));
  for (size_t i = 0; i < panes_.size(); ++i) {
    QMPreferencesPane* pane = panes_[i];
    stack_->addWidget(pane->paneView());
    QAction* action = toolbar_->addAction(pane->toolbarItemImage(), pane->toolbarItemLabel());
    action->setCheckable(true);
    action->setObjectName(pane->identifier());
    actions_->addAction(action);
    // The index is copied into each lambda, so every toolbar item selects its own pane.
    const int index = static_cast<int>(i);
    connect(action, &QAction::triggered, this, [this, index] { selectPane(index); });
  }

  QSettings settings;
  // placed_ is true only when a saved frame was restored; without one, showWindow places the
  // window itself.
  placed_ = restoreGeometry(settings.value(kGeometryKey).toByteArray());
  // A saved index outside the installed panes falls back to 0, for example 1 while only the
  // Dropbox pane is installed, or a negative value.
  const int last = settings.value(kLastPaneKey, 0).toInt();
  selectPane(last >= 0 && last < static_cast<int>(panes_.size()) ? last : 0);
}

QMPreferencesWindowController::~QMPreferencesWindowController() = default;

// Pane numbers are fixed whatever is installed: 1 still names the updates class, though no such
// pane is in panes_.
QString QMPreferencesWindowController::classForPane(int pane) {
  switch (pane) {
    case 0:
      return "QMDropboxPreferencesViewController";
    case 1:
      return "QMUpdatesPreferencesViewController";
    default:
      return QString();
  }
}

// Looks the number's class up among the installed panes by identifier. switchTo(1) finds none and
// leaves the selection as it is.
void QMPreferencesWindowController::switchTo(int pane) {
  const QString wanted = classForPane(pane);
  if (wanted.isEmpty()) return;
  for (size_t i = 0; i < panes_.size(); ++i) {
    if (panes_[i]->identifier() == wanted) {
      selectPane(static_cast<int>(i));
      return;
    }
  }
}

void QMPreferencesWindowController::showWindow(QWidget* owner) {
  if (!isVisible()) {
    // The size the pane asks for (the fixed-size layout sets it once it has
    // run), then the place.
    ensurePolished();
    layout()->activate();
    adjustSize();
    const QRect available =
        qmAvailableArea(owner != nullptr && owner->isVisible() ? owner : nullptr);
    // The frame grown by qmWindowDecorations, so the test below covers the whole window and not
    // only its client area.
    const QRect kept(pos(), size().grownBy(qmWindowDecorations(this)));
    // The window is placed again when nothing was restored or the kept frame no longer lies inside
    // the available area. An owner counts only while it is visible; otherwise an empty rectangle
    // is passed.
    if (!placed_ || !available.contains(kept)) {
      const QRect over = owner != nullptr && owner->isVisible() ? owner->frameGeometry() : QRect();
      qmApplyFrame(this, qmPlaceWindowOver(kept.size(), available, over));
    }
    placed_ = true;  // from now on it opens where the user left it
  }
  show();
  raise();
  activateWindow();
}

int QMPreferencesWindowController::selectedPaneIndex() const { return stack_->currentIndex(); }

// There is no range check: the constructor clamps its index, and switchTo and the toolbar items
// pass only real indexes.
void QMPreferencesWindowController::selectPane(int index) {
  stack_->setCurrentIndex(index);
  actions_->actions().at(index)->setChecked(true);
  QMPreferencesPane* pane = panes_[static_cast<size_t>(index)];
  // Panes keep their size unless they say they may grow.
  QWidget* view = pane->paneView();
  const QSize hint = view->sizeHint().expandedTo(view->minimumSize());
  if (!pane->hasResizableWidth() && !pane->hasResizableHeight()) {
    // With SetFixedSize the layout gives the window its own size hint, so the window takes each
    // fixed pane's size.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
  } else {
    layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
    // Resizable panes start at their hint, raised to at least their minimum, plus the toolbar's
    // height.
    resize(hint.width(), hint.height() + toolbar_->sizeHint().height());
  }
  // Saved on every selection, including the one the constructor makes.
  QSettings().setValue(kLastPaneKey, index);
}

void QMPreferencesWindowController::saveGeometry() {
  // Qualified because this private saveGeometry hides QWidget's; unqualified, it would call
  // itself.
  QSettings().setValue(kGeometryKey, QWidget::saveGeometry());
}

void QMPreferencesWindowController::closeEvent(QCloseEvent* event) {
  // File › Close, Escape and the window's close button all end here, so the frame is saved on each
  // close.
  saveGeometry();
  QWidget::closeEvent(event);
}
