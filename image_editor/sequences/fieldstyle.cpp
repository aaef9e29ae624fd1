/*
 * Recolours only the placeholder text of a line edit, in all three colour groups; the rest of its
 * palette stays unchanged.
 */
#include "fieldstyle.h"

#include <QLineEdit>
#include <QPalette>

namespace ImageEditor {

void setPlaceholderColour(QLineEdit *edit)
{
    QPalette palette = edit->palette();
    const QColor colour(180, 180, 180, 100);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::PlaceholderText, colour);
    edit->setPalette(palette);
}

}  // namespace ImageEditor
