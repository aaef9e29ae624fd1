#include "scripteddialogs.h"

namespace kvntest {

namespace {

DialogSeam::Answer cancelAll(const DialogSeam::Request &)
{
    return DialogSeam::Answer();
}

}  // namespace

ScriptedDialogs::ScriptedDialogs(QStringList answers)
    : queue(answers.begin(), answers.end())
{
    DialogSeam::setHandler([this](const DialogSeam::Request &request) { return answer(request); });
}

ScriptedDialogs::~ScriptedDialogs()
{
    // Back to what the test main installs: every dialog cancelled.
    DialogSeam::setHandler(cancelAll);
}

QStringList ScriptedDialogs::texts() const
{
    QStringList result;
    for (const auto &request : seen)
        result << request.text;
    return result;
}

QStringList ScriptedDialogs::titles() const
{
    QStringList result;
    for (const auto &request : seen)
        result << request.title;
    return result;
}

DialogSeam::Answer ScriptedDialogs::answer(const DialogSeam::Request &request)
{
    seen << request;
    DialogSeam::Answer result;
    if (queue.empty())
        return result;
    const QString next = queue.front();
    queue.pop_front();
    switch (request.kind) {
    case DialogSeam::EKind::OpenFile:
    case DialogSeam::EKind::SaveFile:
    case DialogSeam::EKind::Directory: {
        const int filterAt = next.indexOf(QLatin1String(";;"));
        const QString path = filterAt < 0 ? next : next.left(filterAt);
        if (filterAt >= 0)
            result.selectedFilter = next.mid(filterAt + 2);
        if (!path.isEmpty())
            result.paths = QStringList{path};
        break;
    }
    case DialogSeam::EKind::OpenFiles:
        if (!next.isEmpty())
            result.paths = next.split(QLatin1Char('|'));
        break;
    case DialogSeam::EKind::Custom:
    case DialogSeam::EKind::Dialog:
        result.customIndex = request.buttonTexts.indexOf(next);
        break;
    default:
        result.button = DialogSeam::standardButtonNamed(next);
        break;
    }
    return result;
}

}  // namespace kvntest
