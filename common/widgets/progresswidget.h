#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

// A thin horizontal progress bar with a percentage label beside it ("42.50%").
// Held by the loading overlay and by the progress column of the production
// view's device tables; styled by the holders' sheets ("ProgressWidget ...").
class ProgressWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ProgressWidget(QWidget *parent = nullptr);

    // Clamps value into the bar's range; the bar shows it truncated, the label
    // with two decimals and "%".
    void setValue(double value);
    // A range of min == max makes the bar Qt's busy indicator and hides the label.
    void setRange(int minimum, int maximum);

    // The label's text for a value, e.g. 42.5 -> "42.50%".
    static QString percentText(double value);

private:
    void initUi();

    QProgressBar *bar = nullptr;
    QLabel *percentLabel = nullptr;
    // The value shown last, so the bar comes back with it after busy mode.
    double shownValue = 0.0;
};
