#pragma once

// Asks for a new set of signing keys (key type, validity, serial number, pass
// phrase, secondary keys) and runs one key generation at a time, showing its
// log. While a generation runs the dialog cannot be left.

#include "signconfigmodel.h"

#include <QDialog>
#include <QSharedPointer>

class FileSelectWidget;
class PlainTextBrowser;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;

namespace ImageEditor {

class SignToolThread;

class SignKeyConfigDlg : public QDialog
{
    Q_OBJECT

public:
    SignKeyConfigDlg();
    ~SignKeyConfigDlg() override;

    bool isGenerating() const { return !thread.isNull(); }

    // Where a dialog of frame size goes in the available area: a position, or
    // a new size when it does not fit.
    struct Placement
    {
        bool move = false;
        QPoint topLeft;
        QSize size;  // valid when the dialog is to be resized instead
    };
    static Placement place(const QRect &available, const QRect &frame);

signals:
    void signalPemUpdated(ImageEditor::SignConfigModel model);
    void signalRootKeyPemUpdated(QString path, int index);
    void signalSGKPemUpdated(QStringList sgkList);

public slots:
    void slotCACBStateChanged(int state);
    void slotCAKeyClicked();
    void slotCACertClicked();
    void slotOkBtnClicked();
    void slotAddlogs(QString log);
    void slotSerialRandomClicked();
    void slotPwdRandomClicked();
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void initUi();
    void initCAUi(QGridLayout *layout, int row);
    void initKlUi(QGridLayout *layout, int row);
    void initDurationUi(QGridLayout *layout, int row);
    void initSerialUi(QGridLayout *layout, int row);
    void initPwdUi(QGridLayout *layout, int row);
    void initQss();
    void retranslateUi();
    void placeOnScreen();
    bool refuseToLeave();
    void slotThreadFinished();

    QCheckBox *customCaCheck = nullptr;
    QLabel *caKeyLabel = nullptr;
    FileSelectWidget *caKeyField = nullptr;
    QLabel *caCertLabel = nullptr;
    FileSelectWidget *caCertField = nullptr;
    QLabel *keyLengthLabel = nullptr;
    QRadioButton *prime256v1Btn = nullptr;
    QRadioButton *sm2Btn = nullptr;
    QLabel *durationLabel = nullptr;
    QComboBox *durationCombo = nullptr;
    QLabel *serialLabel = nullptr;
    QLineEdit *serialEdit = nullptr;
    QToolButton *serialRandomBtn = nullptr;
    QLabel *passwordLabel = nullptr;
    QLineEdit *passwordEdit = nullptr;
    QToolButton *passwordRandomBtn = nullptr;
    QCheckBox *secondaryCheck = nullptr;
    QToolButton *generateBtn = nullptr;
    QToolButton *closeBtn = nullptr;
    PlainTextBrowser *logView = nullptr;
    QSharedPointer<SignToolThread> thread;
};

}  // namespace ImageEditor
