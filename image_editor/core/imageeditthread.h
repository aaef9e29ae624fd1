#pragma once

// Runs the boot-image builder (tools/kvn_img_util in the application folder)
// on the descriptor the controller dock wrote, as "-- create_image <path>",
// and, when the boot-loader firmware is to be signed too, a second time on the
// signing descriptor, after which the certificates are copied next to the
// signed firmware. One thread serves one Generate.
//
// The child's standard input is closed and its output (standard error merged)
// is collected while it runs, up to kMaxOutputBytes. The thread waits for the
// child in 100 ms slices, so the owner's requestInterruption() kills it at
// once; an interrupted run reports nothing. A builder that is missing or
// cannot start ends the run at once as failed.

#include <QString>
#include <QThread>

#include <memory>

class QProcess;

namespace ImageEditor {

struct ImageEditConfig {
    QString jsonPath;      // the image descriptor
    QString blfwJsonPath;  // the boot-loader signing descriptor; empty: no second run
    QString srcSrkPath;    // certificate folder of the signing keys
    QString dstSrkPath;    // where the certificates go beside the signed firmware
};

class ImageEditThread : public QThread
{
    Q_OBJECT
public:
    static constexpr int kPollMs = 100;
    static constexpr int kMaxOutputBytes = 16 * 1024 * 1024;
    // The result of a run that could not start or crashed.
    static constexpr int kFailedToRun = -1;

    ImageEditThread(const ImageEditConfig &config, QObject *parent = nullptr);
    ~ImageEditThread() override;

    // Copies the certificate files (names ending in "_crt.pem" or
    // "_crt.der") below src into dst, keeping their folders; private keys,
    // pass-phrase files and folders named "keys" never leave. Existing files
    // are kept unless overwrite. False at the first failure.
    bool copyDir(const QString &src, const QString &dst, bool overwrite);
    bool copyFile(const QString &src, const QString &dst, bool overwrite);

signals:
    // The whole output of one builder run, as its lines were printed.
    void signalBuilderOutput(QString output);
    // A text of the thread's own (a start failure, the certificate copy).
    void signalAddLogs(QString log);
    void signalFinished(int exitCode);

protected:
    void run() override;

private:
    enum class ERunResult { Finished, Interrupted, FailedToStart };
    // Emits the run's output once the builder has ended.
    ERunResult runBuilder(const QString &program, const QString &descriptor, int *exitCode);

    ImageEditConfig config;
    std::unique_ptr<QProcess> process;  // lives in the thread only
};

}  // namespace ImageEditor
