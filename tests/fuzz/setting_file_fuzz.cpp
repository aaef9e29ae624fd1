// Feeds clear XML to the setting file reader: each input is scrambled as the
// tools write the file, so the reader's XML handling is reached (deep nesting
// included) rather than its unscrambling alone.
//
// Oracle: whatever the reader parsed into a tree is no deeper than the depth
// count before the tree parser allowed, so the count never misses a level
// the tree parser goes on to build.
#include "fuzz_support.h"
#include "scramblekeys.h"
#include "settingconfig.h"
#include "utils.h"
#include "xmltreeshape.h"

#include <QDomDocument>
#include <QFileInfo>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// The deepest nesting of elements in the tree, walked without recursion.
int treeDepth(const QDomDocument &document)
{
    int deepest = 0;
    std::vector<std::pair<QDomNode, int>> pending{{document, 0}};
    while (!pending.empty()) {
        const QDomNode node = pending.back().first;
        const int depth = pending.back().second + (node.isElement() ? 1 : 0);
        pending.pop_back();
        deepest = qMax(deepest, depth);
        for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling())
            pending.emplace_back(child, depth);
    }
    return deepest;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzsupport::quietLogs();
    static const QString path = fuzzsupport::scratchPath(SettingConfig::xml_name);
    const QString clear = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    const QString key = QString::fromLatin1(ScrambleKeys::kSettingFile);
    const QString scrambled = Utils::Encrypt(clear, key);
    if (!fuzzsupport::writeScratch(path, scrambled.toLatin1()))
        return 0;
    SettingConfig settings(QFileInfo(path).absolutePath());
    if (!settings.reload(path))
        return 0;
    // The reader built a tree of this text and survived: build it again here
    // (from the text as the reader unscrambles it) and hold its depth
    // against the count.
    const QString text = Utils::Uncrypt(scrambled, key);
    const int counted = XmlTreeShape::measure(text, SettingConfig::kShapeLimits).depth;
    QDomDocument document;
    if (counted > SettingConfig::kMaxDepth || !document.setContent(text) || treeDepth(document) > counted)
        std::abort();
    return 0;
}
