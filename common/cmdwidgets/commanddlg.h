#pragma once

// The dialog that composes one command of the production lists (stage Open
// and stage Close of the setting file): new (empty id, index -1, either
// stage), insert (empty id, a position in the given stage) or edit (the id of
// a stored command; its type and stage stay). OK lets the chosen panel fill
// the command, stores it through SettingConfig, which saves the setting file,
// and emits signalEditCommondUpdate; a refusing panel or a command that could
// not be stored keeps the dialog open and emits nothing.

#include "devicetypes.h"
#include "downloadstagetype.h"

#include <QDialog>
#include <QMap>
#include <QString>

class CmdEmptyWidget;
class ICmdWidget;
class QComboBox;
class QLabel;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

class CommandDlg : public QDialog
{
    Q_OBJECT
public:
    CommandDlg(const QString &id, EDownloadStageType stage, int index, bool supportVerify,
               QWidget *parent = nullptr);

    // The command's id: the edited one, or the new command's once stored.
    QString commandId() const { return id; }

signals:
    void signalEditCommondUpdate(EDownloadStageType type, QString id);

private slots:
    void slotCmdCbbCurrentIndexChanged(int index);
    void slotOkBtnClicked();
    void slotCancelBtnClicked();

private:
    void initUi();
    void initPanels();
    void initCombos();
    void connectSignals();
    void retranslateUi();
    void loadQss();
    void initStackStatus(const QList<DownloadCommand> &list);
    void selectStage(EDownloadStageType stage);
    // The dialog's size for the panel just shown.
    void fitToShownPanel();
    // Puts the command into its stage; false after a message when the stage
    // is full or the setting file cannot take it.
    bool store();

    QString id;
    int index = -1;
    bool editMode = false;
    bool supportVerify = false;
    EDownloadStageType stage = DownloadStageOpen;
    DownloadCommand command;
    // Edit mode: the stored command was found and its panel filled.
    bool storedFound = false;
    bool storedLoaded = false;

    QVBoxLayout *layout = nullptr;
    QLabel *commandLabel = nullptr;
    QLabel *stageLabel = nullptr;
    QLabel *parametersLabel = nullptr;
    QComboBox *commandCombo = nullptr;
    QComboBox *stageCombo = nullptr;
    QStackedWidget *stackedWidget = nullptr;
    QMap<int, ICmdWidget *> panels;  // by command type
    CmdEmptyWidget *emptyPanel = nullptr;
    QToolButton *cancelButton = nullptr;
    QToolButton *okButton = nullptr;
};
