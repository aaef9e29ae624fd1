#pragma once

// The package dialog: name, folder and optional password of a production
// package. exec() returns 1 after a successful OK (getPackageInfo() then
// holds the package) and 0 after Cancel. Warnings and the folder dialog go
// through DialogSeam.

#include "buildzippackageinfo.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

class BuildZipPackDlg : public QDialog
{
    Q_OBJECT
public:
    explicit BuildZipPackDlg(QWidget *parent = nullptr);

    BuildZipPackageInfo getPackageInfo() const;

public slots:
    void slotPathBrowserBtnClicked();
    void slotPwdEyeBtnClicked(bool checked);
    void slotEnsurePwdBtnClicked(bool checked);
    void slotRequiredLineTextChanged();
    void slotPasswdLineEditTextChanged();
    void slotOKBtnClicked();

private:
    void initUi();
    void connectSignals();
    void retranslateUi();
    void loadQss();

    QLabel *nameLabel = nullptr;
    QLabel *suffixLabel = nullptr;
    QLabel *pathLabel = nullptr;
    QLabel *passwordLabel = nullptr;
    QLineEdit *nameEdit = nullptr;
    QLineEdit *pathEdit = nullptr;
    QToolButton *browseButton = nullptr;
    QLineEdit *passwordEdit = nullptr;
    QToolButton *passwordEyeButton = nullptr;
    QLabel *confirmLabel = nullptr;
    QLineEdit *confirmEdit = nullptr;
    QToolButton *confirmEyeButton = nullptr;
    QPushButton *okButton = nullptr;
    QPushButton *cancelButton = nullptr;
    BuildZipPackageInfo packageInfo;
};
