/*
 * Edits one application setting through a check box. The value is read from AppConfigInfo while
 * the dialog is being built and handed back only when OK is pressed. initUi() has to run before
 * loadData(), which sets the check box, and within it m_layout comes first because both parts add
 * themselves to it.
 */
#include "programsettingdlg.h"

#include "appconfiginfo.h"
#include "dialogbuttons.h"
#include "dialogseam.h"
#include "stylesheet.h"

#include <QCheckBox>
#include <QToolButton>
#include <QVBoxLayout>

ProgramSettingDlg::ProgramSettingDlg(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ProgramSettingDlg"));
    // setWindowFlags() replaces the whole set, so the present flags are taken over and only the
    // help button's bit is cleared.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowTitle(tr("Program Settings Dialog"));
    setAccessibleName(tr("Program Settings Dialog"));
    initUi();
    loadQss();
    loadData();
}

void ProgramSettingDlg::initUi()
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(20, 20, 20, 20);
    m_layout->setSpacing(0);
    initMainUi();
    m_layout->addSpacing(20);
    initBottomUi();
}

void ProgramSettingDlg::initMainUi()
{
    m_autoAddBox = new QCheckBox(tr("Auto connect the same port when the port is connected."), this);
    m_autoAddBox->setObjectName(QStringLiteral("AutoAddPortBox"));
    m_autoAddBox->setAccessibleName(tr("Auto connect the same port"));
    m_autoAddBox->setCheckable(true);
    m_layout->addWidget(m_autoAddBox);
}

void ProgramSettingDlg::initBottomUi()
{
    // make() sets both pointers through their addresses; the texts and the connections below
    // depend on that.
    QToolButton *okButton = nullptr;
    QToolButton *cancelButton = nullptr;
    m_layout->addLayout(
        DialogButtons::make(this, &okButton, &cancelButton, DialogButtons::Shape().centred().spacing(0).gap(20)));
    DialogButtons::setTexts(okButton, tr("OK"), cancelButton, tr("Cancel"));
    connect(okButton, &QToolButton::clicked, this, &ProgramSettingDlg::slotOkBtnClicked);
    connect(cancelButton, &QToolButton::clicked, this, &ProgramSettingDlg::slotCancelBtnClicked);
}

void ProgramSettingDlg::loadQss()
{
    StyleSheet::apply(this, QStringLiteral(":/qss/commanddlg.qss"));
}

void ProgramSettingDlg::loadData()
{
    m_autoAddBox->setChecked(AppConfigInfo::instance().isAutoAddPort());
}

void ProgramSettingDlg::slotOkBtnClicked()
{
    if (!AppConfigInfo::instance().setAutoAddPort(m_autoAddBox->isChecked())) {
        DialogSeam::warning(this, tr("Warning"),
                            tr("The setting could not be saved to config.ini. It applies until the tool is "
                               "closed. Check that the file can be written and press OK again."));
        // The dialog stays open after a failed save with the box as it was, so OK can simply be
        // pressed again.
        return;
    }
    done(QDialog::Accepted);
}

void ProgramSettingDlg::slotCancelBtnClicked()
{
    // Writes nothing to AppConfigInfo, so a changed check box is forgotten with the dialog.
    done(QDialog::Rejected);
}
