#pragma once

// Every modal message box and file dialog of the graphical programs goes
// through here, so that tests can answer them without a person at the screen.
//
// In-process tests install a handler with DialogSeam::setHandler(). Process
// tests set KVN_TEST_DIALOG_ANSWERS to a file of answers, one a line, taken in
// order (a button's text such as "Ok", "Yes", "Quit", or a path for a file
// dialog, optionally followed by ";;" and the name filter chosen; an empty
// line or a missing one cancels), and KVN_TEST_DIALOG_LOG to a
// file where every request is appended as "kind<TAB>title<TAB>text". Without
// either, the real dialogs are shown. Dialogs of the programs' own (a QDialog
// run modally) go through DialogSeam::exec: a test answers them with the text
// of the button to press.

#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <functional>

class QDialog;
class QWidget;

namespace DialogSeam {

enum class EKind {
    Information,
    Warning,
    Critical,
    Question,
    Custom,      // a box with buttons of its own (buttonTexts)
    OpenFile,
    OpenFiles,
    SaveFile,
    Directory,
    Dialog,      // a dialog of the program's own (exec); its buttons in buttonTexts
};

struct Request
{
    EKind kind = EKind::Information;
    QString title;
    QString text;
    QStringList buttonTexts;  // Custom, Dialog: the buttons' texts in order
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QString directory;        // file dialogs: start folder or file
    QString filter;           // file dialogs: name filter
    QDialog *dialog = nullptr;  // Dialog: the dialog being run, for a test to fill in
};

struct Answer
{
    // Boxes: the chosen standard button (Custom: unused).
    QMessageBox::StandardButton button = QMessageBox::NoButton;
    // Custom boxes and dialogs: index into Request::buttonTexts, -1 for none
    // (closed).
    int customIndex = -1;
    // File dialogs: the chosen paths; empty means cancelled.
    QStringList paths;
    // File dialogs: the name filter chosen; empty means the first one offered.
    QString selectedFilter;
};

using Handler = std::function<Answer(const Request &)>;

// The standard button a test answer names ("Ok", "Yes", "No", "Cancel", ...,
// any case); NoButton for any other text.
QMessageBox::StandardButton standardButtonNamed(const QString &name);

// Replaces the real dialogs with handler (an empty handler restores them).
void setHandler(Handler handler);
bool hasHandler();
// The handler installed (empty when the real dialogs are shown).
Handler handler();

QMessageBox::StandardButton information(QWidget *parent, const QString &title, const QString &text,
                                        QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
QMessageBox::StandardButton warning(QWidget *parent, const QString &title, const QString &text,
                                    QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
QMessageBox::StandardButton critical(QWidget *parent, const QString &title, const QString &text,
                                     QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                     QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
QMessageBox::StandardButton question(QWidget *parent, const QString &title, const QString &text,
                                     QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

// A box with buttons of its own texts; returns the index of the button
// pressed, or -1 when the box was closed without one.
int custom(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text,
           const QStringList &buttonTexts);

// Runs dialog modally and returns its result. Answered by a test, the dialog
// is built but not shown: the chosen button is clicked (the dialog's own slots
// decide the result), and no choice rejects it, as the title bar's close
// button or Escape would. Request::text is the dialog's object name.
int exec(QDialog *dialog);

// selectedFilter, when given, receives the name filter the person chose
// (answered by a test: the filter the answer names after ";;", else the first
// filter whose patterns match the chosen path, else the first one).
QString getOpenFileName(QWidget *parent, const QString &caption, const QString &dir = QString(),
                        const QString &filter = QString(), QString *selectedFilter = nullptr);
QStringList getOpenFileNames(QWidget *parent, const QString &caption, const QString &dir = QString(),
                             const QString &filter = QString());
QString getSaveFileName(QWidget *parent, const QString &caption, const QString &dir = QString(),
                        const QString &filter = QString(), QString *selectedFilter = nullptr);
QString getExistingDirectory(QWidget *parent, const QString &caption, const QString &dir = QString());

}  // namespace DialogSeam
