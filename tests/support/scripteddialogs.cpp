/*
 * Plays a prepared script against DialogSeam while an object lives. The constructor installs
 * answer() as the seam's handler; each request is recorded first, then may use up a queued dialog
 * handler and a queued answer text. The lookups filter that record, and the destructor puts a
 * cancelling handler back and fails the test over anything left in either queue.
 */
#include "scripteddialogs.h"

namespace kvntest {

namespace {

DialogSeam::Answer cancelAll(const DialogSeam::Request &)
{
    return DialogSeam::Answer();
}

bool isBox(DialogSeam::EKind kind)
{
    switch (kind) {
    case DialogSeam::EKind::Information:
    case DialogSeam::EKind::Warning:
    case DialogSeam::EKind::Critical:
    case DialogSeam::EKind::Question:
    case DialogSeam::EKind::Custom:
        return true;
    default:
        return false;
    }
}

// One field of every request, or of the message boxes among them.
QStringList fieldOf(const QList<DialogSeam::Request> &requests, QString DialogSeam::Request::*field, bool boxesOnly)
{
    QStringList result;
    for (const auto &request : requests) {
        if (!boxesOnly || isBox(request.kind))
            result << request.*field;
    }
    return result;
}

}  // namespace

ScriptedDialogs::ScriptedDialogs(QStringList answers)
    : queue(answers.begin(), answers.end())
{
    // The lambda holds this, so it must not stay installed past the object's life; the destructor
    // replaces it before anything else.
    DialogSeam::setHandler([this](const DialogSeam::Request &request) { return answer(request); });
}

ScriptedDialogs::~ScriptedDialogs()
{
    // Back to what the test main installs: every dialog cancelled.
    DialogSeam::setHandler(cancelAll);
    if (queue.empty() && handlers.empty())
        return;
    QStringList unused;
    // Quoted, so that an unused empty answer still shows in the message.
    for (const QString &answer : queue)
        unused << '"' + answer + '"';
    if (!handlers.empty())
        unused << QStringLiteral("%1 dialog handler(s)").arg(handlers.size());
    QStringList asked;
    for (const auto &request : seen)
        asked << request.title + ": " + request.text;
    ADD_FAILURE() << "scripted dialog answers left unused: " << unused.join(", ").toStdString()
                  << "\nrequests seen: " << (asked.isEmpty() ? QStringLiteral("none") : asked.join(" | ")).toStdString();
}

QStringList ScriptedDialogs::texts() const
{
    return fieldOf(seen, &DialogSeam::Request::text, false);
}

QStringList ScriptedDialogs::titles() const
{
    return fieldOf(seen, &DialogSeam::Request::title, false);
}

QStringList ScriptedDialogs::boxTexts() const
{
    return fieldOf(seen, &DialogSeam::Request::text, true);
}

QStringList ScriptedDialogs::boxTitles() const
{
    return fieldOf(seen, &DialogSeam::Request::title, true);
}

int ScriptedDialogs::count(DialogSeam::EKind kind) const
{
    int result = 0;
    for (const auto &request : seen)
        result += request.kind == kind ? 1 : 0;
    return result;
}

DialogSeam::Answer ScriptedDialogs::answer(const DialogSeam::Request &request)
{
    seen << request;
    // The handler leaves the queue before it runs, so a dialog opened from inside it would meet
    // the next handler, and would also take its answer ahead of this one.
    if (request.kind == DialogSeam::EKind::Dialog && !handlers.empty() && request.dialog != nullptr) {
        const DialogHandler handler = handlers.front();
        handlers.pop_front();
        handler(*request.dialog);
    }
    DialogSeam::Answer result;
    if (queue.empty())
        return result;
    const QString next = queue.front();
    queue.pop_front();
    switch (request.kind) {
    case DialogSeam::EKind::OpenFile:
    case DialogSeam::EKind::SaveFile:
    case DialogSeam::EKind::Directory: {
        // "a.kvnmfg;;KVNMFG (*.kvnmfg)" has its separator at 8: the first 8 characters are the
        // path, and the filter starts at 10. An empty path leaves paths empty.
        const int filterAt = next.indexOf(QLatin1String(";;"));
        const QString path = filterAt < 0 ? next : next.left(filterAt);
        if (filterAt >= 0)
            result.selectedFilter = next.mid(filterAt + 2);
        if (!path.isEmpty())
            result.paths = QStringList{path};
        break;
    }
    case DialogSeam::EKind::OpenFiles:
        // Splitting an empty text would give one empty path, not an empty list.
        if (!next.isEmpty())
            result.paths = next.split(QLatin1Char('|'));
        break;
    case DialogSeam::EKind::Custom:
    case DialogSeam::EKind::Dialog:
        // The text must match a button exactly; one that matches none gives -1.
        result.customIndex = request.buttonTexts.indexOf(next);
        break;
    default:
        result.button = DialogSeam::standardButtonNamed(next);
        break;
    }
    return result;
}

}  // namespace kvntest
