#pragma once

#include <QTabWidget>

class TipTabBar;

// A tab widget whose tab bar can show dots (see TipTabBar).
class TipTabWidget : public QTabWidget
{
    Q_OBJECT
public:
    explicit TipTabWidget(QWidget *parent = nullptr);

    TipTabBar *getTipTabBar() const { return tipTabBar; }

private:
    TipTabBar *tipTabBar = nullptr;
};
