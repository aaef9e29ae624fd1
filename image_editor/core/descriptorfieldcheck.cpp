/*
 * Tests field texts against fixed patterns before they go into a descriptor. The address and
 * version checks answer yes or no, while the flash word check answers with a translated message,
 * an empty one meaning accepted.
 */
#include "descriptorfieldcheck.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace ImageEditor {

namespace DescriptorFieldCheck {

bool isAddressText(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^(0|0x[0-9a-fA-F]+)$"));
    return pattern.match(text).hasMatch();
}

bool isVersionText(const QString &text, uint maximum)
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9]+$"));
    if (!pattern.match(text).hasMatch())
        return false;
    bool ok = false;
    // Digits that pass 64 bits clear ok, so an overlong text is refused instead of wrapping into
    // the allowed range.
    const qulonglong value = text.toULongLong(&ok, 10);
    return ok && value <= maximum;
}

QString checkFlashWords(const QString &text, int maxWords, QStringList *words)
{
    static const QRegularExpression pattern(QStringLiteral("^(0|0x[0-9a-fA-F]{1,8})$"));
    // Empty parts are kept, so "0x1,,0x2" gives three parts and word 1 is reported as empty; an
    // empty text gives one empty part and is refused as word 0.
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() > maxWords) {
        return QCoreApplication::translate("ImageEditor::DescriptorFieldCheck",
                                           "Flash Word: at most %1 words can be written, %2 were given.")
            .arg(maxWords)
            .arg(parts.size());
    }
    for (int i = 0; i < parts.size(); ++i) {
        const QString part = parts.at(i).trimmed();
        if (part.isEmpty()) {
            return QCoreApplication::translate("ImageEditor::DescriptorFieldCheck",
                                               "Flash Word: word %1 is empty.")
                .arg(i);
        }
        if (!pattern.match(part).hasMatch()) {
            return QCoreApplication::translate("ImageEditor::DescriptorFieldCheck",
                                               "Flash Word: word %1 \"%2\" is not a hexadecimal word such as 0x7.")
                .arg(i)
                .arg(part);
        }
    }
    // Reached only when every part has passed, so a refusal leaves the caller's list as it was;
    // null asks for the check alone.
    if (words != nullptr) {
        words->clear();
        for (const QString &part : parts)
            words->append(part.trimmed());
    }
    return QString();
}

}  // namespace DescriptorFieldCheck

}  // namespace ImageEditor
