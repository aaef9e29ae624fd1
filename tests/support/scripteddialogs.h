#pragma once

#include "dialogseam.h"

#include <QList>
#include <QStringList>

#include <deque>

namespace kvntest {

// Answers the dialogs of DialogSeam in order and records every request, while
// the object lives. An answer is a button text ("Ok", "Yes", "Quit", ...) for a
// box, or a path ("a|b" for several) for a file dialog; when the queue is empty
// every dialog is cancelled. A file answer may end in ";;" and the name filter
// chosen ("a.kvnmfg;;KVNMFG (*.kvnmfg)").
class ScriptedDialogs
{
public:
    explicit ScriptedDialogs(QStringList answers = {});
    ~ScriptedDialogs();
    ScriptedDialogs(const ScriptedDialogs &) = delete;
    ScriptedDialogs &operator=(const ScriptedDialogs &) = delete;

    void push(const QString &answer) { queue.push_back(answer); }

    const QList<DialogSeam::Request> &requests() const { return seen; }
    // The texts of the requests seen, for compact assertions.
    QStringList texts() const;
    QStringList titles() const;

private:
    DialogSeam::Answer answer(const DialogSeam::Request &request);

    std::deque<QString> queue;
    QList<DialogSeam::Request> seen;
};

}  // namespace kvntest
