#pragma once

#include <QWidget>

struct DownloadTaskInfo;
class QLabel;
class ProgressWidget;

// The overlay that covers a main window while a command list runs or an
// archive or package is made: the logo, one line of text and a progress bar.
// Busy mode (setShowProgress(false)) shows a moving bar and ignores progress
// records; progress mode turns each record into a line such as
// "Run 2nd command, the number of commands is 5" and a percentage.
class LoadingWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LoadingWidget(QWidget *parent = nullptr);

    void setShowProgress(bool show);

    // "1st", "2nd", "3rd", else "<n>th" (so 11th, 21th, 22th as specified).
    static QString ordinalText(int index);
    // progress / total in percent, 0 when total is below 1.
    static double percentOf(int progress, int total);

public slots:
    // Shows one progress record of a download task; the device id is unused.
    void slotTaskInfoUpdated(const QString &deviceId, const DownloadTaskInfo &info);

protected:
    void changeEvent(QEvent *event) override;

private:
    // What the step line says, kept so a language change can say it again.
    enum EStepText { StepNotStarted, StepLoading, StepRunning };

    void initUi();
    void retranslateUi();

    QLabel *stepLabel = nullptr;
    ProgressWidget *progress = nullptr;
    bool showProgress = false;
    EStepText stepText = StepNotStarted;
    int commandIndex = 0;  // of the last record shown
    int commandCount = 0;
};
