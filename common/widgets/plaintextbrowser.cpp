#include "plaintextbrowser.h"

#include <QScrollBar>
#include <QTextCursor>

PlainTextBrowser::PlainTextBrowser(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setObjectName(QStringLiteral("PlainTextBrowser"));
    setAccessibleName(QStringLiteral("Log"));
    setReadOnly(true);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &PlainTextBrowser::onScrollValueChanged);
    followConnection = connect(this, &QPlainTextEdit::textChanged, this, &PlainTextBrowser::scrollToEnd);
}

void PlainTextBrowser::scrollToEnd()
{
    QTextCursor cursor = textCursor();
    cursor.movePosition(QTextCursor::End, QTextCursor::MoveAnchor);
    setTextCursor(cursor);
    // The cursor at the end of a line wider than the pane scrolled the pane
    // to that line's end, hiding its time and the start of what it says: a
    // new line is read from its beginning.
    horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
}

void PlainTextBrowser::onScrollValueChanged(int value)
{
    const bool atBottom = value == verticalScrollBar()->maximum();
    if (atBottom == follow)
        return;
    follow = atBottom;
    if (follow)
        followConnection = connect(this, &QPlainTextEdit::textChanged, this, &PlainTextBrowser::scrollToEnd);
    else
        disconnect(followConnection);
}

void PlainTextBrowser::resizeEvent(QResizeEvent *event)
{
    QPlainTextEdit::resizeEvent(event);
    if (follow)
        scrollToEnd();
}
