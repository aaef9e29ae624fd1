#include "exportconfigdlg.h"

#include "dialogseam.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

ExportConfigDlg::ExportConfigDlg(QWidget *parent) : QDialog(parent)
{
    initUi();
    connectSignals();
    retranslateUi();
    loadQss();
    unlockedButton->click();
}

QString ExportConfigDlg::archivePathFor(const QString &chosen)
{
    const QString suffix = QStringLiteral(".kvnarc");
    return chosen.endsWith(suffix, Qt::CaseSensitive) ? chosen : chosen + suffix;
}

void ExportConfigDlg::initUi()
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    resize(500, 240);

    layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(0);

    unlockedButton = new QRadioButton(this);
    unlockedButton->setObjectName(QStringLiteral("UnlockedButton"));
    unlockedLabel = new QLabel(this);
    unlockedLabel->setObjectName(QStringLiteral("DescLabel"));
    unlockedLabel->setWordWrap(true);
    lockedButton = new QRadioButton(this);
    lockedButton->setObjectName(QStringLiteral("LockedButton"));
    lockedLabel = new QLabel(this);
    lockedLabel->setObjectName(QStringLiteral("DescLabel"));
    lockedLabel->setWordWrap(true);

    cancelButton = new QToolButton(this);
    cancelButton->setObjectName(QStringLiteral("CancelButton"));
    okButton = new QToolButton(this);
    okButton->setObjectName(QStringLiteral("OkButton"));

    layout->addWidget(unlockedButton);
    layout->addSpacing(10);
    layout->addWidget(unlockedLabel);
    layout->addSpacing(20);
    layout->addWidget(lockedButton);
    layout->addSpacing(10);
    layout->addWidget(lockedLabel);
    layout->addSpacing(20);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(0);
    buttons->addStretch();
    buttons->addWidget(cancelButton);
    buttons->addSpacing(20);
    buttons->addWidget(okButton);
    layout->addLayout(buttons);
}

void ExportConfigDlg::connectSignals()
{
    connect(cancelButton, &QToolButton::clicked, this, &ExportConfigDlg::slotCancelBtnClicked);
    connect(okButton, &QToolButton::clicked, this, &ExportConfigDlg::slotOkBtnClicked);
}

void ExportConfigDlg::retranslateUi()
{
    setWindowTitle(tr("Export Dialog"));
    unlockedButton->setText(tr("Export Unlocked Configuration"));
    unlockedButton->setAccessibleName(unlockedButton->text());
    unlockedLabel->setText(tr("The unlocked configuration can be imported in develop mode and production mode."));
    lockedButton->setText(tr("Export Locked Configuration"));
    lockedButton->setAccessibleName(lockedButton->text());
    lockedLabel->setText(tr("The locked configuration can only be imported in production mode."));
    cancelButton->setText(tr("Cancel"));
    cancelButton->setAccessibleName(cancelButton->text());
    okButton->setText(tr("OK"));
    okButton->setAccessibleName(okButton->text());
}

void ExportConfigDlg::loadQss()
{
    QFile qss(QStringLiteral(":/qss/exportdlg.qss"));
    if (qss.open(QIODevice::ReadOnly))
        setStyleSheet(QString::fromLatin1(qss.readAll()));
}

void ExportConfigDlg::slotOkBtnClicked()
{
    const QString chosen =
        DialogSeam::getSaveFileName(this, tr("Export Lock Configuration"), QString(), tr("KVNARC (*.kvnarc)"));
    if (chosen.isEmpty())
        return;
    emit signalExportConfig(archivePathFor(chosen), lockedButton->isChecked());
    accept();
}

void ExportConfigDlg::slotCancelBtnClicked()
{
    reject();
}
