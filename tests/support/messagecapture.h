#pragma once

// Collects the Qt messages written while it lives, from any thread, as
// (type, text). One capture at a time; it puts the previous handler back.
#include "qtprinters.h"

#include <QList>
#include <QMutex>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace kvntest {

class MessageCapture
{
public:
    MessageCapture();
    ~MessageCapture();
    MessageCapture(const MessageCapture &) = delete;
    MessageCapture &operator=(const MessageCapture &) = delete;

    QStringList lines(QtMsgType type) const;
    QStringList critical() const { return lines(QtCriticalMsg); }
    QStringList info() const { return lines(QtInfoMsg); }
    QStringList warning() const { return lines(QtWarningMsg); }
    // Every message but debug ones, in order: what a console shows.
    QStringList shown() const;

private:
    static void handler(QtMsgType type, const QMessageLogContext &, const QString &text);

    QtMessageHandler m_previous = nullptr;
    mutable QMutex m_mutex;
    QList<QPair<QtMsgType, QString>> m_lines;
};

}  // namespace kvntest
