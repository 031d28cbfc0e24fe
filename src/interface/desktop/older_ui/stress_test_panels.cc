// The stress test's options and progress sheets.
#include "interface/desktop/older_ui/stress_test_panels.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVBoxLayout>
#include <climits>
#include <exception>

#include "base/asset_manager.h"
#include "base/file_asset.h"
#include "interface/desktop/run/progress_indicator.h"

// The header only declares these arrays; the two mode strings are what handlePresetChanged
// compares each preset's mode against.
const char QMStressTestOptionsPanel::kPresetsAssetName[] = "interface/stress-test-presets.json";
const char QMStressTestOptionsPanel::kModeDuration[] = "duration";
const char QMStressTestOptionsPanel::kModeIterations[] = "iterations";

namespace {

// A missing asset or a lookup that throws both give empty bytes, which presetsFromJSON turns into
// no presets, leaving "Custom..." as the only choice.
QByteArray archivedPresets() {
  try {
    const FileAsset* asset = AssetManager::search_file(QMStressTestOptionsPanel::kPresetsAssetName);
    if (asset != nullptr) return QByteArray::fromStdString(asset->string());
  } catch (const std::exception& e) {
    qWarning("Quillmark: No stress test presets: %s", e.what());
  }
  return QByteArray();
}

// A field's integer: its text as a number, 0 when it holds none.
long long integerValue(const QLineEdit* field) {
  bool ok = false;
  // Surrounding spaces are ignored, but an empty field or one with any non-digit text gives 0, for
  // example "12a".
  const long long value = field->text().trimmed().toLongLong(&ok);
  return ok ? value : 0;
}

// Values are right-aligned in a column at least 80 pixels wide.
QLabel* valueLabel(const QString& text, QWidget* parent) {
  QLabel* label = new QLabel(text, parent);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label->setMinimumWidth(80);
  return label;
}

}  // namespace

// --- QMStressTestPanel --------------------------------------------------------------

QMStressTestPanel::QMStressTestPanel(QWidget* parent) : QDialog(parent) {
  setWindowTitle(tr("Stress Test"));
  // Window-modal: while the sheet is up it blocks only its parent window, not the rest of the
  // application.
  setWindowModality(Qt::WindowModal);
  QVBoxLayout* layout = new QVBoxLayout(this);
  QLabel* heading = new QLabel(tr("Stress test running"), this);
  QFont font = heading->font();
  font.setBold(true);
  heading->setFont(font);
  layout->addWidget(heading);

  QGridLayout* grid = new QGridLayout();
  iterationsLabel_ = valueLabel("0", this);
  elapsedLabel_ = valueLabel("-", this);
  errorCountLabel_ = valueLabel("0", this);
  scoreAverageLabel_ = valueLabel("-", this);
  scoreTopLabel_ = valueLabel("-", this);
  scoreLatestLabel_ = valueLabel("-", this);
  // Each pair becomes one grid row, with the caption in column 0 and its value label in column 1,
  // in the order listed.
  const std::pair<QString, QLabel*> rows[] = {
      {tr("Iterations:"), iterationsLabel_}, {tr("Elapsed:"), elapsedLabel_},
      {tr("Errors:"), errorCountLabel_},     {tr("Average score:"), scoreAverageLabel_},
      {tr("Top score:"), scoreTopLabel_},    {tr("Latest score:"), scoreLatestLabel_},
  };
  int row = 0;
  for (const auto& [caption, label] : rows) {
    grid->addWidget(new QLabel(caption, this), row, 0);
    grid->addWidget(label, row, 1);
    ++row;
  }
  layout->addLayout(grid);

  progressIndicator_ = new QMProgressIndicator(this);
  // 1000 matches the 0 to 1000 progress range that the operation's bridge forwards.
  progressIndicator_->setMaxValue(1000);
  progressIndicator_->setMinimumHeight(6);
  layout->addWidget(progressIndicator_);

  stopButton_ = new QPushButton(tr("Stop"), this);
  // With auto-default off, Return in the dialog does not press Stop.
  stopButton_->setAutoDefault(false);
  connect(stopButton_, &QPushButton::clicked, this, &QMStressTestPanel::handleCancel);
  QHBoxLayout* buttons = new QHBoxLayout();
  buttons->addStretch();
  buttons->addWidget(stopButton_);
  layout->addLayout(buttons);
}

void QMStressTestPanel::handleCancel() {
  // Without a handler, Stop does nothing and the sheet stays open.
  if (cancelHandler_) cancelHandler_();
}

// Routing reject through handleCancel keeps Escape and the close button from hiding the dialog
// through the base class.
void QMStressTestPanel::reject() { handleCancel(); }

// --- QMStressTestOptionsPanel -------------------------------------------------------

QMStressTestOptionsPanel::QMStressTestOptionsPanel(QWidget* parent)
    : QMStressTestOptionsPanel(archivedPresets, parent) {}

QMStressTestOptionsPanel::QMStressTestOptionsPanel(PresetSource source, QWidget* parent)
    : QDialog(parent), presetSource_(std::move(source)) {
  // build must come first: awakeFromNib fills and checks the widgets that build creates.
  build();
  awakeFromNib();
}

void QMStressTestOptionsPanel::build() {
  setWindowTitle(tr("Stress Test"));
  setWindowModality(Qt::WindowModal);
  QVBoxLayout* layout = new QVBoxLayout(this);
  QLabel* heading = new QLabel(tr("How long should the stress test run?"), this);
  layout->addWidget(heading);

  runForeverButton_ = new QRadioButton(tr("Run until stopped"), this);
  limitTestsButton_ = new QRadioButton(tr("Stop after a limit"), this);
  // Two separate groups: one makes "run until stopped" and "stop after a limit" exclusive, the
  // other makes time and iterations exclusive, so one button from each pair can be checked at
  // once.
  QButtonGroup* limitGroup = new QButtonGroup(this);
  limitGroup->addButton(runForeverButton_);
  limitGroup->addButton(limitTestsButton_);
  layout->addWidget(runForeverButton_);
  layout->addWidget(limitTestsButton_);

  QFormLayout* limits = new QFormLayout();
  limits->setContentsMargins(24, 0, 0, 0);
  presetsPopUpButton_ = new QComboBox(this);
  limits->addRow(tr("Preset:"), presetsPopUpButton_);

  limitTestsByTimeButton_ = new QRadioButton(tr("Time:"), this);
  limitTestsByIterationsButton_ = new QRadioButton(tr("Iterations:"), this);
  QButtonGroup* byGroup = new QButtonGroup(this);
  byGroup->addButton(limitTestsByTimeButton_);
  byGroup->addButton(limitTestsByIterationsButton_);

  hoursTextField_ = new QLineEdit(this);
  // The validators keep typed hours to 0 to kMaxHours, minutes to 0 to 59 and iterations to 0 to
  // INT_MAX, though a field can still be left empty.
  hoursTextField_->setValidator(new QIntValidator(0, kMaxHours, hoursTextField_));
  minutesTextField_ = new QLineEdit(this);
  minutesTextField_->setValidator(new QIntValidator(0, 59, minutesTextField_));
  iterationsTextField_ = new QLineEdit(this);
  iterationsTextField_->setValidator(new QIntValidator(0, INT_MAX, iterationsTextField_));
  for (QLineEdit* field : {hoursTextField_, minutesTextField_, iterationsTextField_}) {
    field->setMaximumWidth(80);
    field->setAlignment(Qt::AlignRight);
  }
  QHBoxLayout* time = new QHBoxLayout();
  time->addWidget(hoursTextField_);
  time->addWidget(new QLabel(tr("hours"), this));
  time->addWidget(minutesTextField_);
  time->addWidget(new QLabel(tr("minutes"), this));
  time->addStretch();
  limits->addRow(limitTestsByTimeButton_, time);
  limits->addRow(limitTestsByIterationsButton_, iterationsTextField_);
  layout->addLayout(limits);

  cancelButton_ = new QPushButton(tr("Cancel"), this);
  doneButton_ = new QPushButton(tr("Done"), this);
  doneButton_->setDefault(true);
  QHBoxLayout* buttons = new QHBoxLayout();
  buttons->addStretch();
  buttons->addWidget(cancelButton_);
  buttons->addWidget(doneButton_);
  layout->addLayout(buttons);

  for (QRadioButton* button : {runForeverButton_, limitTestsButton_, limitTestsByTimeButton_,
                               limitTestsByIterationsButton_}) {
    // Clicks only, as a user makes them: set-up sets the buttons without
    // re-enabling anything behind its back.
    connect(button, &QRadioButton::clicked, this, &QMStressTestOptionsPanel::handleModeChanged);
  }
  // activated fires only when the user picks an item, not for setCurrentIndex, so awakeFromNib
  // applies the first item itself.
  connect(presetsPopUpButton_, &QComboBox::activated, this,
          &QMStressTestOptionsPanel::handlePresetChanged);
  connect(doneButton_, &QPushButton::clicked, this, &QMStressTestOptionsPanel::handleDoneClicked);
  connect(cancelButton_, &QPushButton::clicked, this,
          &QMStressTestOptionsPanel::handleCancelClicked);
}

QList<QMStressTestPreset> QMStressTestOptionsPanel::presetsFromJSON(const QByteArray& json) {
  QList<QMStressTestPreset> presets;
  const QJsonDocument document = QJsonDocument::fromJson(json);
  // A root that is not an array, or text that is not JSON, gives an empty list.
  if (!document.isArray()) return presets;
  for (const QJsonValue& value : document.array()) {
    // An entry that is not an object becomes an empty object, whose empty title makes it skipped
    // below.
    const QJsonObject object = value.toObject();
    const QString title = object.value("title").toString();
    if (title.isEmpty()) continue;
    QMStressTestPreset preset;
    preset.title = title;
    preset.mode = object.value("mode").toString();
    // A missing or non-numeric minutes or iterations value reads as 0.
    preset.minutes = object.value("minutes").toInteger();
    preset.iterations = object.value("iterations").toInteger();
    // A limit the fields could not hold would turn into another limit.
    if (preset.minutes < 0 || preset.minutes >= (kMaxHours + 1) * 60LL || preset.iterations < 0 ||
        preset.iterations > INT_MAX) {
      qWarning("Quillmark: Skipping stress test preset \"%s\": limit out of range",
               qPrintable(title));
      continue;
    }
    presets << preset;
  }
  return presets;
}

QList<QMStressTestPreset> QMStressTestOptionsPanel::presets() const {
  // Without a source the panel has no presets.
  return presetsFromJSON(presetSource_ ? presetSource_() : QByteArray());
}

void QMStressTestOptionsPanel::awakeFromNib() {
  // The defaults are set first; the first preset applied below may overwrite them.
  iterationsTextField_->setText("1");
  hoursTextField_->setText("1");
  minutesTextField_->setText("0");
  // Setting checked from code emits no clicked signal, so handleModeChanged is not triggered and
  // manageState is called explicitly at the end.
  runForeverButton_->setChecked(true);
  limitTestsByTimeButton_->setChecked(true);
  presetsPopUpButton_->clear();
  for (const QMStressTestPreset& preset : presets()) presetsPopUpButton_->addItem(preset.title);
  // "Custom..." always sits at index presets().size(), one past the last preset.
  presetsPopUpButton_->addItem(tr("Custom..."));
  presetsPopUpButton_->setCurrentIndex(0);
  // When there are no presets, index 0 is "Custom..." and this only moves the focus.
  handlePresetChanged();
  // Run until stopped is checked, so this disables every limit control, including any a preset
  // just filled.
  manageState();
}

void QMStressTestOptionsPanel::handleModeChanged() { manageState(); }

void QMStressTestOptionsPanel::handlePresetChanged() {
  // The list is read again, in the same file order that built the combo, so the combo index picks
  // the matching entry.
  const QList<QMStressTestPreset> list = presets();
  const int index = presetsPopUpButton_->currentIndex();
  // An index past the last preset, "Custom...", leaves the fields as they are.
  if (index >= 0 && index < list.size()) {
    const QMStressTestPreset& preset = list[index];
    if (preset.mode == kModeDuration) {
      limitTestsByTimeButton_->setChecked(true);
      // A duration of 90 minutes shows as 1 hour and 30 minutes.
      hoursTextField_->setText(QString::number(preset.minutes / 60));
      minutesTextField_->setText(QString::number(preset.minutes % 60));
      iterationsTextField_->setText("0");
    } else if (preset.mode == kModeIterations) {
      limitTestsByIterationsButton_->setChecked(true);
      hoursTextField_->setText("0");
      minutesTextField_->setText("0");
      iterationsTextField_->setText(QString::number(preset.iterations));
    }
    // A preset whose mode is neither string changes no field but still refreshes the enabled
    // state.
    manageState();
    return;
  }
  if (limitTestsByIterationsButton_->isChecked()) {
    iterationsTextField_->setFocus();
  } else if (limitTestsByTimeButton_->isChecked()) {
    hoursTextField_->setFocus();
  }
}

void QMStressTestOptionsPanel::handleDoneClicked() {
  // Without a done handler, Done does nothing and the sheet stays open.
  if (!doneHandler_) return;
  if (runForeverButton_->isChecked()) {
    // (0, 0.0) means no limit of either kind.
    doneHandler_(0, 0.0);
    return;
  }
  // If neither top-level button is checked, no handler is called.
  if (!limitTestsButton_->isChecked()) return;
  const long long iterations =
      limitTestsByIterationsButton_->isChecked() ? integerValue(iterationsTextField_) : 0;
  double seconds = 0.0;
  if (limitTestsByTimeButton_->isChecked()) {
    // With 2 hours and 15 minutes this gives 135 minutes, reported as 8100.0 seconds.
    const long long minutes = integerValue(hoursTextField_) * 60 + integerValue(minutesTextField_);
    seconds = static_cast<double>(minutes * 60);
  }
  doneHandler_(iterations, seconds);
}

void QMStressTestOptionsPanel::handleCancelClicked() {
  if (cancelHandler_) cancelHandler_();
}

void QMStressTestOptionsPanel::reject() { handleCancelClicked(); }

void QMStressTestOptionsPanel::manageState() {
  // Run until stopped disables all six limit controls at once, whatever the by-time or
  // by-iterations choice is.
  if (runForeverButton_->isChecked()) {
    setLimitFieldsEnabled(false);
    return;
  }
  setLimitFieldsEnabled(true);
  // The inner group keeps exactly one of these checked after set-up, so one set of fields is
  // enabled and the other disabled.
  if (limitTestsByTimeButton_->isChecked()) {
    setTimeFieldsEnabled(true);
    setIterationFieldsEnabled(false);
  } else if (limitTestsByIterationsButton_->isChecked()) {
    setTimeFieldsEnabled(false);
    setIterationFieldsEnabled(true);
  }
}

void QMStressTestOptionsPanel::setLimitFieldsEnabled(bool enabled) {
  // This list includes the preset combo and the by-time and by-iterations buttons as well as the
  // three text fields, so the whole limit area turns on or off together.
  for (QWidget* control : std::initializer_list<QWidget*>{
           presetsPopUpButton_, limitTestsByTimeButton_, limitTestsByIterationsButton_,
           hoursTextField_, minutesTextField_, iterationsTextField_}) {
    control->setEnabled(enabled);
  }
}

void QMStressTestOptionsPanel::setTimeFieldsEnabled(bool enabled) {
  hoursTextField_->setEnabled(enabled);
  minutesTextField_->setEnabled(enabled);
}

void QMStressTestOptionsPanel::setIterationFieldsEnabled(bool enabled) {
  iterationsTextField_->setEnabled(enabled);
}
