#include "linuxrulenotedlg.h"

#include <QEvent>
#include <QLabel>
#include <QToolButton>

namespace {

// Wide enough for the three lines of the notice to wrap into a few rows.
constexpr int kNoticeWidth = 480;

}  // namespace

LinuxRuleNoteDlg::LinuxRuleNoteDlg(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("LinuxRuleNoteDlg"));
    initUi();
    connectSignals();
    retranslateUi();
    decorateNoteDialog(this);
}

void LinuxRuleNoteDlg::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

void LinuxRuleNoteDlg::initUi()
{
    m_widgets = buildNoteDialogLayout(this);
    m_widgets.notice->setMinimumWidth(kNoticeWidth);
    m_widgets.firstButton->setAccessibleName(QStringLiteral("Quit"));
    m_widgets.secondButton->setAccessibleName(QStringLiteral("Still Continue"));
}

void LinuxRuleNoteDlg::connectSignals()
{
    connect(m_widgets.firstButton, &QToolButton::clicked, this, [this]() { done(1); });
    connect(m_widgets.secondButton, &QToolButton::clicked, this, [this]() { done(0); });
}

void LinuxRuleNoteDlg::retranslateUi()
{
    setWindowTitle(tr("Permission Warning"));
    m_widgets.title->setText(tr("Permission Warning"));
    m_widgets.notice->setText(
        tr("Korvane Manufacturing Tool need root privilege to connect USB or Serial Port.\n")
        + tr("Please ensure current user has right privilege to continue or quit to upgrade the privilege!\n")
        + tr("You can read the user guide to acquire how to upgrade the privilege.\n"));
    m_widgets.firstButton->setText(tr("Quit"));
    m_widgets.secondButton->setText(tr("Still Continue"));
    // The dialog has no fixed size: a top-level layout does not ask a
    // word-wrapped label for its height at a given width, so reserve it.
    m_widgets.notice->setMinimumHeight(m_widgets.notice->heightForWidth(kNoticeWidth));
}
