#pragma once

#include "notedialoglayout.h"

#include <QDialog>

// Shown at start-up when the program does not run as root: USB and serial
// ports may be out of reach. "Quit" accepts (exec() gives 1: the program
// ends); "Still Continue", the title bar's close button and Escape reject
// (0: start-up goes on).
class LinuxRuleNoteDlg : public QDialog
{
    Q_OBJECT
public:
    explicit LinuxRuleNoteDlg(QWidget *parent = nullptr);

protected:
    void changeEvent(QEvent *event) override;

private:
    void initUi();
    void connectSignals();
    void retranslateUi();

    NoteDialogWidgets m_widgets;
};
