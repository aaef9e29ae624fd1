#pragma once

// The log dock's title bar: the dock title bar with a Delete button before
// Float, which clears the log pane.

#include "dockbasetitlewidget.h"

class QToolButton;

namespace DevelopViews {

class LogDockTitleWidget : public DockBaseTitleWidget
{
    Q_OBJECT
public:
    explicit LogDockTitleWidget(const QString &title, QWidget *parent = nullptr);

signals:
    void signalDeleteBtnClicked();

private:
    void addDeleteBtn();

    QToolButton *m_deleteBtn = nullptr;
};

}  // namespace DevelopViews
