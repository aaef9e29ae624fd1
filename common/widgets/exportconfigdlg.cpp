/*
 * Lets the user pick one of two export kinds and a target file, then reports both in a single
 * signal; the export itself is left to the receiver. The radio buttons hold the choice until OK
 * reads it, so nothing else has to be kept in step. OK leads through the file dialog to the signal
 * and then to accept, while Cancel ends the dialog without a signal.
 */
#include "exportconfigdlg.h"

#include "dialogbuttons.h"
#include "dialogseam.h"
#include "stylesheet.h"

#include <QLabel>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

ExportConfigDlg::ExportConfigDlg(QWidget *parent) : QDialog(parent)
{
    // The order matters: signals and texts need the widgets from initUi, and fitHeight measures
    // the content, so the texts and the style sheet must be in place before it.
    initUi();
    connectSignals();
    retranslateUi();
    loadQss();
    fitHeight();
    // Preselects the unlocked kind. Radio buttons with the same parent exclude each other, so from
    // here on exactly one of the two is checked.
    unlockedButton->click();
}

QString ExportConfigDlg::archivePathFor(const QString &chosen)
{
    const QString suffix = QStringLiteral(".kvnarc");
    // "a" becomes "a.kvnarc" and "a.kvnarc" stays as it is, but "a.KVNARC" becomes
    // "a.KVNARC.kvnarc". An empty name would give a bare ".kvnarc", so slotOkBtnClicked returns
    // before calling this with one.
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

    QHBoxLayout *buttons =
        DialogButtons::make(this, &okButton, &cancelButton, DialogButtons::Shape().spacing(0).gap(20));

    layout->addWidget(unlockedButton);
    layout->addSpacing(10);
    layout->addWidget(unlockedLabel);
    layout->addSpacing(20);
    layout->addWidget(lockedButton);
    layout->addSpacing(10);
    layout->addWidget(lockedLabel);
    layout->addSpacing(20);

    layout->addLayout(buttons);
}

// The descriptions wrap onto a second line in English, which the dialog's
// first 240 pixels cannot hold beside the buttons and spacings: it takes the
// height its content needs at its width, so no line is cut.
void ExportConfigDlg::fitHeight()
{
    // Has the style applied now instead of at the first show, so that its fonts and paddings count
    // in the height measured next.
    ensurePolished();
    // The height only grows: a need of 262 gives 262, while 200, or the -1 of a layout whose
    // height does not depend on its width, leaves 240.
    resize(width(), std::max(height(), heightForWidth(width())));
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
    DialogButtons::setTexts(okButton, tr("OK"), cancelButton, tr("Cancel"));
}

void ExportConfigDlg::loadQss()
{
    StyleSheet::apply(this, QStringLiteral(":/qss/exportdlg.qss"));
}

void ExportConfigDlg::slotOkBtnClicked()
{
    const QString chosen =
        DialogSeam::getSaveFileName(this, tr("Export Lock Configuration"), QString(), tr("KVNARC (*.kvnarc)"));
    // No file was chosen: the dialog stays open with the selected kind kept, and the user can
    // press OK again or cancel.
    if (chosen.isEmpty())
        return;
    emit signalExportConfig(archivePathFor(chosen), lockedButton->isChecked());
    accept();
}

void ExportConfigDlg::slotCancelBtnClicked()
{
    reject();
}
