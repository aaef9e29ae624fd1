#include "screenshot.h"

#include "apptranslation.h"
#include "dialogseam.h"
#include "kvnguiresources.h"
#include "readabilitysweep.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPixmap>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTranslator>
#include <QTextStream>
#include <QTimer>
#include <QWidget>
#include <QtTest/QTest>

#include <cstdio>

namespace kvntest {

namespace {

// KVN_SCREENSHOT_LANGUAGE=chinese takes every picture in Chinese, each file
// named with "_zh" before its suffix.
bool chineseWanted()
{
    return qgetenv("KVN_SCREENSHOT_LANGUAGE") == "chinese";
}

// The file a readability sweep collects its readings in; empty when the
// program takes pictures.
QString reportPath()
{
    return QString::fromLocal8Bit(qgetenv("KVN_READABILITY_REPORT"));
}

// Shows widget as a picture shows it: laid out and painted.
void showForPicture(QWidget *widget, const QString &name)
{
    widget->show();
    widget->raise();
    if (!QTest::qWaitForWindowExposed(widget, 5000))
        QTextStream(stderr) << "window not exposed (continuing): " << name << '\n';
    // Two rounds: layouts settle, then the paint that depends on sizes
    // (elided texts) runs.
    QApplication::processEvents();
    QApplication::processEvents();
}

// Appends what root paints to the sweep's report, under the picture's name.
bool report(const QVector<QWidget *> &roots, const QString &requestedPath)
{
    QFile file(reportPath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        QTextStream(stderr) << "cannot write " << file.fileName() << '\n';
        return false;
    }
    QTextStream out(&file);
    out.setCodec("UTF-8");
    const QString picture = QFileInfo(requestedPath).fileName();
    const QString language = chineseWanted() ? QStringLiteral("zh") : QStringLiteral("en");
    for (QWidget *root : roots) {
        for (const Reading &reading : readWidgets(root))
            out << picture << '\t' << language << '\t' << readingLine(reading) << '\n';
    }
    return true;
}

QString languagePath(const QString &path)
{
    if (!chineseWanted())
        return path;
    const QFileInfo info(path);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral("_zh.") + info.suffix());
}

// Runs open, which shows modal dialogs, answers the boxes before the one
// wanted with answersFirst and hands that one to take while it is on the
// screen; whatever take returns is the result.
bool takeModalDialog(const std::function<void()> &open, const std::function<bool(QDialog *)> &take,
                     const QList<QMessageBox::StandardButton> &answersFirst = {})
{
    const DialogSeam::Handler kept = DialogSeam::handler();
    DialogSeam::setHandler({});
    int answered = 0;
    bool taken = false;
    bool result = false;
    // The dialog runs its own event loop: it is taken and closed from there.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&]() {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        if (answered < answersFirst.size()) {
            auto *box = qobject_cast<QMessageBox *>(dialog);
            QAbstractButton *button = box != nullptr ? box->button(answersFirst.at(answered)) : nullptr;
            ++answered;
            if (button != nullptr) {
                button->click();
                return;
            }
            QTextStream(stderr) << "no such button on " << dialog->windowTitle() << '\n';
        } else if (!taken) {
            taken = true;
            result = take(dialog);
        }
        dialog->reject();
    });
    poll.start(20);
    open();
    poll.stop();
    DialogSeam::setHandler(kept);
    if (!taken)
        QTextStream(stderr) << "no dialog opened\n";
    return taken && result;
}

}  // namespace

bool saveDialogScreenshot(const std::function<void()> &open, const QString &path,
                          const QList<QMessageBox::StandardButton> &answersFirst)
{
    return takeModalDialog(
        open,
        [&path](QDialog *dialog) {
            if (reportPath().isEmpty() && qobject_cast<QFileDialog *>(dialog) != nullptr) {
                showForPicture(dialog, languagePath(path));
                QTest::qWait(300);  // the folder's listing arrives from its own thread
            }
            return saveScreenshot(dialog, path);
        },
        answersFirst);
}

bool readDialogWithoutPicture(const std::function<void()> &open, const QString &name)
{
    if (reportPath().isEmpty())
        return true;
    return takeModalDialog(open, [&name](QDialog *dialog) {
        readWithoutPicture(dialog, name);
        return true;
    });
}

bool readDialogsWithoutPicture(const QString &program, const QList<DialogToRead> &dialogs, const QString &place)
{
    bool ok = true;
    for (const DialogToRead &dialog : dialogs) {
        const QString name = QStringLiteral("%1_%2_%3.png").arg(program, QLatin1String(dialog.kind), place);
        ok = readDialogWithoutPicture(dialog.open, name) && ok;
    }
    return ok;
}

bool saveScreenshot(QWidget *widget, const QString &requestedPath)
{
    showForPicture(widget, languagePath(requestedPath));
    if (!reportPath().isEmpty())
        return report({widget}, requestedPath);
    return savePicture(widget->grab(), requestedPath);
}

bool savePicture(const QPixmap &picture, const QString &requestedPath)
{
    if (!reportPath().isEmpty())
        return true;  // a composed picture: its window is read where it was shown
    const QString path = languagePath(requestedPath);
    QTextStream err(stderr);
    if (picture.isNull()) {
        err << "nothing painted: " << path << '\n';
        return false;
    }
    if (!picture.save(path, "PNG")) {
        err << "cannot write " << path << '\n';
        return false;
    }
    err << "wrote " << path << '\n';
    return true;
}

bool saveScreenshotWithPopup(QWidget *window, QWidget *popup, const QString &requestedPath)
{
    const QString path = languagePath(requestedPath);
    QTextStream err(stderr);
    window->show();
    popup->raise();  // over the window, as the pop-up opened
    if (!QTest::qWaitForWindowExposed(window, 5000) || !QTest::qWaitForWindowExposed(popup, 5000))
        err << "window not exposed (continuing): " << path << '\n';
    QApplication::processEvents();
    QApplication::processEvents();
    if (!reportPath().isEmpty())
        return report({window, popup}, requestedPath);
    QTest::qWait(200);  // the pop-up's opening animation, where the style has one
    const QRect area = window->frameGeometry().united(popup->frameGeometry());
    return savePicture(window->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()),
                       requestedPath);
}

void readWithoutPicture(QWidget *widget, const QString &name)
{
    if (reportPath().isEmpty())
        return;
    showForPicture(widget, name);
    report({widget}, name);
}

bool screenshotInChinese()
{
    return chineseWanted();
}

QString screenshotFolder(int argc, char **argv)
{
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(folder);
    // Qt's file dialog keeps the widths a person left its places and columns
    // at in the user's settings and opens the next one so: pictures taken
    // after any run of a test or another program would differ. Each program
    // starts from a settings folder of its own, and leaves the user's alone.
    static QTemporaryDir qtSettings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, qtSettings.path());
    kvnInitGuiResources();
    if (chineseWanted()) {
        // Installed before the program builds its widgets, so they take the
        // Chinese texts (and Qt's, on standard buttons) when they first
        // translate.
        AppTranslation::apply(new QTranslator(qApp), new QTranslator(qApp), AppTranslation::chinese);
    }
    return folder;
}

}  // namespace kvntest
