#pragma once

// Defines a custom SoC: a new name with USB vendor and product IDs of its
// own that takes everything else from a standard SoC of the database, its
// template. OK appends it to the setting file's custom SoC list and saves.

#include <QDialog>

class QComboBox;
class QLineEdit;
class QToolButton;

class CustomSocDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CustomSocDlg(QWidget *parent = nullptr);

    // A USB vendor or product ID field read as hexadecimal ("0x" optional);
    // false when it does not read or does not fit 16 bits.
    static bool parseUsbId(const QString &text, int32_t &value);

public slots:
    void slotOkBtnClicked();

private:
    void initUi();
    void initQss();
    void warn(const QString &text);

    QLineEdit *nameEdit = nullptr;
    QLineEdit *vidEdit = nullptr;
    QLineEdit *pidEdit = nullptr;
    QComboBox *templateCombo = nullptr;
    QToolButton *okButton = nullptr;
    QToolButton *cancelButton = nullptr;
};
