#pragma once

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

// The modal dialog of the application settings that govern programming runs:
// which boot-loader firmware is loaded and at which baud rate, the command
// time-out, and two behaviours of the production view. It starts from the
// AppConfigInfo singleton and, on OK, hands the changes back through
// AppConfigInfo::setAppConfigInfo; it writes nothing itself. When config.ini
// cannot be written it says so and stays open.
class GlobalSettingDlg : public QDialog
{
    Q_OBJECT
public:
    explicit GlobalSettingDlg(QWidget *parent = nullptr);

    // The time-out field's text as stored: an unsigned decimal number that
    // fits an int, else 0 (the default time-out).
    static int timeoutFromText(const QString &text);

public slots:
    void slotSidebarBtnClicked(bool checked);
    void slotScrollbarValueChanged(int value);
    void slotTimeoutRBClicked();
    void slotOkBtnClicked();
    void slotCancelBtnClicked();

private:
    void initUi();
    QGroupBox *createConnectSection();
    QGroupBox *createProgramSection();
    void initQss();
    void connectSignals();
    void retranslateUi();
    void initStatus();

    QToolButton *connectSidebarButton = nullptr;
    QToolButton *programSidebarButton = nullptr;
    QScrollArea *scrollArea = nullptr;
    QGroupBox *connectSection = nullptr;
    QGroupBox *programSection = nullptr;

    QLabel *firmwareHeading = nullptr;
    QRadioButton *autoFirmwareButton = nullptr;
    QLabel *autoFirmwareNote = nullptr;
    QRadioButton *unsignedFirmwareButton = nullptr;
    QRadioButton *signedFirmwareButton = nullptr;
    QButtonGroup *firmwareGroup = nullptr;
    QLabel *baudHeading = nullptr;
    QRadioButton *fixedBaudButton = nullptr;
    QLabel *fixedBaudNote = nullptr;
    QRadioButton *userBaudButton = nullptr;
    QLabel *userBaudNote = nullptr;
    QButtonGroup *baudGroup = nullptr;

    QLabel *timeoutHeading = nullptr;
    QRadioButton *defaultTimeoutButton = nullptr;
    QLabel *defaultTimeoutNote = nullptr;
    QRadioButton *customTimeoutButton = nullptr;
    QLineEdit *timeoutLineEdit = nullptr;
    QLabel *autoConnectHeading = nullptr;
    QCheckBox *autoConnectBox = nullptr;
    QLabel *autoConnectNote = nullptr;
    QLabel *allStatesHeading = nullptr;
    QCheckBox *allStatesBox = nullptr;
    QLabel *allStatesNote = nullptr;

    QToolButton *cancelButton = nullptr;
    QToolButton *okButton = nullptr;
};
