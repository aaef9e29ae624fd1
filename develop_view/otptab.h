#pragma once

// The OTP tab: the read view shows the fuse words read from the connected
// device, coloured by class with field tool tips; the write view holds the
// word groups to program, edited through the words dialog, the image editor's
// messages and the file imports. The computing lives in otptabmodel.

#include "devicetypes.h"
#include "otpfiletypes.h"
#include "otptabmodel.h"
#include "socrecords.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>
#include <QVector>
#include <QWidget>

#include <cstdint>
#include <optional>

class QComboBox;
class QLabel;
class QRadioButton;
class QStackedWidget;
class QTableWidget;
class QTableWidgetItem;
class QToolButton;

namespace DevelopViews {

extern const QColor identify_color;
extern const QColor secure_color;
extern const QColor secret_color;
extern const QColor general_color;
extern const QColor normal_color;

class OTPTab : public QWidget
{
    Q_OBJECT
public:
    explicit OTPTab(QWidget *parent = nullptr);
    ~OTPTab() override;

    void reloadConfiguration();
    // Forgets the words read from a board (table, words, addresses, unit
    // size): after a connect test they belong to another board, which the
    // next view of the tab, or the OTP-only reload, reads as a first read.
    void clearReadView();
    void openOTPTabWriteView();
    // The one entry of every import: replaces the write view whole.
    void importDateToOTPWriteMap(const QString &name, const OtpWriteMap &map, const QVector<uint> &order);

    // For the views and tests: the model as it stands.
    const OtpWriteMap &writeMap() const { return otpWriteMap; }
    const QVector<uint> &writeOrder() const { return otpWriteOrder; }
    const OtpModel::ReadWords &readWords() const { return otpReadWords; }
    QString currentLinkUuid() const { return linkUuid; }
    // The OTP size imports check indices against: the fuse map's size, or in
    // OTP-only mode the size the read view's memory query reported (0 until
    // a refresh).
    uint32_t importWordCount() const;

    QString getReadTableItemTooltip(int index, std::optional<uint> value, const QList<FuseWordFieldInfo> &fields) const;

signals:
    void signalBatchProdCmdUpdate();
    void signalCommondsRun(QList<DownloadCommand> cmdList);
    void signalLinkedCommandsRun(QString uuid, QList<DownloadCommand> cmdList, bool isDisableOTPQuery,
                                 bool isShowProgress, bool isShowCmdFinishLog);
    void signalLinkedCommandsEndSend(QString uuid, QMap<QString, QString> endInfoMap = {});
    void signalAddLogs(QString log, LogLevel level = LogDebug);
    void signalOpenOTPTabs();
    void signalShowTabsDotTips(bool isVisible);

public slots:
    void slotCmdRunFinished(bool result, QMap<QString, QVariant> resultInfoMap);
    void slotLinkedRomMemoryQueried(QString uuid, uint32_t startAddress, uint32_t endAddress, uint32_t unitSize,
                                    uint32_t memorySize);
    void slotLinkedMemoryDataReadFinished(QString uuid, uint32_t address, QVector<uint8_t> dataVec);
    void slotLinkedStepFinished(QString uuid, int step, bool result);
    void slotOTPEXIPAdded(QString exipStr);
    void slotOTPEXIPEnabled(QString enableStr);
    void slotOTPEXIPLocked(QString exipLockStr);
    void slotOTPSRKHashAdded(QString srkHash);
    void slotShowOTPWriteView();
    void slotOTPWordsAdd(uint32_t startAddress, const QVector<OTPWordModel> &dataVec);

    void slotViewRadioClicked();
    void slotReadRBClicked();
    void slotRefreshBtnClicked();
    void slotAdjustReadTableData();
    void slotReadTableWgtItemEntered(QTableWidgetItem *item);
    void slotAdjustWriteTableData();
    void slotAddNewWordBtnClicked();
    void slotRemoveAllWordBtnClicked();
    void slotWriteTableItemClicked(QTableWidgetItem *item);
    void slotWriteBtnClicked();
    void slotSyncBtnClicked();
    void slotImportBtnClicked();
    void slotExportBtnClicked();
    void slotExportVexoProgBtnClicked();

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void initUi();
    void initTitleUi();
    void initContentUi();
    QWidget *initReadView();
    QWidget *initWriteView();
    void connectSignals();
    void initStatus();
    void retranslateUi();
    void loadQss();

    void log(const QString &text, LogLevel level);
    void logLines(const OtpLogLines &lines);
    void endLink();
    void autoRefreshReadView();
    void sendMemoryReadRequest(const QString &uuid, uint32_t wordIndex);
    bool isSecretWord(uint32_t index) const;
    QColor wordColor(uint32_t index) const;
    void adjustReadViewData();
    void adjustWriteViewData();
    void addOTPWords2WriteTable(uint32_t start, const QVector<OTPWordModel> &words, int shade, int columns);
    void storeWriteMap();
    void updateOTPWriteTipsShowStatus();
    void showOTPWordDlg(std::optional<uint32_t> start);
    void compareReadVecWithWriteVec();
    void applyWordsPayload(const QString &payload, int wordCount, const QString &kind);
    QString chooseSaveFile();
    bool exportCSVTemplate();
    void applyImport(const OtpImportResult &result);
    void importOTPByCSVFormat(const QString &path);
    void importOTPByExcelFormat(const QString &path);
    void importOTPByVexoProgFormat(const QString &path);

    QString otpMemoryId;
    uint otpWordCount = 0;
    FuseInfo fuseMap;
    OtpWriteMap otpWriteMap;
    QVector<uint> otpWriteOrder;
    OtpModel::ReadWords otpReadWords;
    QString linkUuid;
    int readStepCount = 0;
    uint startAddress = 0;
    uint endAddress = 0;
    uint unitSize = 0;
    uint memorySize = 0;
    QString firstWordBits;
    uint32_t firstWord = 0;
    bool writePending = false;
    bool comparePending = false;

    QRadioButton *readViewRB = nullptr;
    QRadioButton *writeViewRB = nullptr;
    QLabel *tipsLabel = nullptr;
    QToolButton *writeBtn = nullptr;
    QToolButton *importBtn = nullptr;
    QToolButton *exportBtn = nullptr;
    QToolButton *vexoBtn = nullptr;
    QToolButton *syncBtn = nullptr;
    QToolButton *refreshBtn = nullptr;
    QStackedWidget *stack = nullptr;
    QWidget *readPage = nullptr;
    QWidget *writePage = nullptr;
    QLabel *readTitleLabel = nullptr;
    QLabel *legendLabel = nullptr;
    QLabel *readColumnLabel = nullptr;
    QComboBox *readColumnCombo = nullptr;
    QTableWidget *readTable = nullptr;
    QLabel *writeTitleLabel = nullptr;
    QLabel *writeColumnLabel = nullptr;
    QComboBox *writeColumnCombo = nullptr;
    QToolButton *addWordsBtn = nullptr;
    QToolButton *removeAllBtn = nullptr;
    QTableWidget *writeTable = nullptr;
};

}  // namespace DevelopViews
