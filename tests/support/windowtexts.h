#pragma once

// Every text a window shows a person, keyed by where it stands, so that two
// windows built the same way (one switched to a language live, one started
// in it) can be compared text by text; and the translators the programs'
// windows leave to the application.

#include <QMap>
#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QAction;
class QWidget;

namespace kvntest {

// Labels, button texts and tool tips, placeholders, tab texts, group and
// dock titles, menu titles and their actions, table and tree headers and
// drop-down items, below root. Logs and typed values are left out: they say
// what happened, not what the window is.
QMap<QString, QString> windowTexts(QWidget *root);

// The texts of a window made by make, as it shows them once its posted
// events are handled. The window is closed again, and the translators it
// left to the application are removed: only the window under test keeps
// the language.
QMap<QString, QString> startedWindowTexts(const std::function<std::unique_ptr<QWidget>()> &make);

// The places where two such maps differ, one line each: "place: a | b"
// (an empty side where a text stands in one map only).
QStringList textDifferences(const QMap<QString, QString> &a, const QMap<QString, QString> &b);

// A live switch of window's language and back, compared with a window made
// by make after the switch (so started in the language switched to).
struct LiveSwitchResult {
    bool languagesDiffer = false;  // the started window's texts are not the first ones
    QStringList afterSwitch;       // differences from the started window
    QStringList afterSwitchBack;   // differences from the first texts
};
LiveSwitchResult liveSwitch(QWidget *window, QAction *switchTo, QAction *switchBack,
                            const std::function<std::unique_ptr<QWidget>()> &make);

// The text a message box gives one of its standard buttons now (Qt's own
// translation of it).
QString standardButtonText(QMessageBox::StandardButton button);

// Removes and deletes the application's translators: a window installs
// translators owned by the application, which outlive it as they would in
// the program.
void removeTranslators();

}  // namespace kvntest
