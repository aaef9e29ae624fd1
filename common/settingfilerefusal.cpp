/*
 * Renders a refusal's kind, figures and detail as one sentence on each call, so the same stored
 * value reads correctly after a change of language.
 */
#include "settingfilerefusal.h"

QString SettingFileRefusal::text() const
{
    switch (kind) {
    case EKind::TooLarge:
        // Each arg() fills the lowest marker left, so the order matters: figure 5000 and bound
        // 4096 give "5000 bytes, at most 4096 bytes".
        return tr("it is too large: %1 bytes, at most %2 bytes").arg(figure).arg(bound);
    case EKind::NotRegular:
        return tr("it is not a regular file");
    case EKind::Unreadable:
        return tr("it cannot be read");
    case EKind::EntityDeclared:
        return tr("its document type declares an entity");
    case EKind::TooDeep:
        return tr("its elements are nested deeper than %1 levels").arg(bound);
    case EKind::TooManyDeclarations:
        return tr("its document type holds more than %1 declarations").arg(bound);
    case EKind::TooManyAttributes:
        return tr("an element holds more than %1 attributes").arg(bound);
    case EKind::NotXml:
        return tr("it is no setting file this tool wrote: %1 (line %2, column %3)").arg(detail).arg(figure).arg(bound);
    case EKind::StageOverfull:
        return tr("stage %1 holds more than %2 commands").arg(detail).arg(bound);
    }
    // Reached only if kind holds a value outside the enumerators. Without a default case,
    // compilers can warn about an enumerator left out.
    return QString();
}
