#include "fieldstyle.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

constexpr QPalette::ColorGroup kGroups[] = {QPalette::Active, QPalette::Inactive, QPalette::Disabled};
const QString kKeeperName = QStringLiteral("PlaceholderColourKeeper");
// A field's own placeholder colour, where it has one.
const char kOwnColourProperty[] = "kvnPlaceholderColour";

// The fields that show a placeholder: line edits and the multi-line text
// fields.
bool isTextField(const QObject *object)
{
    return qobject_cast<const QLineEdit *>(object) || qobject_cast<const QPlainTextEdit *>(object)
           || qobject_cast<const QTextEdit *>(object);
}

void applyPlaceholderColour(QWidget *field)
{
    QPalette palette = field->palette();
    bool changed = false;
    const QColor own = field->property(kOwnColourProperty).value<QColor>();
    for (QPalette::ColorGroup group : kGroups) {
        const QColor colour = own.isValid() ? own : placeholderColour(palette.color(group, QPalette::Base));
        if (palette.color(group, QPalette::PlaceholderText) != colour) {
            palette.setColor(group, QPalette::PlaceholderText, colour);
            changed = true;
        }
    }
    if (changed)
        field->setPalette(palette);
}

bool isRepolish(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::Polish:
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
        return true;
    default:
        return false;
    }
}

// Puts the colour back whenever a style sheet has polished a field again:
// of one field (a child of it), or of every field (a child of the
// application).
class PlaceholderColourKeeper : public QObject
{
public:
    explicit PlaceholderColourKeeper(QObject *watched)
        : QObject(watched)
    {
        setObjectName(kKeeperName);
        watched->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (isRepolish(event)) {
            if (isTextField(watched))
                applyPlaceholderColour(static_cast<QWidget *>(watched));
        }
        return false;
    }
};

void keep(QObject *watched)
{
    if (!watched->findChild<QObject *>(kKeeperName, Qt::FindDirectChildrenOnly))
        new PlaceholderColourKeeper(watched);
}

}  // namespace

QColor placeholderColour(const QColor &base)
{
    return base.lightness() < 128 ? QColor(150, 150, 150) : QColor(112, 112, 112);
}

void setPlaceholderColour(QLineEdit *edit)
{
    applyPlaceholderColour(edit);
    keep(edit);
}

void setPlaceholderColour(QLineEdit *edit, const QColor &colour)
{
    edit->setProperty(kOwnColourProperty, colour);
    setPlaceholderColour(edit);
}

void keepPlaceholderColours()
{
    for (QWidget *widget : QApplication::allWidgets()) {
        if (isTextField(widget))
            applyPlaceholderColour(widget);
    }
    keep(qApp);
}
