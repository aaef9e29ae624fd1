#pragma once

#include <QScrollArea>

// A scroll area for a page of a form: it asks its layout for the height that
// shows the page whole at the width it is given, so a dialog sized to its
// layout shows every line of the page; made smaller than that, it scrolls.
class WholePageScrollArea : public QScrollArea
{
    Q_OBJECT
public:
    explicit WholePageScrollArea(QWidget *parent = nullptr);

    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
};
