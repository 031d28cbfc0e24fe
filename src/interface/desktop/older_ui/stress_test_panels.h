// The two sheets of the older main window's stress test.
//
// QMStressTestOptionsPanel asks how long to run: for ever, or limited by a time
// (hours and minutes) or by a number of iterations, helped by presets read from
// the archive entry "interface/stress-test-presets.json" (an array of
// {"title", "mode": "duration" | "iterations", "minutes" | "iterations"}). Done
// reports (iterations, seconds) with at most one of them non-zero when a preset
// was chosen, (0, 0.0) for running for ever.
//
// QMStressTestPanel shows the running test (iterations, elapsed time, error
// count, average, top and latest score, a progress bar) and carries the Stop
// button, which later reads "Close".
//
// Both are window-modal dialogs begun on the older window; their handlers are
// set by that window.
#ifndef INTERFACE_DESKTOP_OLDER_UI_STRESS_TEST_PANELS_H_
#define INTERFACE_DESKTOP_OLDER_UI_STRESS_TEST_PANELS_H_

#include <QByteArray>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <functional>

class QMProgressIndicator;

class QMStressTestPanel : public QDialog {
  Q_OBJECT

 public:
  explicit QMStressTestPanel(QWidget* parent = nullptr);

  QLabel* iterationsLabel() const { return iterationsLabel_; }
  QLabel* elapsedLabel() const { return elapsedLabel_; }
  QLabel* errorCountLabel() const { return errorCountLabel_; }
  QLabel* scoreAverageLabel() const { return scoreAverageLabel_; }
  QLabel* scoreTopLabel() const { return scoreTopLabel_; }
  QLabel* scoreLatestLabel() const { return scoreLatestLabel_; }
  QMProgressIndicator* progressIndicator() const { return progressIndicator_; }
  QPushButton* stopButton() const { return stopButton_; }

  void setCancelHandler(std::function<void()> handler) { cancelHandler_ = std::move(handler); }

  // The Stop button: calls the cancel handler when one is set.
  void handleCancel();

 protected:
  // Escape and the window's close button act as Stop: the sheet closes only
  // when its handler says so.
  void reject() override;

 private:
  QLabel* iterationsLabel_;
  QLabel* elapsedLabel_;
  QLabel* errorCountLabel_;
  QLabel* scoreAverageLabel_;
  QLabel* scoreTopLabel_;
  QLabel* scoreLatestLabel_;
  QMProgressIndicator* progressIndicator_;
  QPushButton* stopButton_;
  std::function<void()> cancelHandler_;
};

// One entry of the preset file.
struct QMStressTestPreset {
  QString title;
  QString mode;              // "duration" or "iterations"
  long long minutes = 0;     // read for duration presets
  long long iterations = 0;  // read for iteration presets
};

class QMStressTestOptionsPanel : public QDialog {
  Q_OBJECT

 public:
  static const char kPresetsAssetName[];  // "interface/stress-test-presets.json"
  static const char kModeDuration[];      // "duration"
  static const char kModeIterations[];    // "iterations"
  // The largest hours and iteration values the fields take.
  static constexpr int kMaxHours = 500;

  using DoneHandler = std::function<void(long long iterations, double seconds)>;
  // Gives the preset file's bytes, or an empty array when there is none.
  using PresetSource = std::function<QByteArray()>;

  // Reads the presets from the archive.
  explicit QMStressTestOptionsPanel(QWidget* parent = nullptr);
  // Reads the presets from source (for tests).
  QMStressTestOptionsPanel(PresetSource source, QWidget* parent);

  // The presets of a preset file: its root array's objects that have a title,
  // in file order. Anything that is no JSON array gives none.
  static QList<QMStressTestPreset> presetsFromJSON(const QByteArray& json);
  // The preset file's presets, read afresh on every call.
  QList<QMStressTestPreset> presets() const;

  // The panel's set-up: fields 1, 1, 0; run for ever and by time on; the preset
  // list rebuilt with "Custom..." last; the first item applied.
  void awakeFromNib();
  // The mode buttons' action.
  void handleModeChanged();
  // Applies the selected preset; on "Custom..." only moves the keyboard focus.
  void handlePresetChanged();
  void handleDoneClicked();
  void handleCancelClicked();
  // Enables the controls that the chosen mode uses.
  void manageState();
  void setLimitFieldsEnabled(bool enabled);
  void setTimeFieldsEnabled(bool enabled);
  void setIterationFieldsEnabled(bool enabled);

  void setDoneHandler(DoneHandler handler) { doneHandler_ = std::move(handler); }
  void setCancelHandler(std::function<void()> handler) { cancelHandler_ = std::move(handler); }

  QRadioButton* runForeverButton() const { return runForeverButton_; }
  QRadioButton* limitTestsButton() const { return limitTestsButton_; }
  QRadioButton* limitTestsByTimeButton() const { return limitTestsByTimeButton_; }
  QRadioButton* limitTestsByIterationsButton() const { return limitTestsByIterationsButton_; }
  QComboBox* presetsPopUpButton() const { return presetsPopUpButton_; }
  QLineEdit* iterationsTextField() const { return iterationsTextField_; }
  QLineEdit* hoursTextField() const { return hoursTextField_; }
  QLineEdit* minutesTextField() const { return minutesTextField_; }
  QPushButton* doneButton() const { return doneButton_; }
  QPushButton* cancelButton() const { return cancelButton_; }

 protected:
  // Escape and the close button act as Cancel.
  void reject() override;

 private:
  void build();

  PresetSource presetSource_;
  DoneHandler doneHandler_;
  std::function<void()> cancelHandler_;
  QRadioButton* runForeverButton_;
  QRadioButton* limitTestsButton_;
  QRadioButton* limitTestsByTimeButton_;
  QRadioButton* limitTestsByIterationsButton_;
  QComboBox* presetsPopUpButton_;
  QLineEdit* iterationsTextField_;
  QLineEdit* hoursTextField_;
  QLineEdit* minutesTextField_;
  QPushButton* doneButton_;
  QPushButton* cancelButton_;
};

#endif  // INTERFACE_DESKTOP_OLDER_UI_STRESS_TEST_PANELS_H_
