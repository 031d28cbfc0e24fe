// The layout both benchmark panes share: a "Your Device" heading over the
// machine's rows, and a "Benchmark" heading over the choices, a message line
// and the Run button.
#ifndef INTERFACE_DESKTOP_MAIN_WINDOW_BENCHMARK_PANE_H_
#define INTERFACE_DESKTOP_MAIN_WINDOW_BENCHMARK_PANE_H_

#include <QLabel>
#include <QList>
#include <QPushButton>
#include <QWidget>

class QMDeviceInfoStackView;

// Lays out pane with the parts given; choices are (title, control) pairs in the
// order shown. The labels get the headings' texts, font and colour.
void qmLayOutBenchmarkPane(QWidget* pane, QLabel* yourDeviceLabel, QMDeviceInfoStackView* rows,
                           QLabel* benchmarkLabel, const QList<QPair<QString, QWidget*>>& choices,
                           QLabel* messageLabel, QPushButton* runButton);

#endif  // INTERFACE_DESKTOP_MAIN_WINDOW_BENCHMARK_PANE_H_
