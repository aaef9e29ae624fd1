#pragma once

// The editors of one commands-container command. They share their
// construction with the programming tool's command panels of the same names
// (and the reset editor its whole form), but work on CmdContainerCommand:
// setParameters fills the fields from a command, getParameters checks them
// and writes the command's parameters, or shows why not and returns false
// with nothing written.

#include "cmdcontainercommand.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace ImageEditor {

class FileSelectWidget;

class ICmdWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ICmdWidget(QWidget *parent = nullptr);

    virtual void setParameters(const CmdContainerCommand &cmd) = 0;
    virtual bool getParameters(CmdContainerCommand &cmd) = 0;

    // Holds every field; the dialog shows or hides an editor through it.
    QWidget *contentWidget = nullptr;

protected:
    // The "Error" box; always false.
    bool refuse(const QString &message, QWidget *parent = nullptr);
    // The memory's id, or nothing after the message that none is chosen.
    bool chosenMemory(const QComboBox *combo, QString &memoryId);
};

class CmdConfigMemoryWidget : public ICmdWidget
{
    Q_OBJECT
public:
    explicit CmdConfigMemoryWidget(QWidget *parent = nullptr);

    void setParameters(const CmdContainerCommand &cmd) override;
    bool getParameters(CmdContainerCommand &cmd) override;

protected:
    void changeEvent(QEvent *event) override;

private:
    void initUi();
    void initStatus();
    void retranslateUi();

    QComboBox *memoryIdCombo = nullptr;
    QLineEdit *dataWordsEdit = nullptr;
    QLabel *memoryLabel = nullptr;
    QLabel *wordsLabel = nullptr;
};

class CmdEraseRegionWidget : public ICmdWidget
{
    Q_OBJECT
public:
    explicit CmdEraseRegionWidget(QWidget *parent = nullptr);

    void setParameters(const CmdContainerCommand &cmd) override;
    bool getParameters(CmdContainerCommand &cmd) override;

protected:
    void changeEvent(QEvent *event) override;

private:
    void initUi();
    void initStatus();
    void retranslateUi();

    QComboBox *memoryIdCombo = nullptr;
    QLineEdit *addressEdit = nullptr;
    QLineEdit *lengthEdit = nullptr;
    QLabel *memoryLabel = nullptr;
    QLabel *addressLabel = nullptr;
    QLabel *lengthLabel = nullptr;
};

class CmdResetWidget : public ICmdWidget
{
    Q_OBJECT
public:
    explicit CmdResetWidget(QWidget *parent = nullptr);

    void setParameters(const CmdContainerCommand &cmd) override;
    bool getParameters(CmdContainerCommand &cmd) override;

private:
    void initUi();
    void initStatus();

    QComboBox *resetTypeCombo = nullptr;
};

class CmdWriteMemoryWidget : public ICmdWidget
{
    Q_OBJECT
public:
    explicit CmdWriteMemoryWidget(QWidget *parent = nullptr);

    void setParameters(const CmdContainerCommand &cmd) override;
    bool getParameters(CmdContainerCommand &cmd) override;

protected:
    void changeEvent(QEvent *event) override;

private slots:
    void slotMemoryIdCbbChanged(int index);
    void slotRadioBtnClicked();
    void slotFileSelectBtnClicked();
    void slotSocEditUpdate(const QString &words);

private:
    void initUi();
    void initStatus();
    void retranslateUi();
    bool isOtpChosen() const;

    QComboBox *memoryIdCombo = nullptr;
    QLineEdit *addressEdit = nullptr;
    QLabel *addressLabel = nullptr;
    QRadioButton *dataRadioBtn = nullptr;
    QWidget *dataFieldWidget = nullptr;
    QLineEdit *dataWordsEdit = nullptr;
    QRadioButton *fileRadioBtn = nullptr;
    FileSelectWidget *fileSelector = nullptr;
    QLabel *memoryLabel = nullptr;
};

}  // namespace ImageEditor
