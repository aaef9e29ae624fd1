#pragma once

class QDialog;
class QLabel;
class QToolButton;

// The layout the note dialogs share: a title, a word-wrapped notice, and a
// centred row of two buttons, the first highlighted ("NotAgainButton") and
// the second plain ("CancelButton"). The dialogs set the texts.
struct NoteDialogWidgets {
    QLabel *title = nullptr;
    QLabel *notice = nullptr;
    QToolButton *firstButton = nullptr;
    QToolButton *secondButton = nullptr;
};

NoteDialogWidgets buildNoteDialogLayout(QDialog *dialog);

// Style sheet of the note dialogs and the About box, and no context-help
// button in the title bar.
void decorateNoteDialog(QDialog *dialog);
