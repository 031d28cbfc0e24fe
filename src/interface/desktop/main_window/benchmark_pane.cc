// The benchmark panes' shared layout.
#include "interface/desktop/main_window/benchmark_pane.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "interface/desktop/look/theme.h"
#include "interface/desktop/look/utilities.h"
#include "interface/desktop/main_window/device_content_view_controller.h"

namespace {

// A heading gets the medium 13-point font, and the device-info colour through its palette's
// WindowText role.
void setUpHeading(QLabel* label, const QString& text) {
  label->setText(text);
  label->setFont(qmMediumSystemFont(13));
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, QMTheme::deviceInfoColor());
  label->setPalette(palette);
}

}  // namespace

void qmLayOutBenchmarkPane(QWidget* pane, QLabel* yourDeviceLabel, QMDeviceInfoStackView* rows,
                           QLabel* benchmarkLabel, const QList<QPair<QString, QWidget*>>& choices,
                           QLabel* messageLabel, QPushButton* runButton) {
  setUpHeading(yourDeviceLabel, QObject::tr("Your Device"));
  setUpHeading(benchmarkLabel, QObject::tr("Benchmark"));
  rows->setUnderlineVisible(true);

  auto* form = new QFormLayout;
  form->setContentsMargins(0, 0, 0, 0);
  form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
  // One form row for each choice, in the order given; each title takes the body-copy colour.
  for (const auto& choice : choices) {
    auto* title = new QLabel(choice.first);
    QPalette palette = title->palette();
    palette.setColor(QPalette::WindowText, QMTheme::bodyCopyColor());
    title->setPalette(palette);
    // Only combo boxes are widened to their contents, with at least 220 units; any other control
    // is added as it is.
    if (auto* combo = qobject_cast<QComboBox*>(choice.second)) {
      combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
      combo->setMinimumWidth(220);
    }
    form->addRow(title, choice.second);
  }

  messageLabel->setWordWrap(true);
  // Messages are shown as plain text, so nothing in them is read as markup.
  messageLabel->setTextFormat(Qt::PlainText);
  QPalette palette = messageLabel->palette();
  palette.setColor(QPalette::WindowText, QMTheme::bodyCopyColor());
  messageLabel->setPalette(palette);

  auto* runRow = new QHBoxLayout;
  // The message takes every spare unit of width (stretch 1), so the button stays at the right at
  // its own size.
  runRow->addWidget(messageLabel, 1);
  runRow->addWidget(runButton, 0, Qt::AlignRight | Qt::AlignVCenter);
  runButton->setDefault(true);
  // The minimum width keeps a short label from making a narrow button.
  runButton->setMinimumWidth(96);

  // The layout is installed on pane, which must not already have one.
  auto* layout = new QVBoxLayout(pane);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(12);
  layout->addWidget(yourDeviceLabel);
  layout->addWidget(rows);
  layout->addSpacing(16);
  layout->addWidget(benchmarkLabel);
  layout->addLayout(form);
  layout->addLayout(runRow);
  // The closing stretch takes the spare height, so the content stays at the top of the pane.
  layout->addStretch(1);
}
