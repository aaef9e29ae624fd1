#pragma once

// What the production window's Import dialog hands back, made into the file
// to import: the name filter the operator picked decides the kind, and a path
// without that kind's extension gets it appended.

#include <QString>

namespace ProductViews {

enum class EImportFileType {
    None,         // a filter of neither kind: nothing to import
    Archive,      // ".kvnarc", imported on its own thread
    SettingFile,  // ".kvnmfg", read directly
};

struct ImportFile
{
    EImportFileType type = EImportFileType::None;
    QString path;
};

// "KVNARC (*.kvnarc)" and "KVNMFG (*.kvnmfg)", in the order the dialog offers them.
extern const QString import_archive_filter;
extern const QString import_setting_filter;

// The extension counts when it is all lower or all upper case (".kvnarc",
// ".KVNARC"); any other spelling gets the lower-case one appended behind it.
ImportFile importFileFor(const QString &selectedPath, const QString &selectedFilter);

}  // namespace ProductViews
