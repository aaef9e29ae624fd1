#pragma once

#include <QImage>
#include <QMap>
#include <QTabBar>

// A tab bar that can put a small red dot in the top-right corner of chosen
// tabs. Dots belong to tab positions, not pages; an index beyond the tab count
// is kept and shows once a tab exists there.
class TipTabBar : public QTabBar
{
    Q_OBJECT
public:
    explicit TipTabBar(QWidget *parent = nullptr);

    void setDotTipsVisible(int index, bool visible);
    bool isDotTipVisible(int index) const { return dotTips.value(index, false); }
    // Where the dot of a tab with this rectangle is drawn: 10 x 10 at its top right.
    static QRect dotRect(const QRect &tabRect);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QMap<int, bool> dotTips;
    QImage dotImage;
};
