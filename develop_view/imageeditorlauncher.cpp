/*
 * Runs the image editor as a child process and turns what it prints into signals. start replaces
 * the process and the line reader together; from then on each piece of output goes through the
 * reader and dispatch, which picks the signal for a message. close cuts the connection and kills
 * the process, and both start and the destructor rely on it to leave no editor behind.
 */
#include "imageeditorlauncher.h"

#include <QFileInfo>
#include <QProcess>

namespace DevelopViews {

const QString ImageEditorLauncher::programName = QStringLiteral("kvn_image_helper");

// Each option and its value is an entry of its own, so a path with blanks needs no quoting.
QStringList ImageEditorLauncher::arguments(const QString &soc, bool english, bool userData, const QString &path)
{
    return {QStringLiteral("--soc"),
            soc,
            QStringLiteral("--language"),
            english ? QStringLiteral("EN") : QStringLiteral("CN"),
            QStringLiteral("--type"),
            userData ? QStringLiteral("user_data") : QStringLiteral("boot_image"),
            QStringLiteral("--path"),
            path,
            QStringLiteral("--mfg_tool")};
}

ImageEditorLauncher::ImageEditorLauncher(QObject *parent)
    : QObject(parent)
{
}

ImageEditorLauncher::~ImageEditorLauncher()
{
    close();
}

bool ImageEditorLauncher::start(const QString &appFolder, const QStringList &arguments)
{
    const QString program = appFolder + QLatin1Char('/') + programName;
    // Checked before close(), so a missing program leaves an editor that is already running
    // untouched.
    if (!QFileInfo(program).isFile()) {
        emit signalAddLogs(QStringLiteral("Cannot find ") + program, LogError);
        return false;
    }
    close();
    // A fresh reader drops a half line of the previous editor, which would otherwise be glued to
    // the first line of the new one.
    m_reader = EditorMessageLine::Reader();
    auto process = std::make_shared<QProcess>();
    process->setWorkingDirectory(appFolder);
    // Nobody reads the editor's standard error: left in a pipe it would
    // pile up in memory for as long as the editor runs.
    process->setStandardErrorFile(QProcess::nullDevice());
    connect(process.get(), &QProcess::readyReadStandardOutput, this, &ImageEditorLauncher::slotReadStandardOutput);
    m_process = process;
    // The process starts in the background: true from this method means the launch was requested,
    // and isRunning tells the state afterwards.
    m_process->start(program, arguments, QIODevice::ReadWrite);
    return true;
}

void ImageEditorLauncher::close()
{
    if (!m_process)
        return;
    // Disconnecting first keeps output that arrives during the shutdown from reaching the slot.
    m_process->disconnect(this);
    m_process->close();
    m_process.reset();
}

bool ImageEditorLauncher::isRunning() const
{
    return m_process && m_process->state() != QProcess::NotRunning;
}

void ImageEditorLauncher::slotReadStandardOutput()
{
    if (!m_process)
        return;
    // One read may hold no whole message or several. The list is local, so a receiver that
    // restarts the editor does not disturb the loop.
    const QList<EditorMessageLine::Message> messages = m_reader.feedMessages(m_process->readAllStandardOutput());
    for (const EditorMessageLine::Message &message : messages)
        dispatch(message);
}

void ImageEditorLauncher::dispatch(const EditorMessageLine::Message &message)
{
    using EditorMessageLine::EKind;
    switch (message.kind) {
    case EKind::File:
        emit signalImagePathUpdated(message.payload);
        break;
    case EKind::ExipKek:
        emit signalOTPEXIPAdded(message.payload);
        break;
    case EKind::ExipEnable:
        emit signalOTPEXIPEnabled(message.payload);
        break;
    case EKind::ExipLock:
        emit signalOTPEXIPLocked(message.payload);
        break;
    case EKind::SrkHash:
        emit signalOTPSRKHashAdded(message.payload);
        break;
    case EKind::OpenOtpWriteView:
        emit signalOTPWriteViewShown();
        break;
    case EKind::Unknown:
        break;
    }
}

}  // namespace DevelopViews
