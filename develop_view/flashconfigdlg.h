#pragma once

// The modal dialog in which an engineer composes the configuration words of
// an external memory: flash option words or eMMC/SD words. Its controls are
// built at run time from the current SoC's flashConfig or emmcConfig section;
// the words come from MemoryConfigWords, which the image programming tab
// shares.

#include "socrecords.h"

#include <QBitArray>
#include <QDialog>
#include <QList>
#include <QString>
#include <QVector>

class MemoryConfigWords;
class QComboBox;
class QLineEdit;
class QTableWidget;
class QToolButton;

class FlashConfigDlg : public QDialog
{
    Q_OBJECT
public:
    // The configuration of the current SoC (CommonInfo) for the memory kind.
    explicit FlashConfigDlg(EMemoryType type, QWidget *parent = nullptr);
    // The given configuration (tests, callers with a SoC of their own).
    FlashConfigDlg(EMemoryType type, const MemoryConfigInfo &config, QWidget *parent = nullptr);

    // The words text; filled when OK closed the dialog as accepted.
    QString flashWords;

signals:
    void signalSocEditUpdate(const QString &words);

public slots:
    void slotOkBtnClicked();
    void slotCancelBtnClicked();

private:
    void initFlashWord();
    void initUi();
    void initMainUi();
    void initBottomBtnUi();
    void initQss();
    void preventComboboxScroll();
    void initControlUi(const MemoryConfigOption &option, const MemoryConfigOptionParam &param, int &row, int &column);
    // Writes the holders' values into flashWordBits and returns the text.
    QString buildFlashWord();
    void buildBitArray(int optionIndex, int minBit, int maxBit, int64_t value);
    void presetFromWord(QObject *holder, const MemoryConfigOptionParam &param, int optionIndex);

    EMemoryType memoryType;
    MemoryConfigInfo config;
    QTableWidget *table = nullptr;
    QToolButton *okButton = nullptr;
    QToolButton *cancelButton = nullptr;
    QList<QComboBox *> comboHolders;
    QList<QLineEdit *> inputHolders;
    QList<QObject *> valueHolders;
    QVector<QBitArray> flashWordBits;
    int flashWordCount = 0;
    MemoryConfigWords *builder = nullptr;
};
