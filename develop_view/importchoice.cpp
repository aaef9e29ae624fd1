/*
 * Turns the filter text and path returned by a file dialog into an importer kind and a completed
 * file name. The filter texts serve both as the dialog's offer and as the keys compared
 * afterwards, so both sides take them from these functions.
 */
#include "importchoice.h"

namespace DevelopViews {

namespace ImportFilter {

QString kvnarc()
{
    return QStringLiteral("KVNARC (*.kvnarc)");
}

QString kvnmfg()
{
    return QStringLiteral("KVNMFG (*.kvnmfg)");
}

QString all()
{
    return kvnarc() + QStringLiteral(";;") + kvnmfg();
}

}  // namespace ImportFilter

namespace {

// For ".kvnarc", "a.KVNARC" is kept as it is, while "a.bin" becomes "a.bin.kvnarc".
QString withSuffix(const QString &path, const QString &suffix)
{
    if (path.endsWith(suffix) || path.endsWith(suffix.toUpper()))
        return path;
    return path + suffix;
}

}  // namespace

ImportChoice importChoice(const QString &path, const QString &selectedFilter)
{
    ImportChoice choice;
    if (path.isEmpty())
        return choice;
    if (selectedFilter == ImportFilter::kvnarc()) {
        choice.kind = EImportKind::Kvnarc;
        choice.path = withSuffix(path, QStringLiteral(".kvnarc"));
    } else if (selectedFilter == ImportFilter::kvnmfg()) {
        choice.kind = EImportKind::Kvnmfg;
        choice.path = withSuffix(path, QStringLiteral(".kvnmfg"));
    }
    return choice;
}

}  // namespace DevelopViews
