#pragma once

// Every text a window shows a person, keyed by where it stands, so that two
// windows built the same way (one switched to a language live, one started
// in it) can be compared text by text.

#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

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

}  // namespace kvntest
