#pragma once

// The real image builder run on a descriptor file, for the tests that check
// what the editor's pages write against what the builder makes of it.

#include <QByteArray>
#include <QFileInfo>
#include <QProcess>
#include <QString>

namespace kvntest {

// What one run of the builder left.
struct BuilderRun {
    bool finished = false;    // false: it was still running when the wait ended
    bool normalExit = false;  // false: it crashed
    int exitCode = -1;
    QByteArray output;        // what it printed, both channels interleaved
};

// Runs "create_image" on the descriptor, in the descriptor's folder so that
// relative paths in it name files beside it, waiting at most timeoutMs.
inline BuilderRun runImageBuilder(const QString &descriptorPath, int timeoutMs = 60000)
{
    QProcess builder;
    builder.setWorkingDirectory(QFileInfo(descriptorPath).absolutePath());
    builder.setProcessChannelMode(QProcess::MergedChannels);
    builder.start(QStringLiteral(KVN_APP_DIR "/tools/kvn_img_util"), {"--", "create_image", descriptorPath});
    BuilderRun run;
    run.finished = builder.waitForFinished(timeoutMs);
    run.normalExit = builder.exitStatus() == QProcess::NormalExit;
    run.exitCode = builder.exitCode();
    run.output = builder.readAll();
    return run;
}

}  // namespace kvntest
