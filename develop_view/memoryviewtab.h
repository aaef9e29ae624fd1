#pragma once

// The "Memory View" tab: on the connected board it reads a region of a
// memory into a hex view, erases a region or the whole chip, compares an
// image file with memory byte by byte (marking the differing bytes) or lets
// the device verify an image by its checksum.
//
// Every action is one linked command sequence: a query of the memory's
// attributes on a new link, then the action on the same link once its range
// is checked. A memory that does not answer the query is configured first,
// with the words of the memory configuration dialog, on a new link.

#include "devicetypes.h"
#include "memoryviewlogic.h"
#include "socrecords.h"

#include <QList>
#include <QMap>
#include <QScopedPointer>
#include <QString>
#include <QVector>
#include <QWidget>

#include <cstdint>

class HexViewWidget;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace DevelopViews {

class MemoryViewTab : public QWidget
{
    Q_OBJECT
public:
    explicit MemoryViewTab(QWidget *parent = nullptr);
    ~MemoryViewTab() override;

    // The current SoC's memories; the compare choice follows the device.
    void reloadConfiguration();

    HexViewWidget *hexView() const { return m_hexView; }
    QString linkId() const { return m_linkId; }

signals:
    void signalAddLogs(QString log, LogLevel level = LogDebug);
    void signalLinkedCommandsRun(QString uuid, QList<DownloadCommand> cmdList, bool isDisableOTPQuery,
                                 bool isShowProgress, bool isShowCmdFinishLog);
    void signalLinkedCommandsEndSend(QString uuid, QMap<QString, QString> endInfoMap = {});
    void signalCommondsRun(QList<DownloadCommand> cmdList);

public slots:
    void slotLinkedMemoryDataReadFinished(QString uuid, uint32_t address, QVector<uint8_t> dataVec);
    void slotLinkedRomMemoryQueried(QString uuid, uint32_t startAddress, uint32_t endAddress, uint32_t unitSize,
                                    uint32_t memorySize);
    void slotLinkedStepFinished(QString uuid, int step, bool result);

protected:
    void changeEvent(QEvent *event) override;

private slots:
    void slotReadBtnClicked();
    void slotEraseBtnClicked();
    void slotEraseDownArrowBtnClicked();
    void slotEraseDownArrowMenuTriggered(QAction *action);
    void slotEraseAllBtnClicked();
    void slotCompareBtnClicked();
    void slotCompareDownArrowBtnClicked();
    void slotCompareDownArrowMenuTriggered(QAction *action);
    void slotMemoryCbbCurrentIndexChanged(int index);

private:
    void initUi();
    QWidget *initTitleUi();
    QWidget *initContentUi();
    void connectSignals();
    void retranslateUi();
    void loadQss();
    void updateCompareTexts();
    void updateEraseTexts();
    void updateAddressLabel();
    // Runs a menu of checkable types under arrow; the chosen action goes to
    // triggered.
    void runTypeMenu(QToolButton *arrow, const QStringList &texts, int current,
                     void (MemoryViewTab::*triggered)(QAction *));

    QString selectedMemoryId() const;
    EMemoryType selectedMemoryType() const;
    void sendMemoryQueryCmd();
    void sendMemoryFlashWordConfig(const QString &words);
    bool isCommandRunNeedShowProgress() const;
    void stopLinkedCommand(const QString &uuid, bool result);
    void releaseComparison();
    // Posts a log line behind the chunk updates already posted.
    void postLog(const QString &line, LogLevel level);

    QLabel *m_titleLabel = nullptr;
    QToolButton *m_readBtn = nullptr;
    QToolButton *m_compareBtn = nullptr;
    QToolButton *m_compareArrow = nullptr;
    QToolButton *m_eraseBtn = nullptr;
    QToolButton *m_eraseArrow = nullptr;
    QLabel *m_memoryLabel = nullptr;
    QComboBox *m_memoryCombo = nullptr;
    QLabel *m_addressLabel = nullptr;
    QLineEdit *m_addressEdit = nullptr;
    QLabel *m_lengthLabel = nullptr;
    QLineEdit *m_lengthEdit = nullptr;
    HexViewWidget *m_hexView = nullptr;

    int m_compareType = 0;  // 0 image comparison, 1 fast verify checksum
    int m_eraseType = 0;    // 0 erase region, 1 erase chip
    QString m_linkId;
    QList<DownloadCommand> m_pendingList;
    const QString m_configAddress = QStringLiteral("0x200");
    MemoryViewLogic::MemoryRange m_range;
    QScopedPointer<MemoryViewLogic::ImageComparison> m_comparison;
};

}  // namespace DevelopViews
