/*
 * Builds the dialog in two stages: the constructor prepares the layout and style, then the derived
 * class fills mainLayout and calls initBottomUi, which appends the buttons below those fields and
 * connects them. Cancel ends in reject, while Ok reaches the derived class through the virtual
 * slot.
 */
#include "recordadddlg.h"

#include "dialogbuttons.h"
#include "stylesheet.h"

#include <QEvent>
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
    QHBoxLayout *buttons =
        DialogButtons::make(this, &okButton, &cancelButton, DialogButtons::Shape().spacing(0).gap(20));
    mainLayout->addLayout(buttons);
    connect(cancelButton, &QToolButton::clicked, this, &RecordAddDlg::slotCancelBtnClicked);
    connect(okButton, &QToolButton::clicked, this, &RecordAddDlg::slotOkBtnClicked);
    retranslateUi();
}

void RecordAddDlg::initQss()
{
    StyleSheet::apply(this, QStringLiteral(":/qss/flashconfigdlg.qss"));
}

void RecordAddDlg::retranslateUi()
{
    // A language change may arrive before initBottomUi has run, when both button pointers are
    // still null.
    if (cancelButton == nullptr)
        return;
    DialogButtons::setTexts(okButton, tr("Ok"), cancelButton, tr("Cancel"));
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
