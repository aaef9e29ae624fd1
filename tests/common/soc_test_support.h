#pragma once

// Helpers for the SoC database and setting file tests: collecting the log
// lines a piece of code writes, and small file utilities.

#include <QByteArray>
#include <QFile>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace soctest {

// Collects every Qt message written while it lives (one instance at a time).
class LogCapture
{
public:
    LogCapture() { previous = qInstallMessageHandler(&LogCapture::handler); current() = this; }
    ~LogCapture()
    {
        qInstallMessageHandler(previous);
        current() = nullptr;
    }
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    QStringList lines(QtMsgType type) const
    {
        QMutexLocker lock(&mutex);
        QStringList out;
        for (const auto &entry : entries) {
            if (entry.first == type)
                out << entry.second;
        }
        return out;
    }

private:
    static LogCapture *&current()
    {
        static LogCapture *capture = nullptr;
        return capture;
    }
    static void handler(QtMsgType type, const QMessageLogContext &, const QString &text)
    {
        if (LogCapture *c = current()) {
            QMutexLocker lock(&c->mutex);
            c->entries.append(qMakePair(type, text));
        }
    }

    QtMessageHandler previous = nullptr;
    mutable QMutex mutex;
    QList<QPair<QtMsgType, QString>> entries;
};

inline QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool writeAll(const QString &path, const QByteArray &data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

}  // namespace soctest
