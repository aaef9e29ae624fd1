// The tasks write a debug-log line for every packet; a run of the suite shows
// only warnings and worse. Tests that read log lines install LogCapture.

#include <QString>
#include <QtGlobal>

#include <cstdio>

namespace {

void quietHandler(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtDebugMsg || type == QtInfoMsg)
        return;
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

const bool installed = (qInstallMessageHandler(quietHandler), true);

} // namespace
