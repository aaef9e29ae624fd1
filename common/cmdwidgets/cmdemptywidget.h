#pragma once

#include <QWidget>

// The blank page the command dialog shows for a command type without panel.
class CmdEmptyWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CmdEmptyWidget(QWidget *parent = nullptr) : QWidget(parent)
    {
        setObjectName(QStringLiteral("CmdEmptyWidget"));
    }
};
