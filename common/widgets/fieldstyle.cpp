#include "fieldstyle.h"

#include <QEvent>
#include <QLineEdit>
#include <QPalette>

namespace {

constexpr QPalette::ColorGroup kGroups[] = {QPalette::Active, QPalette::Inactive, QPalette::Disabled};
const QString kKeeperName = QStringLiteral("PlaceholderColourKeeper");

void applyPlaceholderColour(QLineEdit *edit)
{
    const QColor colour = placeholderColour();
    QPalette palette = edit->palette();
    bool changed = false;
    for (QPalette::ColorGroup group : kGroups) {
        if (palette.color(group, QPalette::PlaceholderText) != colour) {
            palette.setColor(group, QPalette::PlaceholderText, colour);
            changed = true;
        }
    }
    if (changed)
        edit->setPalette(palette);
}

// Owned by its field; puts the colour back whenever a style sheet has
// polished the field again.
class PlaceholderColourKeeper : public QObject
{
public:
    explicit PlaceholderColourKeeper(QLineEdit *edit)
        : QObject(edit)
    {
        setObjectName(kKeeperName);
        edit->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Polish:
        case QEvent::PaletteChange:
        case QEvent::StyleChange:
            applyPlaceholderColour(static_cast<QLineEdit *>(watched));
            break;
        default:
            break;
        }
        return false;
    }
};

}  // namespace

QColor placeholderColour()
{
    return QColor(180, 180, 180, 100);
}

void setPlaceholderColour(QLineEdit *edit)
{
    applyPlaceholderColour(edit);
    if (!edit->findChild<QObject *>(kKeeperName, Qt::FindDirectChildrenOnly))
        new PlaceholderColourKeeper(edit);
}
