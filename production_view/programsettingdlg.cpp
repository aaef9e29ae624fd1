#include "programsettingdlg.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

ProgramSettingDlg::ProgramSettingDlg(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ProgramSettingDlg"));
    setWindowTitle(tr("Settings"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto *layout = new QVBoxLayout(this);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->setObjectName(QStringLiteral("ButtonBox"));
    buttons->setAccessibleName(tr("Close"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}
