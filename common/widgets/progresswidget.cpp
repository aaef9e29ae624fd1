/*
 * Shows one value as a bar and as a percentage text. setValue clamps the value, remembers it and
 * updates both; setRange uses the remembered value to restore the bar after Qt has reset it.
 */
#include "progresswidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>

ProgressWidget::ProgressWidget(QWidget *parent)
    : QWidget(parent)
{
    initUi();
}

void ProgressWidget::initUi()
{
    setObjectName(QStringLiteral("ProgressWidget"));
    setAccessibleName(QStringLiteral("Progress"));

    bar = new QProgressBar(this);
    bar->setObjectName(QStringLiteral("ProgressBar"));
    bar->setAccessibleName(QStringLiteral("Progress bar"));
    bar->setOrientation(Qt::Horizontal);
    bar->setTextVisible(false);
    bar->setRange(0, 100);
    bar->setValue(0);

    percentLabel = new QLabel(this);
    percentLabel->setObjectName(QStringLiteral("ProgressLabel"));
    percentLabel->setAccessibleName(QStringLiteral("Progress percentage"));

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(20, 0, 20, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addSpacing(20);
    layout->addWidget(percentLabel);
}

QString ProgressWidget::percentText(double value)
{
    return QString::number(value, 'f', 2) + QLatin1Char('%');
}

void ProgressWidget::setValue(double value)
{
    // With the initial range of 0 to 100, 120 becomes 100 and -5 becomes 0, so bar and label agree
    // on the limits.
    if (value > bar->maximum())
        value = bar->maximum();
    else if (value < bar->minimum())
        value = bar->minimum();
    // Kept as a double because the bar holds whole numbers only: for 42.5 the bar gets 42 and the
    // label reads "42.50%".
    shownValue = value;
    bar->setValue(static_cast<int>(value));
    percentLabel->setText(percentText(value));
}

void ProgressWidget::setRange(int minimum, int maximum)
{
    // QProgressBar resets itself when its value falls outside the new range
    // (always so for the busy range), so put the last value back afterwards.
    bar->setRange(minimum, maximum);
    // After 42.5, setRange(0, 0) starts the busy bar and leaves shownValue alone; setRange(0, 100)
    // then puts 42 back. qBound keeps the restored value inside a range that no longer contains
    // it.
    if (minimum != maximum)
        bar->setValue(static_cast<int>(qBound<double>(minimum, shownValue, maximum)));
    percentLabel->setVisible(minimum != maximum);
}
