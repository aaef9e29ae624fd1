#include "screenshot.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTextStream>
#include <QWidget>
#include <QtTest/QTest>

#include <cstdio>

namespace kvntest {

bool saveScreenshot(QWidget *widget, const QString &path)
{
    QTextStream err(stderr);
    widget->show();
    widget->raise();
    if (!QTest::qWaitForWindowExposed(widget, 5000))
        err << "window not exposed (continuing): " << path << '\n';
    // Two rounds: layouts settle, then the paint that depends on sizes
    // (elided texts) runs.
    QApplication::processEvents();
    QApplication::processEvents();
    const QPixmap pixmap = widget->grab();
    if (pixmap.isNull()) {
        err << "nothing painted: " << path << '\n';
        return false;
    }
    if (!pixmap.save(path, "PNG")) {
        err << "cannot write " << path << '\n';
        return false;
    }
    err << "wrote " << path << '\n';
    return true;
}

QString screenshotFolder(int argc, char **argv)
{
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(folder);
    return folder;
}

}  // namespace kvntest
