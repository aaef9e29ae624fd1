#pragma once

// Composes OTP words for the write view: "Template" builds whole words from
// the ticked fuse fields of the current SoC, "Custom" takes a start, a count
// and a list of words. OK hands the words over through signalOTPWordsAdd.

#include "settingsmodel.h"

#include <QDialog>
#include <QVector>

#include <cstdint>

class ComboWheelFilter;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace DevelopViews {

class OTPWordsDlg : public QDialog
{
    Q_OBJECT
public:
    explicit OTPWordsDlg(QWidget *parent = nullptr);
    OTPWordsDlg(uint start, const QString &words, QWidget *parent = nullptr);

    // Field names whose ticking brings a warning.
    static const QStringList checkTextList;

signals:
    void signalOTPWordsAdd(uint32_t startAddress, const QVector<OTPWordModel> &dataVec);

public slots:
    void slotOkBtnClicked();
    void slotCancelBtnClicked();
    void slotChkBoxStateChanged(int status, int row, int col);

protected:
    void changeEvent(QEvent *event) override;

private:
    void initUi();
    void initTemplateUi();
    void initCustomUi();
    void connectSignals();
    void retranslateUi();
    void loadQss();
    bool OkBtnClickedInTemplate();
    bool OkBtnClickedInCustom();

    ComboWheelFilter *wheelFilter = nullptr;
    QTabWidget *tabWidget = nullptr;
    QTableWidget *templateTable = nullptr;
    QWidget *customPage = nullptr;
    QLabel *startLabel = nullptr;
    QLabel *countLabel = nullptr;
    QLabel *listLabel = nullptr;
    QLineEdit *startEdit = nullptr;
    QLineEdit *countEdit = nullptr;
    QPlainTextEdit *wordsEdit = nullptr;
    QPushButton *cancelBtn = nullptr;
    QPushButton *okBtn = nullptr;
};

}  // namespace DevelopViews
