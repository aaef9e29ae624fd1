#pragma once

// Which importer a file chosen in the import dialog goes to, and the path it
// is given: the name filter the user chose decides, and its suffix is added
// unless the name already ends in it in lower or upper case.

#include <QString>

namespace DevelopViews {

enum class EImportKind { None, Kvnarc, Kvnmfg };

struct ImportChoice {
    EImportKind kind = EImportKind::None;
    QString path;
};

namespace ImportFilter {
QString kvnarc();  // "KVNARC (*.kvnarc)"
QString kvnmfg();  // "KVNMFG (*.kvnmfg)"
// Both, in the order the dialog offers them.
QString all();
}  // namespace ImportFilter

// None for an empty path or a filter that is neither of the two.
ImportChoice importChoice(const QString &path, const QString &selectedFilter);

}  // namespace DevelopViews
