#ifndef KVN_TEST_LOGCAPTURE_H
#define KVN_TEST_LOGCAPTURE_H

// Collects the Qt log lines written while it lives (any thread).

#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <QtGlobal>

#include <ostream>

// Readable QString values in test failure messages.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

class LogCapture
{
public:
    LogCapture() : m_previous(qInstallMessageHandler(&LogCapture::handler)) { current() = this; }
    ~LogCapture()
    {
        qInstallMessageHandler(m_previous);
        current() = nullptr;
    }

    QStringList critical() const { return lines(QtCriticalMsg); }
    QStringList info() const { return lines(QtInfoMsg); }
    QStringList warning() const { return lines(QtWarningMsg); }

private:
    static LogCapture *&current()
    {
        static LogCapture *instance = nullptr;
        return instance;
    }

    static void handler(QtMsgType type, const QMessageLogContext &, const QString &message)
    {
        if (LogCapture *self = current()) {
            QMutexLocker locker(&self->m_mutex);
            self->m_lines.append({type, message});
        }
    }

    QStringList lines(QtMsgType type) const
    {
        QMutexLocker locker(&m_mutex);
        QStringList out;
        for (const auto &line : m_lines) {
            if (line.first == type)
                out << line.second;
        }
        return out;
    }

    QtMessageHandler m_previous;
    mutable QMutex m_mutex;
    QList<QPair<QtMsgType, QString>> m_lines;
};

#endif // KVN_TEST_LOGCAPTURE_H
