// QMMainWindowController: owns the main window, made the first time the
// application delegate asks for it and kept for the life of the process, so
// closing the window and showing it again brings back the same window. The
// window's title is the product name and the version ("Quillmark 4.0.0").
#ifndef INTERFACE_DESKTOP_MAIN_WINDOW_MAIN_WINDOW_CONTROLLER_H_
#define INTERFACE_DESKTOP_MAIN_WINDOW_MAIN_WINDOW_CONTROLLER_H_

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class QMMainViewController;
class QMQuillmarkService;
class QMQuillmarkWindow;
class QMServiceRegistry;

class QMMainWindowController : public QObject {
  Q_OBJECT

 public:
  // Builds the window from the registry's services. The registry must not be
  // null and must give an engine information service (a programming error
  // stops the program otherwise).
  explicit QMMainWindowController(QMServiceRegistry* registry, QObject* parent = nullptr);
  ~QMMainWindowController() override;

  QMQuillmarkWindow* window() const { return window_.get(); }
  QMMainViewController* mainViewController() const { return mainViewController_; }
  QMQuillmarkService* quillmarkService() const;

  // Shows the window, raises it and gives it the keyboard.
  void showWindow();

  // "Quillmark " and the engine's version text.
  static QString windowTitle();

 private:
  QPointer<QMQuillmarkService> quillmarkService_;
  std::unique_ptr<QMQuillmarkWindow> window_;
  QMMainViewController* mainViewController_;
};

#endif  // INTERFACE_DESKTOP_MAIN_WINDOW_MAIN_WINDOW_CONTROLLER_H_
