// Feeds clear XML to the setting file reader: each input is scrambled as the
// tools write the file, so the reader's XML handling is reached (deep nesting
// included) rather than its unscrambling alone.
//
// Oracle: whatever the reader parsed into a tree is no deeper than the depth
// count before the tree parser allowed, so the count never misses a level
// the tree parser goes on to build; and it holds no more text (texts,
// attribute values, comments, instructions) than the document it was read
// from, so no reference the reader let through expanded into more than it
// took.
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

struct TreeMeasure {
    int depth = 0;    // the deepest nesting of elements
    qint64 text = 0;  // characters of its texts, attribute values, comments and instructions
};

// Walked without recursion.
TreeMeasure measureTree(const QDomDocument &document)
{
    TreeMeasure measure;
    std::vector<std::pair<QDomNode, int>> pending{{document, 0}};
    while (!pending.empty()) {
        const QDomNode node = pending.back().first;
        const int depth = pending.back().second + (node.isElement() ? 1 : 0);
        pending.pop_back();
        measure.depth = qMax(measure.depth, depth);
        if (node.isCharacterData() || node.isProcessingInstruction())
            measure.text += node.nodeValue().size();
        const QDomNamedNodeMap attributes = node.attributes();
        for (int i = 0; i < attributes.count(); ++i)
            measure.text += attributes.item(i).nodeValue().size();
        for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling())
            pending.emplace_back(child, depth);
    }
    return measure;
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
    if (counted > SettingConfig::kMaxDepth || !document.setContent(text))
        std::abort();
    const TreeMeasure tree = measureTree(document);
    if (tree.depth > counted || tree.text > text.size() || document.doctype().entities().count() > 0)
        std::abort();
    return 0;
}
