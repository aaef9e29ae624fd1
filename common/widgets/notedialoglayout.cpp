/*
 * Builds the widgets shared by the note dialogs and gives those dialogs their common look.
 * buildNoteDialogLayout installs the main layout on the dialog and returns pointers to the widgets
 * the caller has to fill with text. The dialog is the parent of those widgets and deletes them, so
 * the returned struct owns nothing.
 */
#include "notedialoglayout.h"

#include "stylesheet.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

NoteDialogWidgets buildNoteDialogLayout(QDialog *dialog)
{
    NoteDialogWidgets widgets;
    auto *mainLayout = new QVBoxLayout(dialog);
    mainLayout->setContentsMargins(20, 20, 20, 20);
    mainLayout->setSpacing(0);

    widgets.title = new QLabel(dialog);
    widgets.title->setObjectName(QStringLiteral("NoticeTitle"));
    widgets.title->setAccessibleName(QStringLiteral("Notice title"));
    widgets.title->setAlignment(Qt::AlignCenter);
    mainLayout->addWidget(widgets.title);
    mainLayout->addSpacing(30);

    widgets.notice = new QLabel(dialog);
    widgets.notice->setObjectName(QStringLiteral("NoticeLabel"));
    widgets.notice->setAccessibleName(QStringLiteral("Notice"));
    widgets.notice->setWordWrap(true);
    mainLayout->addWidget(widgets.notice);
    // The stretch takes the spare height and keeps the buttons at the bottom; the fixed 10 pixels
    // after it keep a gap even when a long notice leaves no spare height.
    mainLayout->addStretch();
    mainLayout->addSpacing(10);

    auto *buttonLayout = new QHBoxLayout;
    buttonLayout->setContentsMargins(0, 0, 0, 0);
    buttonLayout->setSpacing(0);
    // This stretch and the one after the second button share the spare width equally, which
    // centres the pair.
    buttonLayout->addStretch();
    widgets.firstButton = new QToolButton(dialog);
    widgets.firstButton->setObjectName(QStringLiteral("NotAgainButton"));
    buttonLayout->addWidget(widgets.firstButton);
    buttonLayout->addSpacing(20);
    widgets.secondButton = new QToolButton(dialog);
    widgets.secondButton->setObjectName(QStringLiteral("CancelButton"));
    buttonLayout->addWidget(widgets.secondButton);
    buttonLayout->addStretch();
    mainLayout->addLayout(buttonLayout);
    return widgets;
}

void decorateNoteDialog(QDialog *dialog)
{
    StyleSheet::apply(dialog, QStringLiteral(":/qss/fileeditdlg.qss"));
    // Only the help bit is cleared, so the dialog's other flags survive. Qt hides a visible widget
    // when its flags change, so this belongs before the dialog is shown.
    dialog->setWindowFlags(dialog->windowFlags() & ~Qt::WindowContextHelpButtonHint);
}
