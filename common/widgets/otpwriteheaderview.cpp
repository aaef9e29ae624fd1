/*
 * Extends a standard header view with a check box child and a wider first section. The header owns
 * the box, and callers reach it through checkBox(); painting is left to the base class.
 */
#include "otpwriteheaderview.h"

#include <QCheckBox>

OTPWriteHeaderView::OTPWriteHeaderView(Qt::Orientation orientation, QWidget *parent)
    : QHeaderView(orientation, parent)
{
    setObjectName(QStringLiteral("OTPWriteHeaderView"));
    setAccessibleName(QStringLiteral("OTP write header"));
    addressCheckBox = new QCheckBox(tr("Address"), this);
    addressCheckBox->setObjectName(QStringLiteral("AddressCheckBox"));
    addressCheckBox->setAccessibleName(tr("Address"));
}

void OTPWriteHeaderView::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    QHeaderView::paintSection(painter, rect, logicalIndex);
}

QSize OTPWriteHeaderView::sectionSizeFromContents(int logicalIndex) const
{
    // Only logical index 0 is widened, wherever that section is shown: a base width of 60 becomes
    // 100, while the height is unchanged.
    QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
    if (logicalIndex == 0)
        size.setWidth(size.width() + 40);
    return size;
}
