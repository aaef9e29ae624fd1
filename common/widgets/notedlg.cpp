/*
 * Shows the text of a file in the shared note dialog layout. The constructor reads the file first,
 * because initUi copies the text into the label, and initUi comes before connectSignals and
 * retranslateUi, which use the widgets it creates. On a language change the title and buttons are
 * translated again, while the notice stays as read.
 */
#include "notedlg.h"

#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QToolButton>

NoteDlg::NoteDlg(const QString &path, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("NoteDlg"));
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray content = file.readAll();
        // The text ends at the first NUL byte: the bytes "ab", NUL, "cd" give "ab". Without a NUL
        // indexOf returns -1 and the whole content is used.
        const int nul = content.indexOf('\0');
        m_noticeText = QString::fromUtf8(nul < 0 ? content : content.left(nul));
        file.close();
    }
    initUi();
    connectSignals();
    retranslateUi();
    decorateNoteDialog(this);
    setFixedSize(450, 500);
}

void NoteDlg::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

void NoteDlg::initUi()
{
    m_widgets = buildNoteDialogLayout(this);
    m_widgets.notice->setText(m_noticeText);
    m_widgets.firstButton->setAccessibleName(QStringLiteral("Not prompt again"));
    m_widgets.secondButton->setAccessibleName(QStringLiteral("Close"));
}

void NoteDlg::connectSignals()
{
    connect(m_widgets.firstButton, &QToolButton::clicked, this, &NoteDlg::close);
    connect(m_widgets.secondButton, &QToolButton::clicked, this, &NoteDlg::close);
}

void NoteDlg::retranslateUi()
{
    setWindowTitle(tr("Notice"));
    m_widgets.title->setText(tr("Notice"));
    m_widgets.firstButton->setText(tr("Not prompt again"));
    m_widgets.secondButton->setText(tr("Close"));
}
