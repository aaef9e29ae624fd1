#pragma once

#include "dialogseam.h"

#include <QDialog>
#include <QList>
#include <QStringList>

#include <gtest/gtest.h>

#include <deque>
#include <functional>

namespace kvntest {

// Answers the dialogs of DialogSeam in order and records every request, while
// the object lives. An answer is a button text ("Ok", "Yes", "Quit", ...) for a
// box or a dialog of the program's own, or a path ("a|b" for several) for a
// file dialog; when the queue is empty every dialog is cancelled. A file
// answer may end in ";;" and the name filter chosen ("a.kvnmfg;;KVNMFG
// (*.kvnmfg)").
//
// A dialog of the program's own (DialogSeam::exec) is first given to the
// next handler queued with onDialog(), which may fill it in or drive it; then
// the next answer names the button to press (none: the dialog is closed).
//
// The script must be used up: answers or handlers still queued when the
// object ends fail the test, since a dialog the test expected never came.
class ScriptedDialogs
{
public:
    using DialogHandler = std::function<void(QDialog &)>;

    explicit ScriptedDialogs(QStringList answers = {});
    ~ScriptedDialogs();
    ScriptedDialogs(const ScriptedDialogs &) = delete;
    ScriptedDialogs &operator=(const ScriptedDialogs &) = delete;

    void push(const QString &answer) { queue.push_back(answer); }
    void onDialog(DialogHandler handler) { handlers.push_back(std::move(handler)); }
    // A handler for a dialog of class T: another dialog fails the test.
    template <typename T>
    void onDialog(std::function<void(T &)> handler)
    {
        onDialog([handler](QDialog &dialog) {
            T *typed = qobject_cast<T *>(&dialog);
            if (typed == nullptr) {
                ADD_FAILURE() << "dialog " << dialog.objectName().toStdString() << " is not a "
                              << T::staticMetaObject.className();
                return;
            }
            handler(*typed);
        });
    }

    const QList<DialogSeam::Request> &requests() const { return seen; }
    // Forgets the requests seen so far; what is still queued stays.
    void clearRequests() { seen.clear(); }
    // The texts of the requests seen, for compact assertions (a dialog of the
    // program's own gives its object name).
    QStringList texts() const;
    QStringList titles() const;
    // The same for the message boxes only (no file dialogs, no dialogs of the
    // program's own).
    QStringList boxTexts() const;
    QStringList boxTitles() const;
    int count(DialogSeam::EKind kind) const;

private:
    DialogSeam::Answer answer(const DialogSeam::Request &request);

    std::deque<QString> queue;
    std::deque<DialogHandler> handlers;
    QList<DialogSeam::Request> seen;
};

}  // namespace kvntest
