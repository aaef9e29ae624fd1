#pragma once

// The "Image Program" tab: programs one image file into one memory of the
// current SoC, either as a boot image (its flash configuration and boot
// header choose the program address and the configuration words) or as user
// data at an address typed by hand. It runs the list on the connected device,
// copies it into a stage of the production commands, remembers its settings
// in the setting file and starts the image editor.

#include "bootimageprobe.h"
#include "devicetypes.h"
#include "socrecords.h"

#include <QBitArray>
#include <QList>
#include <QSet>
#include <QString>
#include <QVector>
#include <QWidget>

#include <optional>

class ComboWheelFilter;
class FileSelectWidget;
class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;

namespace DevelopViews {

class CustomMemoryConfigTable;
class ImageEditorLauncher;

class ImageProgrammeTab : public QWidget
{
    Q_OBJECT
public:
    explicit ImageProgrammeTab(QWidget *parent = nullptr);
    ~ImageProgrammeTab() override;

    // Refills the memory list from the current SoC and loads the model.
    void reloadConfiguration();

    // The image type remembered for the life of the program starts as "not
    // a boot image"; tests start from there.
    static void resetRememberedImageType();

    // The command list last built (tests, screenshots).
    const QList<DownloadCommand> &commandList() const { return cmdList; }

signals:
    void signalAddLogs(QString log, LogLevel level = LogDebug);
    void signalImageProgrammeRun(QList<DownloadCommand> cmdList);
    void signalBatchProdCmdUpdate();
    void signalOTPEXIPAdded(QString exipStr);
    void signalOTPEXIPEnabled(QString enableStr);
    void signalOTPEXIPLocked(QString exipLockStr);
    void signalOTPSRKHashAdded(QString srkHash);
    void signalOTPWriteViewShown();

public slots:
    void slotMenuImageEditClicked();

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private slots:
    void slotRunBtnClicked();
    void slotRunDownArrowBtnClicked();
    void slotRunDownArrowMenuTriggered(QAction *action);
    void slotSyncBtnClicked();
    void slotImgSltClicked();
    void slotFileSelectWgtTextChanged();
    void slotImageEditClicked(bool isMainMenuClicked = false);
    void slotImageTypeRadioBtnClicked();
    void slotMemoryIdCurrentIndexChanged(int index);
    void slotFlashTitleChkStateChanged(int state);
    void slotFlashWordCalculated();
    void slotImagePathUpdated(const QString &path);

private:
    void initUi();
    void initTitleUi();
    void initContentUi();
    void initImageCfgUi();
    void initMemoryConfigUi();
    void initCustomMemoryTitleUi();
    void connectSignals();
    void retranslateUi();
    void loadQss();

    void loadData();
    // The tab's fields into the setting model; saveImgProgModel also saves.
    void storeImgProgModel();
    void saveImgProgModel();
    void resetRunBtnStatus();
    void updateRunBtnText();
    void updateCustomTitle();
    void resetFlashWords();
    // What choosing the memory of a row sets, without probing the image: the
    // kind, fresh words, the address label, the custom box title and (with
    // takeAddress) the row's address or sector index in the address field.
    void applyMemoryRow(int index, bool takeAddress);
    void initCustomMemoryControlUi();
    void parseFlashString2Word(const QStringList &words);
    bool checkBootImage(bool updateAddress);
    bool createCommandList();
    void showUnrecognisedImageBox();
    void addLogs(const QList<BootImageProbe::LogLine> &lines);
    MemoryConfigInfo currentConfig() const;
    MemoryItemInfo currentMemory() const;
    bool isSupportVerifyChecksum() const;

    // Controls.
    ComboWheelFilter *wheelFilter = nullptr;
    QLabel *titleLabel = nullptr;
    QToolButton *runButton = nullptr;
    QToolButton *runArrowButton = nullptr;
    QToolButton *syncButton = nullptr;
    QLabel *imageTypeLabel = nullptr;
    QRadioButton *bootImageRadio = nullptr;
    QRadioButton *userDataRadio = nullptr;
    QButtonGroup *imageTypeGroup = nullptr;
    QLabel *imagePathLabel = nullptr;
    FileSelectWidget *fileSelect = nullptr;
    QToolButton *editButton = nullptr;
    QLabel *memoryTypeLabel = nullptr;
    QComboBox *memoryCombo = nullptr;
    QLabel *addressLabel = nullptr;
    QLineEdit *addressEdit = nullptr;
    QCheckBox *customCheck = nullptr;
    CustomMemoryConfigTable *customTable = nullptr;

    // State.
    QString imagePath;
    QString flashWordAddress = QStringLiteral("0x200");
    EMemoryType memoryType = MemoryTypeFlash;
    QVector<QBitArray> flashWordBits;
    int flashWordCount = 0;
    QString flashWords;
    // Words that hold no chosen bits yet (built empty): their fields write
    // the database defaults. Found, loaded and written words leave the set.
    QSet<int> freshWords;
    int runMode = 0;  // 0 Program, 1 Program && Checksum
    QList<DownloadCommand> cmdList;
    std::optional<uint32_t> flashCfgOffset;
    std::optional<uint32_t> bootHeaderOffset;
    ImageEditorLauncher *editor = nullptr;
};

}  // namespace DevelopViews
