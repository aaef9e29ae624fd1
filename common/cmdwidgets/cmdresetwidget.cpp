/*
 * Turns the choice in the shared reset form into the command's reset type and back. The
 * constructor builds the form before filling it, since filling needs the combo box.
 */
#include "cmdresetwidget.h"

#include "cmdresetform.h"

#include <QComboBox>

CmdResetWidget::CmdResetWidget(QWidget *parent) : ICmdWidget(parent)
{
    initUi();
    initStatus();
}

void CmdResetWidget::initUi()
{
    setObjectName(QStringLiteral("CmdResetWidget"));
    resetTypeCombo = CmdResetForm::initUi(contentWidget);
}

void CmdResetWidget::initStatus()
{
    CmdResetForm::initStatus(resetTypeCombo);
}

bool CmdResetWidget::setParameters(DownloadCommand &cmd)
{
    // With "Hot reset" chosen this writes "1". Nothing here can be refused.
    cmd.params.insert(DownloadParamKey::type, QString::number(resetTypeCombo->currentData().toInt()));
    return true;
}

void CmdResetWidget::getParameters(const DownloadCommand &cmd)
{
    if (!cmd.params.contains(DownloadParamKey::type))
        return;
    // Text that is no number counts as the default reset.
    const int type = cmd.params.value(DownloadParamKey::type).toInt();
    const int index = resetTypeCombo->findData(type);
    // A number without an item, such as 7, gives index -1 and keeps the current choice.
    if (index >= 0)
        resetTypeCombo->setCurrentIndex(index);
}
