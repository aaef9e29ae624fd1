#pragma once

// The flash option dialog of the editor: one control per bit field the SoC
// database defines for the flash configuration words, each starting from the
// words it was given; OK packs the chosen values back into words through the
// shared configuration-word builder. Bits no control covers keep their value.

#include "socrecords.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

class ComboWheelFilter;
class QComboBox;
class QLineEdit;
class QTableWidget;
class QToolButton;
class QVBoxLayout;

namespace ImageEditor {

class FlashConfigDlg : public QDialog
{
    Q_OBJECT
public:
    FlashConfigDlg(const QString &words, QWidget *parent = nullptr);

    // The words given, up to the SoC's option count; a word not given has no
    // bits, so its fields start from their defaults. Parts beyond the count
    // pass through.
    const QList<uint32_t> &startWords() const { return initialWords; }
    QString flashWords() const { return flashWordsText; }

    // Packs the controls into words: an empty text and the refusal, or the
    // words and an empty refusal. Values wider than their field, negative
    // or unreadable numbers are refused naming the field.
    QString buildFlashWord(QString *refusal) const;

signals:
    void signalSocEditUpdate(const QString &words);

public slots:
    void slotOkBtnClicked();
    void slotCancelBtnClicked();

protected:
    void changeEvent(QEvent *event) override;

private:
    struct Field {
        QString name;
        int optionIndex = 0;
        int minBit = 0;
        int maxBit = 0;
        int type = 0;
        QString fixedText;       // value fields
        QLineEdit *edit = nullptr;
        QString placeholder;     // input fields
        QString placeholderValue;
        QComboBox *combo = nullptr;
    };

    void initFlashWord(const QString &words);
    void initUi();
    void retranslateUi();
    uint64_t fieldBits(int optionIndex, int minBit, int maxBit) const;

    MemoryConfigInfo config;
    ComboWheelFilter *wheelFilter = nullptr;
    QList<uint32_t> initialWords;
    QList<uint32_t> extraWords;  // parts beyond the SoC's words
    QList<Field> fields;
    QVBoxLayout *mainLayout = nullptr;
    QTableWidget *tableWidget = nullptr;
    QToolButton *okButton = nullptr;
    QToolButton *cancelButton = nullptr;
    QString flashWordsText;
};

}  // namespace ImageEditor
