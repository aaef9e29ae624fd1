#pragma once

// The image editor as a child of the image programming tab: at most one
// editor at a time, started from the application folder, never waited for.
// Its standard output is read as whole editor message lines, which come back
// as signals; its standard error is discarded.

#include "devicetypes.h"
#include "editormessageline.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class QProcess;

namespace DevelopViews {

class ImageEditorLauncher : public QObject
{
    Q_OBJECT
public:
    static const QString programName;  // "kvn_image_helper"

    // The editor's command line: "--soc" soc, "--language" "EN" or "CN",
    // "--type" "boot_image" or "user_data", "--path" path (possibly empty),
    // "--mfg_tool".
    static QStringList arguments(const QString &soc, bool english, bool userData, const QString &path);

    explicit ImageEditorLauncher(QObject *parent = nullptr);
    ~ImageEditorLauncher() override;

    // Ends a running editor and starts a new one in appFolder; false (with
    // "Cannot find " and the program path) when the editor is not there.
    bool start(const QString &appFolder, const QStringList &arguments);
    // Ends the running editor, if any.
    void close();
    bool isRunning() const;

signals:
    void signalAddLogs(QString log, LogLevel level = LogDebug);
    void signalImagePathUpdated(QString path);
    void signalOTPEXIPAdded(QString exipStr);
    void signalOTPEXIPEnabled(QString enableStr);
    void signalOTPEXIPLocked(QString exipLockStr);
    void signalOTPSRKHashAdded(QString srkHash);
    void signalOTPWriteViewShown();

private slots:
    void slotReadStandardOutput();

private:
    void dispatch(const EditorMessageLine::Message &message);

    std::shared_ptr<QProcess> m_process;
    EditorMessageLine::Reader m_reader;
};

}  // namespace DevelopViews
