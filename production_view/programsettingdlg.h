#pragma once

// The production view's settings dialog, opened from Help > Settings. Its
// one setting arrives with the serial device table; until then it only
// closes.

#include <QDialog>

class ProgramSettingDlg : public QDialog
{
    Q_OBJECT
public:
    explicit ProgramSettingDlg(QWidget *parent = nullptr);
};
