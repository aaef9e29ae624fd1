/*
 * Turns the picked name filter into a file kind by comparing it with the two filter strings below,
 * so the dialog must offer exactly these strings, untranslated.
 */
#include "importfile.h"

namespace ProductViews {

const QString import_archive_filter = QStringLiteral("KVNARC (*.kvnarc)");
const QString import_setting_filter = QStringLiteral("KVNMFG (*.kvnmfg)");

namespace {

QString withExtension(const QString &path, const QString &lowerExtension)
{
    if (path.endsWith(lowerExtension) || path.endsWith(lowerExtension.toUpper()))
        return path;
    return path + lowerExtension;
}

}  // namespace

ImportFile importFileFor(const QString &selectedPath, const QString &selectedFilter)
{
    ImportFile file;
    // An empty path, as a cancelled dialog gives, stays at None; otherwise it would become a bare
    // ".kvnarc".
    if (selectedPath.isEmpty())
        return file;
    if (selectedFilter == import_archive_filter) {
        file.type = EImportFileType::Archive;
        file.path = withExtension(selectedPath, QStringLiteral(".kvnarc"));
    } else if (selectedFilter == import_setting_filter) {
        file.type = EImportFileType::SettingFile;
        file.path = withExtension(selectedPath, QStringLiteral(".kvnmfg"));
    }
    return file;
}

}  // namespace ProductViews
