/*
 * Shows a logo, a status line and a progress bar, driven by a small state: which step text applies
 * and the numbers of the last record. Changes to the line go through that state and then
 * retranslateUi, so a language change can rebuild the same sentence. setShowProgress picks the
 * mode, and it has to be switched on before records have an effect, since the widget starts with
 * them ignored.
 */
#include "loadingwidget.h"

#include "devicetypes.h"
#include "progresswidget.h"

#include <QEvent>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

LoadingWidget::LoadingWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("LoadingWidget"));
    setAccessibleName(QStringLiteral("Loading"));
    setWindowFlags(Qt::FramelessWindowHint | Qt::CustomizeWindowHint);
    initUi();
}

void LoadingWidget::initUi()
{
    auto *logoLabel = new QLabel(this);
    logoLabel->setObjectName(QStringLiteral("LogoLabel"));
    logoLabel->setAccessibleName(QStringLiteral("Logo"));
    const QPixmap logo(QStringLiteral(":/img/logo"));
    // If the image cannot be loaded the label stays empty but keeps its fixed height, so the rest
    // of the layout does not move.
    if (!logo.isNull())
        logoLabel->setPixmap(logo.scaledToHeight(200, Qt::SmoothTransformation));
    logoLabel->setScaledContents(true);
    logoLabel->setFixedHeight(200);

    stepLabel = new QLabel(this);
    stepLabel->setObjectName(QStringLiteral("StepLabel"));
    stepLabel->setAccessibleName(QStringLiteral("Step"));

    progress = new ProgressWidget(this);
    progress->setFixedWidth(900);
    progress->setValue(0);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(0);
    layout->addStretch();
    layout->addWidget(logoLabel, 0, Qt::AlignHCenter);
    layout->addSpacing(30);
    layout->addWidget(stepLabel, 0, Qt::AlignHCenter);
    layout->addSpacing(10);
    layout->addWidget(progress, 0, Qt::AlignHCenter);
    layout->addStretch();
    // Has to come after stepLabel is created; the initial state gives the line for 0 commands.
    retranslateUi();
}

void LoadingWidget::retranslateUi()
{
    switch (stepText) {
    case StepNotStarted:
        stepLabel->setText(tr("Run command, the number of commands is 0"));
        break;
    case StepLoading:
        stepLabel->setText(tr("Please wait while loading..."));
        break;
    case StepRunning:
        // Both values go in with one arg call, so the inserted ordinal is not itself scanned for
        // place markers.
        stepLabel->setText(tr("Run %1 command, the number of commands is %2")
                               .arg(ordinalText(commandIndex), QString::number(commandCount)));
        break;
    }
}

void LoadingWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}

// Switching progress on resets only the range: the old line and value stay until the first record
// arrives. Switching it off changes the line at once.
void LoadingWidget::setShowProgress(bool show)
{
    showProgress = show;
    if (show) {
        progress->setRange(0, 100);
    } else {
        // An empty range of 0 to 0 puts the bar in its busy state.
        progress->setRange(0, 0);
        stepText = StepLoading;
        retranslateUi();
    }
}

QString LoadingWidget::ordinalText(int index)
{
    switch (index) {
    case 1:
        return tr("1st");
    case 2:
        return tr("2nd");
    case 3:
        return tr("3rd");
    default:
        return tr("%1th").arg(index);
    }
}

double LoadingWidget::percentOf(int progress, int total)
{
    if (total < 1)
        return 0.0;
    // The cast comes before the division, so 3 of 8 gives 37.5; dividing the integers first would
    // give 0.
    return static_cast<double>(progress) / total * 100.0;
}

void LoadingWidget::slotTaskInfoUpdated(const QString &deviceId, const DownloadTaskInfo &info)
{
    Q_UNUSED(deviceId);
    // Leaves before anything is stored, so a record arriving in busy mode cannot replace the
    // loading text, not even at a later language change.
    if (!showProgress)
        return;
    progress->setValue(percentOf(info.progress, info.total));
    // State and numbers are set before retranslateUi, which builds the line from them.
    stepText = StepRunning;
    commandIndex = info.commandIndex;
    commandCount = info.commandCount;
    retranslateUi();
}
