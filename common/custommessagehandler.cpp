#include "custommessagehandler.h"

#include "appfolder.h"
#include "utils.h"

#include <QDir>
#include <QFile>
#include <QMutexLocker>

#include <cstdlib>

QMutex messageMutex;

namespace MessageLog {
namespace {

// Guarded by messageMutex. Never destroyed: singletons may still log from
// their destructors at process exit.
Settings &currentSettings()
{
    static Settings *settings = new Settings;
    return *settings;
}

std::function<QDateTime()> &clockFunction()
{
    static auto *clock = new std::function<QDateTime()>;
    return *clock;
}

// Set while this thread is inside the handler. Anything the handler itself
// provokes (a toolkit warning from file handling, a message from a test
// clock) would otherwise try to take messageMutex a second time and deadlock.
thread_local bool insideHandler = false;

struct InsideHandlerScope {
    InsideHandlerScope() { insideHandler = true; }
    ~InsideHandlerScope() { insideHandler = false; }
    InsideHandlerScope(const InsideHandlerScope &) = delete;
    InsideHandlerScope &operator=(const InsideHandlerScope &) = delete;
};

// A message that cannot go to the log file is written as it is to standard
// error, so that it is not lost without a trace.
void writePlainly(const QString &prefix, const QString &text)
{
    const QByteArray line = (prefix + text).toLocal8Bit() + '\n';
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
    std::fflush(stderr);
}

void echoLine(FILE *stream, const QString &prefix, const QString &text)
{
    const QByteArray line = (prefix + text).toLocal8Bit() + "\n\n";
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stream);
    std::fflush(stream);
}

void echoBareText(FILE *stream, const QString &text)
{
    if (stream == nullptr)
        return;
    const QByteArray line = text.toLocal8Bit() + '\n';
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stream);
    std::fflush(stream);
}

bool isChildOutput(const QMessageLogContext &context)
{
    return context.category != nullptr && qstrcmp(context.category, kChildOutputCategory) == 0;
}

// Echoes one message as the settings ask; true when it went somewhere.
bool echoMessage(const Settings &settings, QtMsgType type, const QMessageLogContext &context, const QString &prefix,
                 const QString &text)
{
    switch (settings.echoStyle) {
    case EEchoStyle::PrefixedLines:
        if (settings.echo == nullptr || type == QtDebugMsg)
            return false;
        echoLine(settings.echo, prefix, text);
        return true;
    case EEchoStyle::BareTextSplit: {
        const bool toOutput = type == QtDebugMsg || type == QtInfoMsg || type == QtWarningMsg;
        FILE *stream = toOutput ? settings.echo : settings.errorEcho;
        echoBareText(stream, isChildOutput(context) ? text : Utils::oneLine(text));
        return stream != nullptr;
    }
    }
    return false;
}

// Appends one line to the day's file. When the folder or the file cannot be
// used the line is dropped and the tool carries on.
void appendLine(const QString &appFolder, const Settings &settings, const QDateTime &now, const QString &prefix,
                const QString &text)
{
    const QString folder = appFolder + QStringLiteral("/logs/") + settings.toolFolder;
    if (!QDir().mkpath(folder))
        return;
    QFile file(folder + QLatin1Char('/') + now.date().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".log"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    // One write per line: the stamp, the scrambled text and the line feed.
    QByteArray line;
    line.reserve(16 + text.size() * 2);
    line += '[';
    line += now.time().toString(QStringLiteral("HH:mm:ss")).toLatin1();
    line += ']';
    line += Utils::Encrypt(prefix + text, settings.key).toLatin1();
    line += '\n';
    file.write(line);
    file.close();
}

}  // namespace

void configure(const Settings &settings)
{
    QMutexLocker lock(&messageMutex);
    currentSettings() = settings;
}

Settings settings()
{
    QMutexLocker lock(&messageMutex);
    return currentSettings();
}

QString levelPrefix(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return QStringLiteral("[Debug] ");
    case QtInfoMsg:
        return QStringLiteral("[Info] ");
    case QtWarningMsg:
        return QStringLiteral("[Warning] ");
    case QtCriticalMsg:  // also QtSystemMsg
        return QStringLiteral("[Critical] ");
    case QtFatalMsg:
        return QStringLiteral("[Fatal] ");
    }
    return QStringLiteral("[Unknow Message Type] ");
}

QString sourcePrefix(QtMsgType type, const QMessageLogContext &context)
{
    QString word;
    switch (type) {
    case QtInfoMsg:
        return QStringLiteral("[Info] ");
    case QtDebugMsg:
        word = QStringLiteral("Debug");
        break;
    case QtWarningMsg:
        word = QStringLiteral("Warning");
        break;
    case QtCriticalMsg:
        word = QStringLiteral("Critical");
        break;
    case QtFatalMsg:
        word = QStringLiteral("Fatal");
        break;
    default:
        word = QStringLiteral("Unknow Message Type");
        break;
    }
    return QStringLiteral("[%1][%2:%3:%4] ")
        .arg(word, QString::fromUtf8(context.file), QString::number(context.line), QString::fromUtf8(context.function));
}

void setClockForTests(std::function<QDateTime()> clock)
{
    QMutexLocker lock(&messageMutex);
    clockFunction() = std::move(clock);
}

}  // namespace MessageLog

void CustomMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    using namespace MessageLog;

    if (insideHandler) {
        writePlainly(levelPrefix(type), text);
    } else {
        InsideHandlerScope scope;
        QMutexLocker lock(&messageMutex);
        const Settings &settings = currentSettings();
        const QString prefix = settings.sourceInPrefix ? sourcePrefix(type, context) : levelPrefix(type);
        const bool echoed = echoMessage(settings, type, context, prefix, text);
        // Empty before the application object exists: there is no file to
        // write to yet.
        const QString appFolder = AppFolder::path();
        if (appFolder.isEmpty()) {
            if (!echoed)
                writePlainly(prefix, text);
        } else {
            // One reading of the clock for both the file's day and the stamp,
            // so a line written at midnight cannot land in the wrong day's file.
            const QDateTime now = clockFunction() ? clockFunction()() : QDateTime::currentDateTime();
            appendLine(appFolder, settings, now, prefix, settings.fileText ? settings.fileText(text) : text);
        }
    }
    if (type == QtFatalMsg)
        std::abort();
}
