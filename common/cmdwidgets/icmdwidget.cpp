/*
 * Gives each parameter panel its content widget and shows the error box behind a refusal.
 */
#include "icmdwidget.h"

#include "cmdpanelui.h"
#include "dialogseam.h"

ICmdWidget::ICmdWidget(QWidget *parent) : QWidget(parent)
{
    contentWidget = CmdPanelUi::contentWidget(this);
}

bool ICmdWidget::refuse(const QString &message)
{
    DialogSeam::warning(this, tr("Error"), message, QMessageBox::Ok);
    return false;
}
