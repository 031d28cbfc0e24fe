// QMMainViewController: the content of the main window. The navigation column
// on the left, and beside it the title of the current section above the
// tabless content area. It keeps the three in step: a click in the navigation
// selects that section's page, and a page change marks its item and shows its
// title. Sections: 0 CPU benchmark, 1 compute benchmark, 2 device information,
// 3 help.
//
// The device section is built here from the engine information service. The
// benchmark and help sections start as short pages that point to the console
// program; their panes take those places through contentTabViewController()'s
// replacePage().
#ifndef INTERFACE_DESKTOP_QM_MAIN_VIEW_CONTROLLER_H_
#define INTERFACE_DESKTOP_QM_MAIN_VIEW_CONTROLLER_H_

#include <QLabel>
#include <QWidget>

#include "interface/desktop/qm_window_chrome.h"

class QMContentTabViewController;
class QMDeviceContentViewController;
class QMNavigationViewController;
class QMServiceRegistry;

class QMMainViewController : public QMDraggableBackgroundView {
  Q_OBJECT

 public:
  enum Section { kSectionCPU = 0, kSectionCompute = 1, kSectionDevice = 2, kSectionHelp = 3 };

  // registry must not be null; it outlives the view.
  explicit QMMainViewController(QMServiceRegistry* registry, QWidget* parent = nullptr);

  QMNavigationViewController* navigationViewController() const { return navigation_; }
  QMContentTabViewController* contentTabViewController() const { return content_; }
  QMDeviceContentViewController* deviceContentViewController() const { return device_; }
  QLabel* titleLabel() const { return titleLabel_; }

  // Shows the section's page and brings the navigation and the title in step.
  void transitionToSection(int section);
  // Marks the section in the navigation and shows its page's title.
  void updateViewStateForSection(int section);

 private:
  QMNavigationViewController* navigation_;
  QMContentTabViewController* content_;
  QMDeviceContentViewController* device_;
  QLabel* titleLabel_;
};

#endif  // INTERFACE_DESKTOP_QM_MAIN_VIEW_CONTROLLER_H_
