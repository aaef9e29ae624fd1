/*
 * Sends each modal dialog either to Qt or to a test. The public functions end in standardBox(),
 * fileDialog(), custom() or exec(), which first ask answeredByTest(); if it is true they pack the
 * call into a Request, get an Answer from answerByTest() and translate it into what the real
 * dialog would return. An installed handler goes before the scripted answers. Both are state of
 * the whole process, and the environment variables are read just once, at the first dialog
 * requested without a handler, so they must be set before that.
 */
#include "dialogseam.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileDialog>
#include <QMutex>
#include <QMutexLocker>
#include <QPushButton>
#include <QTextStream>

namespace DialogSeam {

namespace {

// A local static is built on first use, so a handler can be installed whatever the order of static
// initialisation. The reference lets setHandler() assign to it.
Handler &installedHandler()
{
    static Handler handler;
    return handler;
}

// Gives the first field of a log line. Without a default label, compilers that check switches can
// report a kind added to EKind but not here.
QString kindName(EKind kind)
{
    switch (kind) {
    case EKind::Information: return QStringLiteral("information");
    case EKind::Warning: return QStringLiteral("warning");
    case EKind::Critical: return QStringLiteral("critical");
    case EKind::Question: return QStringLiteral("question");
    case EKind::Custom: return QStringLiteral("custom");
    case EKind::OpenFile: return QStringLiteral("openfile");
    case EKind::OpenFiles: return QStringLiteral("openfiles");
    case EKind::SaveFile: return QStringLiteral("savefile");
    case EKind::Directory: return QStringLiteral("directory");
    case EKind::Dialog: return QStringLiteral("dialog");
    }
    return QString();
}

// For these kinds an answer line is read as paths instead of a button's text.
bool isFileKind(EKind kind)
{
    return kind == EKind::OpenFile || kind == EKind::OpenFiles || kind == EKind::SaveFile
           || kind == EKind::Directory;
}

// Answers from the file named by KVN_TEST_DIALOG_ANSWERS, read once and
// consumed in order. Only tests set it.
class ScriptedAnswers
{
public:
    static ScriptedAnswers &instance()
    {
        static ScriptedAnswers answers;
        return answers;
    }

    bool active() const { return enabled; }

    Answer answer(const Request &request)
    {
        // Keeps the log entry and the line taken for it together, so both files stay in the same
        // order. The lock ends with this call, before exec() clicks a button, so a warning opened
        // by that click can fetch the next line without a deadlock.
        QMutexLocker lock(&mutex);
        appendLog(request);
        // Past the last line next stays put and every further request is cancelled.
        const QString line = next < lines.size() ? lines.at(next++) : QString();
        Answer result;
        if (line.isEmpty())
            return result;  // cancelled / closed
        if (isFileKind(request.kind)) {
            // "/tmp/a.txt;;Text (*.txt)" has its separator at 10: the left 10 characters are the
            // path, and the text from 12 on is the filter.
            const int filterAt = line.indexOf(QLatin1String(";;"));
            const QString paths = filterAt < 0 ? line : line.left(filterAt);
            if (filterAt >= 0)
                result.selectedFilter = line.mid(filterAt + 2);
            // Only OpenFiles splits at "|", so "a|b" is two paths there and a single path for the
            // other kinds.
            result.paths = request.kind == EKind::OpenFiles ? paths.split(QLatin1Char('|')) : QStringList{paths};
            return result;
        }
        if (request.kind == EKind::Custom || request.kind == EKind::Dialog) {
            // The text must match exactly, including case. An unknown one gives -1, the same as
            // closing, and of two equal texts the first is taken.
            result.customIndex = request.buttonTexts.indexOf(line);
            return result;
        }
        result.button = standardButtonNamed(line);
        return result;
    }

private:
    ScriptedAnswers()
    {
        const QByteArray answersPath = qgetenv("KVN_TEST_DIALOG_ANSWERS");
        logPath = QString::fromLocal8Bit(qgetenv("KVN_TEST_DIALOG_LOG"));
        // A log path alone is enough to replace the real dialogs: requests are logged and, with no
        // lines to take, cancelled. An answers file that cannot be opened has the same effect, so
        // no dialog waits for a person.
        enabled = !answersPath.isEmpty() || !logPath.isEmpty();
        if (answersPath.isEmpty())
            return;
        QFile file(QString::fromLocal8Bit(answersPath));
        if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            QTextStream in(&file);
            in.setCodec("UTF-8");
            while (!in.atEnd())
                lines << in.readLine();
        }
    }

    // Opens and closes the log for each request, so an entry is written out before its answer
    // takes effect. A log that cannot be opened does not change the answer.
    void appendLog(const Request &request)
    {
        if (logPath.isEmpty())
            return;
        QFile file(logPath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
            return;
        QString text = request.text;
        // Line breaks in the message become a visible \n, so that they do not split the entry.
        text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
        // Declared after file and therefore destroyed first, which flushes the text while the file
        // is still open.
        QTextStream out(&file);
        out.setCodec("UTF-8");
        out << kindName(request.kind) << '\t' << request.title << '\t' << text << '\n';
    }

    bool enabled = false;
    QString logPath;
    QStringList lines;
    int next = 0;
    QMutex mutex;
};

// With a handler installed the right side is not evaluated, so the environment is not read.
bool answeredByTest()
{
    return static_cast<bool>(installedHandler()) || ScriptedAnswers::instance().active();
}

Answer answerByTest(const Request &request)
{
    if (installedHandler())
        return installedHandler()(request);
    return ScriptedAnswers::instance().answer(request);
}

// Shared by the four standard boxes. defaultButton matters only for the real box; it is not part
// of the Request a test sees.
QMessageBox::StandardButton standardBox(EKind kind, QMessageBox::Icon icon, QWidget *parent, const QString &title,
                                        const QString &text, QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton)
{
    if (answeredByTest()) {
        Request request;
        request.kind = kind;
        request.title = title;
        request.text = text;
        request.buttons = buttons;
        const Answer answer = answerByTest(request);
        // A button the box does not offer counts as none. For a Yes|No box, "Ok" is thus passed
        // over and the result is No.
        if (answer.button != QMessageBox::NoButton && (buttons & answer.button))
            return answer.button;
        // Closed without a listed button: what Escape would give.
        if (buttons & QMessageBox::Cancel)
            return QMessageBox::Cancel;
        if (buttons & QMessageBox::No)
            return QMessageBox::No;
        // A box with Ok alone can only end in Ok; other sets without Cancel or No give NoButton.
        return buttons == QMessageBox::Ok ? QMessageBox::Ok : QMessageBox::NoButton;
    }
    QMessageBox box(icon, title, text, buttons, parent);
    box.setObjectName(QStringLiteral("messageBox"));
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

// The first filter of "Name (*.a *.b);;Other (*.c)" whose patterns match
// path's file name, else the first filter.
QString filterMatching(const QString &filter, const QString &path)
{
    // For "Images (*.png);;Text (*.txt *.log)" and "/x/run.log" the name is "run.log", the first
    // candidate's patterns fail and the second is returned.
    const QStringList filters = filter.split(QStringLiteral(";;"), Qt::SkipEmptyParts);
    const QString name = QFileInfo(path).fileName();
    for (const QString &candidate : filters) {
        const int open = candidate.indexOf(QLatin1Char('('));
        const int close = candidate.lastIndexOf(QLatin1Char(')'));
        // A filter without parentheses is taken as a bare list of patterns.
        const QString patterns = open >= 0 && close > open ? candidate.mid(open + 1, close - open - 1) : candidate;
        if (QDir::match(patterns.split(QLatin1Char(' '), Qt::SkipEmptyParts), name))
            return candidate;
    }
    // value(0) gives an empty string when there are no filters at all.
    return filters.value(0);
}

// Brings all file dialogs to one form of result, a list that is empty on cancel, for real and test
// answers alike. The single-path callers take value(0), which turns the empty list back into an
// empty string.
QStringList fileDialog(EKind kind, QWidget *parent, const QString &caption, const QString &dir,
                       const QString &filter, QString *selectedFilter = nullptr)
{
    if (answeredByTest()) {
        Request request;
        request.kind = kind;
        request.title = caption;
        request.directory = dir;
        request.filter = filter;
        const Answer answer = answerByTest(request);
        // After a cancelled answer the caller's filter is emptied, not left at its old value.
        if (selectedFilter != nullptr) {
            // A filter the test names wins; else the one the path matches.
            *selectedFilter = !answer.selectedFilter.isEmpty() ? answer.selectedFilter
                              : answer.paths.isEmpty()         ? QString()
                                                               : filterMatching(filter, answer.paths.first());
        }
        return answer.paths;
    }
    switch (kind) {
    case EKind::OpenFile: {
        const QString path = QFileDialog::getOpenFileName(parent, caption, dir, filter, selectedFilter);
        // Wrapping the empty string of a cancelled dialog would give a list of one entry and look
        // like a choice.
        return path.isEmpty() ? QStringList() : QStringList{path};
    }
    case EKind::OpenFiles:
        return QFileDialog::getOpenFileNames(parent, caption, dir, filter);
    case EKind::SaveFile: {
        const QString path = QFileDialog::getSaveFileName(parent, caption, dir, filter, selectedFilter);
        return path.isEmpty() ? QStringList() : QStringList{path};
    }
    case EKind::Directory: {
        const QString path = QFileDialog::getExistingDirectory(parent, caption, dir);
        return path.isEmpty() ? QStringList() : QStringList{path};
    }
    default:
        return {};
    }
}

}  // namespace

// Compares with the fixed English names below, not with the translated text on a button, so
// scripts work in any language. "OK" and "ok" both find Ok.
QMessageBox::StandardButton standardButtonNamed(const QString &name)
{
    static const QList<QPair<QString, QMessageBox::StandardButton>> names = {
        {"Ok", QMessageBox::Ok},       {"Cancel", QMessageBox::Cancel}, {"Yes", QMessageBox::Yes},
        {"No", QMessageBox::No},       {"Close", QMessageBox::Close},   {"Save", QMessageBox::Save},
        {"Discard", QMessageBox::Discard}, {"Abort", QMessageBox::Abort}, {"Retry", QMessageBox::Retry},
        {"Ignore", QMessageBox::Ignore}, {"Apply", QMessageBox::Apply},
    };
    for (const auto &entry : names) {
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0)
            return entry.second;
    }
    return QMessageBox::NoButton;
}

// Takes effect from the next dialog on. No lock guards the handler, so install it while no other
// thread is opening a dialog.
void setHandler(Handler handler)
{
    installedHandler() = std::move(handler);
}

// Tells about a handler only; it is false when the scripted answers are in use.
bool hasHandler()
{
    return static_cast<bool>(installedHandler());
}

// Returns a copy, which a test can keep and give back to setHandler() to restore the earlier
// state.
Handler handler()
{
    return installedHandler();
}

// This function and the next three differ only in the icon shown and the kind reported to a test.
QMessageBox::StandardButton information(QWidget *parent, const QString &title, const QString &text,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton)
{
    return standardBox(EKind::Information, QMessageBox::Information, parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton warning(QWidget *parent, const QString &title, const QString &text,
                                    QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    return standardBox(EKind::Warning, QMessageBox::Warning, parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton critical(QWidget *parent, const QString &title, const QString &text,
                                     QMessageBox::StandardButtons buttons,
                                     QMessageBox::StandardButton defaultButton)
{
    return standardBox(EKind::Critical, QMessageBox::Critical, parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton question(QWidget *parent, const QString &title, const QString &text,
                                     QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    return standardBox(EKind::Question, QMessageBox::Question, parent, title, text, buttons, defaultButton);
}

int custom(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text,
           const QStringList &buttonTexts)
{
    if (answeredByTest()) {
        Request request;
        request.kind = EKind::Custom;
        request.title = title;
        request.text = text;
        request.buttonTexts = buttonTexts;
        const int index = answerByTest(request).customIndex;
        // A handler may return any number, so an index outside buttonTexts is treated as closed.
        return index >= 0 && index < buttonTexts.size() ? index : -1;
    }
    QMessageBox box(icon, title, text, QMessageBox::NoButton, parent);
    box.setObjectName(QStringLiteral("messageBox"));
    QList<QAbstractButton *> buttons;
    for (const QString &buttonText : buttonTexts)
        buttons << box.addButton(buttonText, QMessageBox::AcceptRole);
    // Escape and the close button answer -1: with a single button the box
    // would otherwise take that button as its escape button.
    QAbstractButton *closed = box.addButton(QMessageBox::Cancel);
    closed->hide();
    box.setEscapeButton(closed);
    box.exec();
    // Buttons were appended in the order of buttonTexts, so the position is the index to return.
    // The hidden Cancel button is not in the list and gives -1.
    return buttons.indexOf(box.clickedButton());
}

int exec(QDialog *dialog)
{
    // A null dialog counts as rejected, and no test is asked about it.
    if (dialog == nullptr)
        return QDialog::Rejected;
    if (!answeredByTest())
        return dialog->exec();

    // The search covers nested widgets too. Buttons without text are kept, so that an index into
    // buttonTexts also fits this list: BuildZipPackDlg gives three empty texts for its tool
    // buttons, then "OK" and "Cancel", and the answer "OK" is index 3.
    const QList<QAbstractButton *> buttons = dialog->findChildren<QAbstractButton *>();
    Request request;
    request.kind = EKind::Dialog;
    request.title = dialog->windowTitle();
    request.text = dialog->objectName();
    request.dialog = dialog;
    for (const QAbstractButton *button : buttons)
        request.buttonTexts << button->text();
    const int index = answerByTest(request).customIndex;
    // Clears the result of an earlier run. If the clicked button is disabled, or its slot shows a
    // warning and keeps the dialog open, Rejected stands.
    dialog->setResult(QDialog::Rejected);
    if (index >= 0 && index < buttons.size())
        buttons.at(index)->click();
    else
        dialog->reject();
    return dialog->result();
}

QString getOpenFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter,
                        QString *selectedFilter)
{
    return fileDialog(EKind::OpenFile, parent, caption, dir, filter, selectedFilter).value(0);
}

QStringList getOpenFileNames(QWidget *parent, const QString &caption, const QString &dir, const QString &filter)
{
    return fileDialog(EKind::OpenFiles, parent, caption, dir, filter);
}

QString getSaveFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter,
                        QString *selectedFilter)
{
    return fileDialog(EKind::SaveFile, parent, caption, dir, filter, selectedFilter).value(0);
}

// A folder dialog has no name filter, so the Request carries an empty one.
QString getExistingDirectory(QWidget *parent, const QString &caption, const QString &dir)
{
    return fileDialog(EKind::Directory, parent, caption, dir, QString()).value(0);
}

}  // namespace DialogSeam
