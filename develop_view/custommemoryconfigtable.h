#pragma once

// The custom memory configuration fields of the image programming tab: a
// four-column table, two fields a row, built from the current SoC's flash or
// eMMC configuration and preset from the tab's configuration words.
//
// The words sent are the words chosen: a field hands its value to the word
// builder only when the engineer changed it, or when its word was freshly
// built (empty) and so takes the database defaults. Bits found in an image or
// loaded from the setting file stay as they are otherwise.

#include "memoryconfigwords.h"
#include "socrecords.h"

#include <QBitArray>
#include <QList>
#include <QSet>
#include <QTableWidget>
#include <QVector>

class ComboWheelFilter;
class QComboBox;
class QLineEdit;

namespace DevelopViews {

class CustomMemoryConfigTable : public QTableWidget
{
    Q_OBJECT
public:
    explicit CustomMemoryConfigTable(QWidget *parent = nullptr);

    // Removes the old fields and builds those of config. words: the current
    // words (one per option index); freshWords: the indices of words that
    // were empty before, whose fields write their shown values.
    void rebuild(const MemoryConfigInfo &config, const QVector<QBitArray> &words, const QSet<int> &freshWords);
    void clearControlUi();
    void setFieldsEnabled(bool enabled);

    // The values to write, in the builder's order: fixed fields, then
    // drop-down lists, then number fields; only fields that write.
    QList<MemoryConfigFieldValue> fieldValuesToWrite() const;

    QList<QComboBox *> comboHolders() const { return m_comboHolders; }
    QList<QLineEdit *> inputHolders() const { return m_inputHolders; }

signals:
    // A field changed (after the change is marked as the engineer's).
    void signalFieldChanged();

private:
    void addField(const MemoryConfigOption &option, const MemoryConfigOptionParam &param,
                  const QVector<QBitArray> &words, bool fresh, int &row, int &column);
    void slotHolderChanged();
    static void markWrites(QObject *holder, bool writes);
    static bool writes(const QObject *holder);

    ComboWheelFilter *wheelFilter = nullptr;
    QList<QComboBox *> m_comboHolders;
    QList<QLineEdit *> m_inputHolders;
    QList<QObject *> m_valueHolders;
};

}  // namespace DevelopViews
