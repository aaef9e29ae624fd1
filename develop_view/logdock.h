#pragma once

// The develop window's log pane: every line of the docks, the tabs, the run
// controller and the configuration jobs, time-stamped and coloured by level,
// and passed on to the message handler so that it reaches the day's log file.

#include "devicetypes.h"

#include <QDockWidget>
#include <QString>

class PlainTextBrowser;

namespace DevelopViews {

class LogDockTitleWidget;

class LogDock : public QDockWidget
{
    Q_OBJECT
public:
    explicit LogDock(QWidget *parent = nullptr);

    PlainTextBrowser *textBrowser() const { return m_textBrowser; }
    LogDockTitleWidget *titleWidget() const { return m_titleWidget; }

public slots:
    void slotAddLogs(const QString &log, LogLevel level = LogDebug);
    void slotClearAllText();
    void slotFloatBtnClicked();
    void slotCloseBtnClicked();

protected:
    void changeEvent(QEvent *event) override;

private:
    void initUI();
    void retranslateUi();
    void loadQss();

    PlainTextBrowser *m_textBrowser = nullptr;
    LogDockTitleWidget *m_titleWidget = nullptr;
};

}  // namespace DevelopViews
