/*
 * Arranges an OK and Cancel pair in a row and sets their texts.
 */
#include "dialogbuttons.h"

#include <QAbstractButton>

namespace DialogButtons {

QHBoxLayout *layOut(QAbstractButton *ok, QAbstractButton *cancel, const Shape &shape)
{
    // Has no parent until the caller adds it to a layout, which then owns it.
    auto *row = new QHBoxLayout;
    // 0 is a real spacing; only a negative value leaves the layout's own default.
    if (shape.rowSpacing >= 0)
        row->setSpacing(shape.rowSpacing);
    row->addStretch();
    row->addWidget(shape.isOkFirst ? ok : cancel);
    if (shape.buttonGap > 0)
        row->addSpacing(shape.buttonGap);
    row->addWidget(shape.isOkFirst ? cancel : ok);
    if (shape.isCentred)
        row->addStretch();
    return row;
}

void setTexts(QAbstractButton *ok, const QString &okText, QAbstractButton *cancel, const QString &cancelText)
{
    ok->setText(okText);
    ok->setAccessibleName(okText);
    cancel->setText(cancelText);
    cancel->setAccessibleName(cancelText);
}

}  // namespace DialogButtons
