// The device information pane: what the engine knows about the machine as a
// column of title and value rows (operating system, model, processor, caches,
// memory...). A row whose value is empty is left out, so a machine without an
// L4 cache shows no "L4 Cache" row. The same stack of rows can describe the
// machine elsewhere (the benchmark panes).
#ifndef INTERFACE_DESKTOP_MAIN_WINDOW_DEVICE_CONTENT_VIEW_CONTROLLER_H_
#define INTERFACE_DESKTOP_MAIN_WINDOW_DEVICE_CONTENT_VIEW_CONTROLLER_H_

#include <QLabel>
#include <QPointer>
#include <QWidget>

class QMColouredView;
class QMQuillmarkService;
class QVBoxLayout;

// One row: the title in a fixed column at the leading edge, the value from a
// fixed offset to the trailing edge (right-aligned, wrapping at word
// boundaries), and a 1-pixel hairline along the bottom that is hidden unless
// asked for. The column is wide enough for the longest title ("L1 Instruction
// Cache") in the usual Linux interface fonts, so titles stay on one line.
class QMSystemMetricRow : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kTitleWidth = 140;
  static constexpr int kValueOffset = 160;

  explicit QMSystemMetricRow(QWidget* parent = nullptr);

  QLabel* titleLabel() const { return titleLabel_; }
  QLabel* valueLabel() const { return valueLabel_; }
  QMColouredView* underline() const { return underline_; }

 private:
  QLabel* titleLabel_;
  QLabel* valueLabel_;
  QMColouredView* underline_;
};

// A vertical stack of rows from the top, leaving out rows without a value.
class QMDeviceInfoStackView : public QWidget {
  Q_OBJECT

 public:
  explicit QMDeviceInfoStackView(QWidget* parent = nullptr);

  // Whether rows pushed from now on show their hairline; earlier rows keep
  // theirs. Off unless set.
  bool isUnderlineVisible() const { return underlineVisible_; }
  void setUnderlineVisible(bool visible) { underlineVisible_ = visible; }

  // Adds a row below the others showing value without blanks at its ends, or
  // nothing when value is null, empty or only blanks.
  void pushRow(const QString& title, const QString& value);
  // A new row with the texts, the palette's colours and the current underline
  // setting; not added to the stack.
  QMSystemMetricRow* labelRow(const QString& title, const QString& value) const;

  int rowCount() const;
  // The row at index (from the top), or null.
  QMSystemMetricRow* rowAt(int index) const;

 private:
  QVBoxLayout* layout_;
  bool underlineVisible_ = false;
};

class QMDeviceContentViewController : public QWidget {
  Q_OBJECT

 public:
  // service must not be null (a programming error stops the program). The rows
  // are built once, as soon as the service has read the machine's description;
  // until then the pane is empty.
  explicit QMDeviceContentViewController(QMQuillmarkService* service, QWidget* parent = nullptr);

  QMDeviceInfoStackView* yourDeviceStackView() const { return yourDeviceStackView_; }
  // Whether the rows have been built.
  bool isLoaded() const { return loaded_; }

 signals:
  // The rows have been built.
  void loaded();

 private:
  void loadRows();

  QPointer<QMQuillmarkService> quillmarkService_;
  QMDeviceInfoStackView* yourDeviceStackView_;
  bool loaded_ = false;
};

#endif  // INTERFACE_DESKTOP_MAIN_WINDOW_DEVICE_CONTENT_VIEW_CONTROLLER_H_
