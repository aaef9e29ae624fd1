/*
 * Diverts Qt's message output into a list while an object lives. A Qt message handler is a plain
 * function without an object, so the constructor publishes itself through an atomic pointer that
 * the static handler reads. The mutex guards the list between logging threads and the readers.
 */
#include "messagecapture.h"

#include <QMutexLocker>

#include <atomic>

namespace kvntest {

namespace {
std::atomic<MessageCapture *> g_capture{nullptr};
}

MessageCapture::MessageCapture()
{
    // Set before the handler is installed, so that the first message already finds its target.
    g_capture.store(this);
    m_previous = qInstallMessageHandler(&MessageCapture::handler);
}

MessageCapture::~MessageCapture()
{
    qInstallMessageHandler(m_previous);
    g_capture.store(nullptr);
}

void MessageCapture::handler(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (MessageCapture *self = g_capture.load()) {
        QMutexLocker locker(&self->m_mutex);
        self->m_lines.append({type, text});
    }
}

QStringList MessageCapture::lines(QtMsgType type) const
{
    QMutexLocker locker(&m_mutex);
    QStringList out;
    for (const auto &line : m_lines) {
        if (line.first == type)
            out << line.second;
    }
    return out;
}

QStringList MessageCapture::shown() const
{
    QMutexLocker locker(&m_mutex);
    QStringList out;
    for (const auto &line : m_lines) {
        if (line.first != QtDebugMsg)
            out << line.second;
    }
    return out;
}

}  // namespace kvntest
