/*
 * Acts as the Qt event filter of the combo boxes given to watch(), stopping wheel events and
 * letting the others through.
 */
#include "combowheelfilter.h"

#include <QComboBox>
#include <QEvent>

ComboWheelFilter::ComboWheelFilter(QObject *parent) : QObject(parent) {}

void ComboWheelFilter::watch(QComboBox *combo)
{
    combo->installEventFilter(this);
}

bool ComboWheelFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel && qobject_cast<QComboBox *>(watched))
        return true;
    return QObject::eventFilter(watched, event);
}
