#pragma once

// Answers the dialog seam for the list editors' tests: message boxes with
// queued buttons (default "Ok") and recorded, and the editors' own dialogs
// by running the next queued filler on the dialog and pressing the button it
// names ("Ok", "Cancel"; empty: the dialog is closed).

#include "dialogseam.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

#include <deque>
#include <functional>

namespace kvntest {

class DialogFiller
{
public:
    using Fill = std::function<QString(QDialog &)>;

    DialogFiller()
    {
        DialogSeam::setHandler([this](const DialogSeam::Request &request) { return answer(request); });
    }
    ~DialogFiller()
    {
        DialogSeam::setHandler([](const DialogSeam::Request &) { return DialogSeam::Answer(); });
    }
    DialogFiller(const DialogFiller &) = delete;
    DialogFiller &operator=(const DialogFiller &) = delete;

    void fill(Fill f) { fills.push_back(std::move(f)); }
    void button(const QString &text) { buttons.push_back(text); }

    // Texts of the message boxes shown, in order; titles likewise.
    QStringList texts;
    QStringList titles;
    int dialogs = 0;

private:
    DialogSeam::Answer answer(const DialogSeam::Request &request)
    {
        DialogSeam::Answer result;
        if (request.kind == DialogSeam::EKind::Dialog) {
            ++dialogs;
            QString press;
            if (!fills.empty()) {
                Fill f = fills.front();
                fills.pop_front();
                for (QWidget *top : QApplication::topLevelWidgets()) {
                    auto *dialog = qobject_cast<QDialog *>(top);
                    if (dialog != nullptr && dialog->objectName() == request.text)
                        press = f(*dialog);
                }
            }
            result.customIndex = press.isEmpty() ? -1 : int(request.buttonTexts.indexOf(press));
            return result;
        }
        texts << request.text;
        titles << request.title;
        const QString next = buttons.empty() ? QStringLiteral("Ok") : buttons.front();
        if (!buttons.empty())
            buttons.pop_front();
        result.button = DialogSeam::standardButtonNamed(next);
        return result;
    }

    std::deque<Fill> fills;
    std::deque<QString> buttons;
};

template <typename T>
T *child(QWidget *parent, const char *name)
{
    T *found = parent->findChild<T *>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

}  // namespace kvntest
