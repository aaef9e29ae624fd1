#include "cmdresetwidget.h"

#include "cmdpanelui.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QVBoxLayout>

CmdResetWidget::CmdResetWidget(QWidget *parent) : ICmdWidget(parent)
{
    initUi();
    initStatus();
}

void CmdResetWidget::initUi()
{
    setObjectName(QStringLiteral("CmdResetWidget"));
    auto *layout = new QVBoxLayout(contentWidget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    const QString typeText = tr("Reset Type: ");
    resetTypeCombo = new QComboBox(contentWidget);
    resetTypeCombo->setObjectName(QStringLiteral("ResetTypeComboBox"));
    resetTypeCombo->setAccessibleName(CmdPanelUi::accessibleNameOf(typeText));
    resetTypeCombo->setView(new QListView(resetTypeCombo));
    row->addWidget(CmdPanelUi::label(contentWidget, typeText));
    row->addWidget(resetTypeCombo, 1);
    layout->addLayout(row);
    layout->addStretch();
}

void CmdResetWidget::initStatus()
{
    // The reset kinds keep their names in every language.
    resetTypeCombo->addItem(QStringLiteral("Default reset"), 0);
    resetTypeCombo->addItem(QStringLiteral("Hot reset"), 1);
    resetTypeCombo->addItem(QStringLiteral("Cold reset"), 2);
}

bool CmdResetWidget::setParameters(DownloadCommand &cmd)
{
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
    if (index >= 0)
        resetTypeCombo->setCurrentIndex(index);
}
