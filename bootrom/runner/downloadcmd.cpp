/*
 * Runs lists of ROM commands over one link to a serial or USB-HID device and reports each step
 * through callbackDownloadTaskUpdate. beforeRunCmds() sets the line speed, asks the ROM what it
 * supports and opens the link; runCmds() expands and checks a list, then sends its commands
 * through runCmd() and dispatchCmd() until one fails or a stop is requested; afterRunCmds()
 * restores the speed and closes the link. m_taskInfo is the state sent with each update. The link
 * pointer is guarded by m_linkMutex and the stop flag is atomic, so slotTerminate() can act during
 * a running command.
 */
#include "downloadcmd.h"

#include <QDebug>
#include <QMutexLocker>

#include "appconfiginfo.h"
#include "romcmd.h"
#include "utils.h"

namespace RomCmd {

const QString DownloadCmd::LinkedStepInfoQueryCmd = QStringLiteral("linkedStepInfoQueryCmd");

namespace {

// Types of the runner's own signals that cross to the GUI thread queued.
void registerRunnerMetaTypes()
{
    // The initialiser of a function-local static runs once per process, even when tasks are
    // constructed on several threads at the same time.
    static const bool done = [] {
        registerRomMetaTypes();
        qRegisterMetaType<uint32_t>("uint32_t");
        qRegisterMetaType<QVector<uint8_t>>("QVector<uint8_t>");
        return true;
    }();
    Q_UNUSED(done);
}

// The speed-change argument of config-rte: three meaningful words.
constexpr uint32_t kConfigRteLength = 12;

} // namespace

DownloadCmd::DownloadCmd(const QVariant &device, EDeviceType type, QObject *parent)
    : QObject(parent)
    , m_device(device)
    , m_deviceType(type)
{
    registerRunnerMetaTypes();
    m_taskInfo.deviceType = type;
    // If the variant does not hold the record its type calls for, the id stays empty and the
    // support flag keeps its initial value.
    if (type == DeviceUart && device.canConvert<SerialPortInfo>()) {
        const SerialPortInfo info = device.value<SerialPortInfo>();
        m_deviceId = info.portName;
        m_isRomSupportNewCommands = info.isRomSupportNewCommands;
    } else if (type == DeviceUsbHid && device.canConvert<UsbInfo>()) {
        const UsbInfo info = device.value<UsbInfo>();
        m_deviceId = info.devicePath;
        m_isRomSupportNewCommands = info.isRomSupportNewCommands;
    }
}

DownloadCmd::~DownloadCmd()
{
    // A task that ends without afterRunCmds must not leave the ROM at a
    // line speed the next run cannot reach.
    if (hasRomCmd())
        afterRunCmds();
}

bool DownloadCmd::hasRomCmd() const
{
    // slotTerminate() may use the pointer from another thread, so even a null check takes the
    // lock.
    QMutexLocker locker(&m_linkMutex);
    return m_romCmd != nullptr;
}

void DownloadCmd::emitTaskUpdate()
{
    emit callbackDownloadTaskUpdate(m_deviceId, m_taskInfo);
}

void DownloadCmd::markStopped()
{
    // The link's own callback may have announced the stop already; this keeps it from being
    // announced twice.
    if (m_taskInfo.status == DeviceStatusStop)
        return;
    m_taskInfo.status = DeviceStatusStop;
    emitTaskUpdate();
}

QVariant DownloadCmd::deviceAtBaudRate(int baudRate) const
{
    // Works on a copy, so m_device keeps the configured speed.
    SerialPortInfo info = m_device.value<SerialPortInfo>();
    info.baudRate = baudRate;
    return QVariant::fromValue(info);
}

// ---- link ---------------------------------------------------------------

void DownloadCmd::openRomCmd(const QVariant &device)
{
    // Ends an earlier link first; overwriting its pointer below would leak it.
    deleteRomCmd();
    auto *link = new RomCmd(device, m_deviceType);
    // A configured value of 0 or less leaves the link's own time-out in force.
    if (AppConfigInfo::instance().cmdTimeout > 0)
        link->setCustomTimeout(static_cast<unsigned int>(AppConfigInfo::instance().cmdTimeout));
    connectSignals(link);
    // Remembered so that afterRunCmds() can tell whether this link still matches the ROM's speed.
    if (m_deviceType == DeviceUart)
        m_linkBaudRate = device.value<SerialPortInfo>().baudRate;
    // Storing the pointer and reading the stop flag under one lock leaves no gap. slotTerminate()
    // sets the flag before it takes the lock: if it gets the lock first, the flag is seen here; if
    // it comes second, it finds the new link and ends it itself.
    QMutexLocker locker(&m_linkMutex);
    m_romCmd = link;
    // A stop requested before this link existed applies to it as well.
    if (m_stopRequested.load())
        link->terminate();
}

void DownloadCmd::newRomCmd()
{
    openRomCmd(m_device);
}

void DownloadCmd::deleteRomCmd()
{
    RomCmd *link = nullptr;
    {
        // The pointer is taken out under the lock and the link deleted after it. slotTerminate()
        // holds the same lock during its terminate() call, so the link cannot disappear under it,
        // and a later stop finds null.
        QMutexLocker locker(&m_linkMutex);
        link = m_romCmd;
        m_romCmd = nullptr;
    }
    if (!link)
        return;
    // Signals sent while the link is being destroyed must no longer reach this object's slots.
    disconnectSignals(link);
    delete link;
}

void DownloadCmd::connectSignals(RomCmd *link)
{
    // Direct: the slots run inside the link call, in the worker thread, so
    // everything they learn is known once that call returns.
    connect(link, &RomCmd::signalAddLogs, this, &DownloadCmd::signalAddLogs, Qt::DirectConnection);
    connect(link, &RomCmd::signalRTEQueried, this, &DownloadCmd::slotRTEQueried, Qt::DirectConnection);
    connect(link, &RomCmd::signalMemoryReadProgress, this, &DownloadCmd::slotMemoryReadProgress,
            Qt::DirectConnection);
    connect(link, &RomCmd::signalMemory2FileReadProgress, this, &DownloadCmd::slotMemory2FileReadProgress,
            Qt::DirectConnection);
    connect(link, &RomCmd::signalMemoryWriteProgress, this, &DownloadCmd::slotMemoryWriteProgress,
            Qt::DirectConnection);
    connect(link, &RomCmd::signalFile2MemoryWriteProgress, this, &DownloadCmd::slotFile2MemoryWriteProgress,
            Qt::DirectConnection);
    connect(link, &RomCmd::signalImageLoadProgress, this, &DownloadCmd::slotImageLoadProgress,
            Qt::DirectConnection);
    connect(link, &RomCmd::callbackTerminate, this, &DownloadCmd::slotTerminateCallback, Qt::DirectConnection);
}

void DownloadCmd::disconnectSignals(RomCmd *link)
{
    // Mirrors connectSignals(): a connection added there needs its counterpart here.
    disconnect(link, &RomCmd::signalAddLogs, this, &DownloadCmd::signalAddLogs);
    disconnect(link, &RomCmd::signalRTEQueried, this, &DownloadCmd::slotRTEQueried);
    disconnect(link, &RomCmd::signalMemoryReadProgress, this, &DownloadCmd::slotMemoryReadProgress);
    disconnect(link, &RomCmd::signalMemory2FileReadProgress, this, &DownloadCmd::slotMemory2FileReadProgress);
    disconnect(link, &RomCmd::signalMemoryWriteProgress, this, &DownloadCmd::slotMemoryWriteProgress);
    disconnect(link, &RomCmd::signalFile2MemoryWriteProgress, this, &DownloadCmd::slotFile2MemoryWriteProgress);
    disconnect(link, &RomCmd::signalImageLoadProgress, this, &DownloadCmd::slotImageLoadProgress);
    disconnect(link, &RomCmd::callbackTerminate, this, &DownloadCmd::slotTerminateCallback);
}

// ---- before and after a run ----------------------------------------------

bool DownloadCmd::beforeRunCmds()
{
    qInfo().noquote() << QStringLiteral("Before run commands, run pre-commands:");

    if (m_deviceType == DeviceUart) {
        const SerialPortInfo port = m_device.value<SerialPortInfo>();
        // The ROM is addressed at DefaultRomBaudRate first, so a different speed has to be
        // requested over a temporary link at the default one. That link goes out of scope before
        // the next one to the same port is made.
        if (port.baudRate != DefaultRomBaudRate) {
            m_currentRomBaudRate = port.baudRate;
            RomCmdRaii temporary(deviceAtBaudRate(DefaultRomBaudRate), m_deviceType);
            SerialInfParam param;
            param.words = 3;
            param.periphMask = 1;
            param.speed = uint32_t(m_currentRomBaudRate);
            const int status = temporary.getRomCmd()->configRTE(&param, kConfigRteLength);
            if (status != PkgOk) {
                qCritical().noquote().nospace() << QStringLiteral("ConfigRTE failed!") << QStringLiteral(" peripheral: ") << 1
                                      << QStringLiteral(" baudRate: ") << m_currentRomBaudRate
                                      << QStringLiteral(" status: ") << status << QStringLiteral(" message: ")
                                      << getPackageStatusMsg(status);
                // The ROM is taken to be still at the default speed, so afterRunCmds() will not
                // try to restore it.
                m_currentRomBaudRate = DefaultRomBaudRate;
                return false;
            }
        }
    }

    {
        // Uses m_device as configured, which is the speed the ROM was just switched to. The direct
        // connection delivers the answer to slotRTEQueried() before queryRTE() returns.
        RomCmdRaii query(m_device, m_deviceType);
        connect(query.getRomCmd(), &RomCmd::signalRTEQueried, this, &DownloadCmd::slotRTEQueried,
                Qt::DirectConnection);
        const int status = query.getRomCmd()->queryRTE(RteSupportedCommands, 0);
        if (status != PkgOk) {
            qCritical().noquote().nospace() << QStringLiteral("QueryRTE command failed!") << QStringLiteral(" message: ")
                                  << getPackageStatusMsg(status);
            // Not fatal to the run: only lists that need the newer commands are then refused, by
            // checkRomSupportNewCommands().
            m_isRomSupportNewCommands = false;
        }
    }

    // Opened only now, after the query link has ended with its block.
    newRomCmd();
    return true;
}

bool DownloadCmd::changeRomBaudrate(int baudRate)
{
    if (m_deviceType != DeviceUart)
        return true;
    const SerialPortInfo port = m_device.value<SerialPortInfo>();
    if (port.baudRate == baudRate)
        return true;

    const int oldBaudRate = port.baudRate;
    // Noted before the command is sent and put back below if it fails, so that afterRunCmds()
    // knows which speed to undo.
    m_currentRomBaudRate = baudRate;
    // The request itself still travels at the old speed, the one in m_device. Neither m_device nor
    // the link in m_romCmd is changed here.
    RomCmdRaii temporary(m_device, m_deviceType);
    SerialInfParam param;
    param.words = 3;
    param.periphMask = 1;
    param.speed = uint32_t(baudRate);
    const int status = temporary.getRomCmd()->configRTE(&param, kConfigRteLength);
    if (status == PkgOk)
        return true;
    qCritical().noquote().nospace() << QStringLiteral("ConfigRTE failed!") << QStringLiteral(" peripheral: ") << 1
                          << QStringLiteral(" baudRate: ") << baudRate << QStringLiteral(" status: ") << status
                          << QStringLiteral(" message: ") << getPackageStatusMsg(status);
    m_currentRomBaudRate = oldBaudRate;
    return false;
}

bool DownloadCmd::afterRunCmds()
{
    // Nothing to restore when the ROM is at the default speed already, or when m_keepBaudRate asks
    // for the current one to stay.
    if (m_currentRomBaudRate != DefaultRomBaudRate && !m_keepBaudRate.load()) {
        qInfo().noquote() << QStringLiteral("afterRunCmds reset config.");
        // The link must speak the ROM's current speed: a list may have
        // changed it, and a linked task may have closed the link.
        if (!hasRomCmd() || m_linkBaudRate != m_currentRomBaudRate)
            openRomCmd(deviceAtBaudRate(m_currentRomBaudRate));
        DownloadCommand restore(CmdConfigRte, {{DownloadParamKey::baudRate, QString::number(DefaultRomBaudRate)}});
        restore.id = Utils::createUuid();
        // Sent even after a stop: it is not part of the list.
        if (!dispatchCmd(restore))
            qCritical().noquote() << QStringLiteral("Reset config failed!");
    }
    // A failed reset is only logged; the link is closed and true returned either way.
    deleteRomCmd();
    return true;
}

// ---- lists ----------------------------------------------------------------

QList<DownloadCommand> DownloadCmd::optimizeCmds(const QList<DownloadCommand> &list) const
{
    QList<DownloadCommand> cmds = list;
    // Goes from the back, so an insertion shifts only entries already visited. With a write that
    // wants verifying followed by a reset, i = 1 passes the reset and i = 0 inserts at 1, giving
    // write, verify, reset.
    for (int i = cmds.size() - 1; i >= 0; --i) {
        const DownloadCommand &cmd = cmds.at(i);
        if (cmd.type == CmdWriteMemory && cmd.params.value(DownloadParamKey::verifyChecksum) == QLatin1String("1")) {
            // Built before the insertion, which may move the list's storage and leave the cmd
            // reference dangling.
            DownloadCommand verify(CmdVerifyChecksum, cmd.params);
            verify.id = Utils::createUuid();
            cmds.insert(i + 1, verify);
        }
    }
    return cmds;
}

bool DownloadCmd::checkRomSupportNewCommands(const QList<DownloadCommand> &list) const
{
    for (const DownloadCommand &cmd : list) {
        // A query of id 5 needs the newer ROM too, except in the linked step that carries the
        // LinkedStepInfoQueryCmd name. The first such command settles the answer, since the
        // support flag is the same for the whole list.
        const bool needsNew =
            cmd.type == CmdVerifyChecksum
            || (cmd.type == CmdQueryRte && cmd.params.value(DownloadParamKey::rteId) == QLatin1String("5")
                && m_linkedStepName != LinkedStepInfoQueryCmd);
        if (needsNew)
            return m_isRomSupportNewCommands;
    }
    return true;
}

void DownloadCmd::updateShowProgressStatus(const QList<DownloadCommand> &list)
{
    m_isShowProgress = true;
    for (const DownloadCommand &cmd : list) {
        // One erase anywhere in the list turns progress off for the entire list, not just for that
        // command.
        if (cmd.type == CmdEraseRegion || cmd.type == CmdEraseChip) {
            m_isShowProgress = false;
            return;
        }
    }
}

bool DownloadCmd::runCmds(const QList<DownloadCommand> &list)
{
    // beforeRunCmds() or newRomCmd() must have opened a link; without one the list fails with no
    // status update.
    if (!hasRomCmd())
        return false;

    // Expanded before the support check, so that the inserted verify commands are checked and
    // counted as well.
    const QList<DownloadCommand> cmds = optimizeCmds(list);
    if (!checkRomSupportNewCommands(cmds)) {
        emit signalAddLogs(tr("There exists not supported commands, please reconnect the device and try again!"),
                           LogError);
        m_taskInfo.status = DeviceStatusUnsupportedCommands;
        m_taskInfo.commandIndex = 0;
        m_taskInfo.commandCount = 0;
        m_taskInfo.progress = 0;
        m_taskInfo.total = 0;
        emitTaskUpdate();
        return false;
    }

    m_taskInfo.commandCount = cmds.size();
    bool result = true;
    for (int i = 0; i < cmds.size(); ++i) {
        // A stop that arrives between two commands ends the list before the next one is announced.
        if (isStopRequested()) {
            markStopped();
            return false;
        }
        const DownloadCommand &cmd = cmds.at(i);
        // Counted from 1 for display: a list of three reports 1, 2 and 3 of 3.
        m_taskInfo.commandIndex = i + 1;
        m_taskInfo.status = DeviceStatusRunCommand;
        m_taskInfo.progress = 0;
        m_taskInfo.total = 0;
        m_taskInfo.commandType = cmd.type;
        emitTaskUpdate();

        result = runCmd(cmd);
        if (!result) {
            // A stop has been announced already and must not be overwritten as a failure.
            if (m_taskInfo.status != DeviceStatusStop) {
                m_taskInfo.status = DeviceStatusFailed;
                emitTaskUpdate();
            }
            return false;
        }
        // Finish is reported only after the last command has succeeded. An empty list never gets
        // here and returns true without an update.
        if (i == cmds.size() - 1) {
            m_taskInfo.status = DeviceStatusFinish;
            m_taskInfo.progress = 100;
            m_taskInfo.total = 100;
            emitTaskUpdate();
        }
    }
    return result;
}

bool DownloadCmd::runCmd(const DownloadCommand &cmd)
{
    if (!hasRomCmd())
        return false;
    if (isStopRequested()) {
        markStopped();
        return false;
    }
    const bool result = dispatchCmd(cmd);
    // A stopped transfer may still report success for the part it moved;
    // what a stop cut short is never a finished command.
    if (isStopRequested()) {
        markStopped();
        return false;
    }
    return result;
}

bool DownloadCmd::dispatchCmd(const DownloadCommand &cmd)
{
    // Checked here as well because afterRunCmds() calls this directly, past the checks in
    // runCmd().
    if (!hasRomCmd())
        return false;
    switch (cmd.type) {
    case CmdQueryRte:
        return queryRte(cmd);
    case CmdConfigRte:
        return configRte(cmd);
    case CmdConfigMemory:
        return configMemory(cmd);
    case CmdWriteMemory:
        return writeMemory(cmd);
    case CmdReadMemory:
        return readMemory(cmd);
    case CmdLoadImage:
        return loadImage(cmd);
    case CmdEraseRegion:
        // Nothing here depends on the outcome of the attribute query; the erase follows in any
        // case. The same holds for the chip erase.
        queryMemoryAttribute(cmd);
        return eraseRegion(cmd);
    case CmdEraseChip:
        queryMemoryAttribute(cmd);
        return eraseChip(cmd);
    case CmdReset:
        return reset(cmd);
    case CmdVerifyChecksum:
        return verifyChecksum(cmd);
    default:
        emit signalAddLogs(tr("Can not find command: ") + RomCmdNameMap.value(ECommandNames(cmd.type)), LogError);
        return false;
    }
}

// ---- stop -------------------------------------------------------------------

void DownloadCmd::slotTerminate()
{
    // Set before the lock is taken, which openRomCmd() relies on. The flag also stops the list
    // when no link exists at the moment, as the checks between commands read it.
    m_stopRequested.store(true);
    QMutexLocker locker(&m_linkMutex);
    if (m_romCmd)
        m_romCmd->terminate();
}

void DownloadCmd::slotTerminateCallback()
{
    // Runs inside the link call, so runCmds() already finds the stop status when that call returns
    // and does not report a failure.
    m_taskInfo.status = DeviceStatusStop;
    emitTaskUpdate();
}

// ---- texts ----------------------------------------------------------------

QString DownloadCmd::getPackageStatusMsg(int status)
{
    // A status without an entry in the map yields an empty text.
    QString text = PkgStatusMsgMap.value(EPackageStatus(status));
    if (status == PkgOpenDeviceFailed)
        text += tr("! Please ensure this tool have right permissions to open device!");
    return text;
}

QString DownloadCmd::getCmdName(uint32_t tag)
{
    // Takes the protocol's command tags, not the command types that dispatchCmd() switches on;
    // both erase commands share the one name here.
    switch (tag) {
    case TagQueryRte:
        return QStringLiteral("query-rte");
    case TagConfigRte:
        return QStringLiteral("config-rte");
    case TagConfigMemory:
        return QStringLiteral("configure-memory");
    case TagWriteMemory:
        return QStringLiteral("write-memory");
    case TagReadMemory:
        return QStringLiteral("read-memory");
    case TagLoadImage:
        return QStringLiteral("load-image");
    case TagErase:
        return QStringLiteral("erase");
    case TagReset:
        return QStringLiteral("reset");
    case TagGenKeyBlob:
        return QStringLiteral("gen-fwbob");
    case TagVerifyChecksum:
        return QStringLiteral("verify-checksum");
    default:
        return QStringLiteral("Unknown command");
    }
}

} // namespace RomCmd
