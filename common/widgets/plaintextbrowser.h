#pragma once

#include <QMetaObject>
#include <QPlainTextEdit>

class QResizeEvent;

// The read-only log pane: it keeps the newest line in view until the user
// scrolls away from the bottom, and follows again once the scroll bar is back
// at its maximum.
class PlainTextBrowser : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit PlainTextBrowser(QWidget *parent = nullptr);

    bool isFollowing() const { return follow; }

public slots:
    void scrollToEnd();
    void onScrollValueChanged(int value);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    bool follow = true;
    QMetaObject::Connection followConnection;
};
