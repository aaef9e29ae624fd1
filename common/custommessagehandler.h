#pragma once

#include "scramblekeys.h"

#include <QDateTime>
#include <QMutex>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <functional>

// Serialises every call of CustomMessageHandler, so that lines from different
// threads never interleave. Not recursive: the handler never logs while
// holding it.
extern QMutex messageMutex;

// The process-wide Qt message handler of the programming tools. Each message
// becomes one line of the day's log file
//   <application folder>/logs/<tool folder>/yyyy-MM-dd.log
// as "[HH:MM:SS]" followed by the scrambled level prefix and text. The file is
// opened, appended and closed per message. A fatal message ends the process
// once its line is written.
//
// Install it first thing in main():  qInstallMessageHandler(CustomMessageHandler);
void CustomMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &text);

namespace MessageLog {

// How messages are echoed besides the log file.
enum class EEchoStyle {
    // Every message except debug ones, as prefix, text and an empty line, to
    // Settings::echo (nothing when it is null). The console tool's style.
    PrefixedLines,
    // Every message's bare text and a line feed, in the local 8-bit encoding:
    // debug, info and warning to Settings::echo, critical, fatal and other
    // types to Settings::errorEcho. The image editor's style: the programming
    // tool reads the editor's message lines from its standard output, and
    // acts on whole lines only. So each message keeps to one line: a carriage
    // return or line feed inside it is written as \r or \n, and no text a
    // message carries (a file name) can start a line of its own. Only a
    // message of kChildOutputCategory is written with its lines as they are.
    BareTextSplit,
};

// The logging category of a text that holds whole lines of a child
// program's output (the image builder's, which keeps every name it prints to
// its line), echoed line by line as the child wrote them.
constexpr char kChildOutputCategory[] = "kvn.child.output";

struct Settings {
    // Folder below <application folder>/logs/.
    QString toolFolder = QStringLiteral("kvn_manufacturing_tool");
    // Scrambling key of the lines; log files are readable only with it.
    QString key = QString::fromLatin1(ScrambleKeys::kProgrammingToolLog);
    // Stream that receives every message except debug ones as prefix, text and
    // an empty line (the console tool passes stdout); null echoes nothing, as
    // in the graphical tool.
    FILE *echo = nullptr;
    EEchoStyle echoStyle = EEchoStyle::PrefixedLines;
    // BareTextSplit: the stream of critical, fatal and other messages.
    FILE *errorEcho = nullptr;
    // The file line's prefix names the message's source for every level but
    // info: "[Warning][file:line:function] " (empty and 0 when the build
    // records no source). Otherwise the level word alone: "[Warning] ".
    bool sourceInPrefix = false;
    // Rewrites a message's text before it goes into the file (null: as it
    // is); the echo keeps the text unchanged. The image editor hides secrets
    // the file must not keep.
    std::function<QString(const QString &)> fileText;
};

// Replaces the handler's settings; call before installing the handler.
void configure(const Settings &settings);
Settings settings();

// "[Debug] ", "[Info] ", "[Warning] ", "[Critical] ", "[Fatal] ", and
// "[Unknow Message Type] " for any other type.
QString levelPrefix(QtMsgType type);
// "[Info] " for info; "[Level][file:line:function] " for every other type,
// with the level words "Debug", "Warning", "Critical", "Fatal" and "Unknow
// Message Type".
QString sourcePrefix(QtMsgType type, const QMessageLogContext &context);

// Tests only: the clock that stamps lines and picks the day's file; an empty
// function restores the local wall clock.
void setClockForTests(std::function<QDateTime()> clock);

}  // namespace MessageLog
