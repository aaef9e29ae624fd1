#pragma once

// Helpers for the list editors' tests: their dialogs are answered through
// ScriptedDialogs.

#include "scripteddialogs.h"

#include <QDialog>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <utility>

namespace kvntest {

// The next dialog of an editor is filled in by fill and confirmed with "Ok".
inline void fillAndConfirm(ScriptedDialogs &dialogs, ScriptedDialogs::DialogHandler fill)
{
    dialogs.onDialog(std::move(fill));
    dialogs.push(QStringLiteral("Ok"));
}

template <typename T>
T *child(QWidget *parent, const char *name)
{
    T *found = parent->findChild<T *>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

}  // namespace kvntest
