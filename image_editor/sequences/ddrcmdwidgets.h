#pragma once

// The editors of one DDR register command: the eight bit and mask commands,
// each a DDRBaseConfigWidget with its value label, and the delay.
// setParameters fills the fields from a command; getParameters appends the
// operands to the command, or shows why not and returns false.

#include "ddrbaseconfigwidget.h"
#include "flash2ddrcommand.h"

#include <QWidget>

class QLabel;
class QLineEdit;

namespace ImageEditor {

class IDDRCmdWidget : public QWidget
{
    Q_OBJECT
public:
    explicit IDDRCmdWidget(QWidget *parent = nullptr);

    virtual void setParameters(const Flash2DDRCommand &cmd) = 0;
    virtual bool getParameters(Flash2DDRCommand &cmd) = 0;

    QWidget *contentWidget = nullptr;
};

// One register address and a bit or a mask.
class DDRBitMaskWidget : public IDDRCmdWidget
{
    Q_OBJECT
public:
    DDRBitMaskWidget(EDDRWidgetValueType valueType, QWidget *parent = nullptr);

    void setParameters(const Flash2DDRCommand &cmd) override;
    bool getParameters(Flash2DDRCommand &cmd) override;

    DDRBaseConfigWidget *fields() const { return configWidget; }

private:
    DDRBaseConfigWidget *configWidget = nullptr;
};

class DDRSetBitWidget : public DDRBitMaskWidget
{
public:
    explicit DDRSetBitWidget(QWidget *parent = nullptr) : DDRBitMaskWidget(DDRValueBit, parent) {}
};
class DDRClearBitWidget : public DDRBitMaskWidget
{
public:
    explicit DDRClearBitWidget(QWidget *parent = nullptr) : DDRBitMaskWidget(DDRValueBit, parent) {}
};
class DDRWaitBitSetWidget : public DDRBitMaskWidget
{
public:
    explicit DDRWaitBitSetWidget(QWidget *parent = nullptr) : DDRBitMaskWidget(DDRValueBit, parent) {}
};
class DDRWaitBitClearWidget : public DDRBitMaskWidget
{
public:
    explicit DDRWaitBitClearWidget(QWidget *parent = nullptr) : DDRBitMaskWidget(DDRValueBit, parent) {}
};
class DDRSetMaskWidget : public DDRBitMaskWidget
{
public:
    explicit DDRSetMaskWidget(QWidget *parent = nullptr) : DDRBitMaskWidget(DDRValueMask, parent) {}
};
class DDRClearMaskWidget : public DDRBitMaskWidget
{
public:
    explicit DDRClearMaskWidget(QWidget *parent = nullptr) : DDRBitMaskWidget(DDRValueMask, parent) {}
};
class DDRWaitMaskSetWidget : public DDRBitMaskWidget
{
public:
    explicit DDRWaitMaskSetWidget(QWidget *parent = nullptr) : DDRBitMaskWidget(DDRValueMask, parent) {}
};
class DDRWaitMaskClearWidget : public DDRBitMaskWidget
{
public:
    explicit DDRWaitMaskClearWidget(QWidget *parent = nullptr) : DDRBitMaskWidget(DDRValueMask, parent) {}
};

class DDRDelayUsWidget : public IDDRCmdWidget
{
    Q_OBJECT
public:
    explicit DDRDelayUsWidget(QWidget *parent = nullptr);

    void setParameters(const Flash2DDRCommand &cmd) override;
    bool getParameters(Flash2DDRCommand &cmd) override;

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslateUi();

    QLabel *delayLabel = nullptr;
    QLineEdit *delayEdit = nullptr;
};

}  // namespace ImageEditor
