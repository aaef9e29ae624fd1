#pragma once

// The field group of one DDR register command: a register address, chosen
// from the SoC's register list (IP block, then register) or typed in, and a
// bit, mask or value. Its getParameters appends the two texts to a command.

#include "flash2ddrcommand.h"

#include <QItemDelegate>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QStandardItemModel;

namespace ImageEditor {

// What the second field holds.
enum EDDRWidgetValueType : int {
    DDRValueBit = 0,    // a bit number, decimal 0 to 31
    DDRValueMask = 1,   // hexadecimal
    DDRValueValue = 2,  // hexadecimal
};

// Rows of the register completer: at least 30 px high, tinted under the mouse.
class ComboBoxDelegate : public QItemDelegate
{
    Q_OBJECT
public:
    explicit ComboBoxDelegate(QObject *parent = nullptr) : QItemDelegate(parent) {}

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    void drawDisplay(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect,
                     const QString &text) const override;
};

class DDRBaseConfigWidget : public QWidget
{
    Q_OBJECT
public:
    DDRBaseConfigWidget(const QString &addressLabel, const QString &valueLabel, EDDRWidgetValueType valueType,
                        QWidget *parent = nullptr);

    // Fills the fields from a command of exactly two texts.
    void setParameters(const Flash2DDRCommand &cmd);
    // Appends address and bit/mask/value, or shows why not and returns false.
    bool getParameters(Flash2DDRCommand &cmd);

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private slots:
    void slotRadioBtnClicked(bool checked);
    void slotIPCBCurrentIndexChanged(int index);

private:
    void initUi();
    void initStatus();
    void connectSignals();
    void preventComboboxScroll();
    void retranslateUi();
    void fitRegisterComboToRegisters();
    bool refuse(const QString &message);

    EDDRWidgetValueType valueType;
    QString addressLabel;
    QString valueLabel;
    QWidget *registerPicker = nullptr;
    QRadioButton *registerRadio = nullptr;
    QRadioButton *manualRadio = nullptr;
    QComboBox *ipCombo = nullptr;
    QComboBox *registerCombo = nullptr;
    QLineEdit *addressEdit = nullptr;
    QLineEdit *valueEdit = nullptr;
    QStandardItemModel *registerModel = nullptr;
    QLabel *valueLabelWidget = nullptr;
};

}  // namespace ImageEditor
