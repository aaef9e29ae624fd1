/*
 * Turns two shell questions into one start-up result. The user id is asked only after a display
 * was found, so EnvNoDisplay says nothing about root. The notice text goes through the Qt log and
 * then straight to stderr.
 */
#include "linuxenvcheck.h"

#include "linuxenvdetecthelper.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>

#include <cstdio>

namespace LinuxEnv {

QString noDisplayNotice()
{
    return QStringLiteral("Korvane Manufacturing Tool can not launched because DISPLAY can not be found.\n"
                          "Please ensure desktop environment is exist and correspond with current user environment.\n");
}

void reportNoDisplay(bool xmessageExists)
{
    if (!xmessageExists)
        return;
    const QString notice = noDisplayNotice();
    qInfo().noquote() << notice;
    const QByteArray text = notice.toUtf8() + '\n';
    std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stderr);
    std::fflush(stderr);
}

}  // namespace LinuxEnv

int checkLinuxEnv(int &argc, char **argv)
{
    LinuxEnvDetectHelper helper;
    if (!helper.checkDisplayEnv()) {
        // Destroyed at the end of this block, before the result is returned, so main() can still
        // create its own application object; Qt allows one at a time.
        QCoreApplication application(argc, argv);
        LinuxEnv::reportNoDisplay(QFile::exists(QStringLiteral("/usr/bin/xmessage")));
        return LinuxEnv::EnvNoDisplay;
    }
    return helper.checkUserRootRule() ? LinuxEnv::EnvReady : LinuxEnv::EnvNotRoot;
}
