#pragma once

// The production view's settings dialog (Help > Settings): whether a serial
// port added once is added again by itself when its node comes back
// (Base/AutoAddPort of config.ini). OK stores the choice, Cancel keeps it.

#include <QDialog>

class QCheckBox;
class QVBoxLayout;

class ProgramSettingDlg : public QDialog
{
    Q_OBJECT
public:
    explicit ProgramSettingDlg(QWidget *parent = nullptr);

private slots:
    // Stores the choice; a config.ini that cannot be written is reported and
    // the dialog stays open.
    void slotOkBtnClicked();
    void slotCancelBtnClicked();

private:
    void initUi();
    void initMainUi();
    void initBottomUi();
    void loadQss();
    void loadData();

    QVBoxLayout *m_layout = nullptr;
    QCheckBox *m_autoAddBox = nullptr;
};
