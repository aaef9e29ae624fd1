// Test program: installs the image editor's log handler and writes the
// messages named on its command line, each "level:text" (debug, info,
// warning, critical or fatal), so that tests can watch the echo streams and
// the log file of a real process.
#include "editorlog.h"

#include <QCoreApplication>
#include <QDebug>

int main(int argc, char *argv[])
{
    ImageEditor::installLogHandler();
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    for (const QString &argument : arguments) {
        const QString level = argument.section(QLatin1Char(':'), 0, 0);
        const QString text = argument.section(QLatin1Char(':'), 1);
        if (level == QLatin1String("debug"))
            qDebug().noquote() << text;
        else if (level == QLatin1String("info"))
            qInfo().noquote() << text;
        else if (level == QLatin1String("warning"))
            qWarning().noquote() << text;
        else if (level == QLatin1String("critical"))
            qCritical().noquote() << text;
        else if (level == QLatin1String("fatal"))
            qFatal("%s", qPrintable(text));
    }
    return 0;
}
