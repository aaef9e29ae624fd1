#include "recordadddlg.h"

#include "stylesheet.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace ImageEditor {

RecordAddDlg::RecordAddDlg(QWidget *parent) : QDialog(parent)
{
    mainLayout = new QVBoxLayout(this);
    mainLayout->setContentsMargins(20, 20, 20, 20);
    mainLayout->setSpacing(0);
    initQss();
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
}

void RecordAddDlg::initBottomUi()
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    cancelButton = new QToolButton(this);
    cancelButton->setObjectName(QStringLiteral("CancelButton"));
    okButton = new QToolButton(this);
    okButton->setObjectName(QStringLiteral("OkButton"));
    row->addStretch();
    row->addWidget(cancelButton);
    row->addSpacing(20);
    row->addWidget(okButton);
    mainLayout->addLayout(row);
    connect(cancelButton, &QToolButton::clicked, this, &RecordAddDlg::slotCancelBtnClicked);
    connect(okButton, &QToolButton::clicked, this, &RecordAddDlg::slotOkBtnClicked);
    retranslateUi();
}

void RecordAddDlg::initQss()
{
    const QString sheet = StyleSheet::read(QStringLiteral(":/qss/flashconfigdlg.qss"));
    if (!sheet.isEmpty())
        setStyleSheet(sheet);
}

void RecordAddDlg::retranslateUi()
{
    if (cancelButton == nullptr)
        return;
    cancelButton->setText(tr("Cancel"));
    cancelButton->setAccessibleName(tr("Cancel"));
    okButton->setText(tr("Ok"));
    okButton->setAccessibleName(tr("Ok"));
}

void RecordAddDlg::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

void RecordAddDlg::slotCancelBtnClicked()
{
    reject();
}

}  // namespace ImageEditor
