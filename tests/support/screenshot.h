#pragma once

// Screenshots of widgets for people to look at (scripts/screenshots.sh runs
// the *_screenshots programs under a virtual X server).
//
// The same programs serve the readability sweep (tests/readability): with
// KVN_READABILITY_REPORT naming a file, every picture is read instead of
// written (readabilitysweep.h), one line per text or indicator appended to
// that file: the picture's name, "en" or "zh", then the reading.

#include <QList>
#include <QMessageBox>
#include <QString>

#include <functional>

class QPixmap;

class QWidget;

namespace kvntest {

// Shows the widget at its current size, lets it lay out and paint, and
// writes what it painted to path as PNG. False (with a line on standard error)
// when the widget could not be painted or the file written.
bool saveScreenshot(QWidget *widget, const QString &path);

// Writes a picture the program composed (a window with a tool tip painted
// over it) to path as PNG, named for the language as saveScreenshot names
// its pictures. False (with a line on standard error) when it cannot.
bool savePicture(const QPixmap &picture, const QString &path);

// Like saveScreenshot, for a window with a pop-up open on it (a drop-down
// list): what the screen shows of both, taken from the screen, so it needs
// a real display.
bool saveScreenshotWithPopup(QWidget *window, QWidget *popup, const QString &path);

// A state worth reading that needs no picture of its own (a dialog empty
// beside the filled one pictured): read as a picture named name in a sweep,
// nothing otherwise.
void readWithoutPicture(QWidget *widget, const QString &name);

// Opens a message box or file dialog through open (a call of the dialog
// seam; a test handler installed is set aside meanwhile, so the real dialog
// is built as a person sees it), takes it as saveScreenshot takes a window
// and closes it as Escape would; any further dialog the answer leads to is
// closed unseen. The boxes that come before the one wanted are answered
// with answersFirst, one button each (Yes to "Import?" reaches its file
// dialog). False when no dialog opened or its picture failed.
bool saveDialogScreenshot(const std::function<void()> &open, const QString &path,
                          const QList<QMessageBox::StandardButton> &answersFirst = {});

// The same, read in a sweep only: without a sweep nothing is opened.
bool readDialogWithoutPicture(const std::function<void()> &open, const QString &name);

// A dialog a sweep reads: its kind, as its picture's name gives it, and the
// call of the dialog seam that opens it.
struct DialogToRead {
    const char *kind;
    std::function<void()> open;
};
// Reads each dialog as readDialogWithoutPicture does, named
// "<program>_<kind>_<place>.png"; false when any could not be read.
bool readDialogsWithoutPicture(const QString &program, const QList<DialogToRead> &dialogs, const QString &place);

// The folder a screenshot program writes into: its first argument, else the
// current folder; created when missing. With KVN_SCREENSHOT_LANGUAGE=chinese
// it also installs the Chinese translation, and pictures are named "*_zh.png".
QString screenshotFolder(int argc, char **argv);

// Whether the pictures are taken in Chinese (programs whose windows install
// their own translation choose the language from this).
bool screenshotInChinese();

}  // namespace kvntest
