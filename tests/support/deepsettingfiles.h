#pragma once

// Setting files nested far deeper than the reader takes, as the reader's
// table, the archive import and the start-up of both builds meet them: plain,
// and each with something before the deep part that a strict XML reader
// calls an error while the tree parser reads on.

#include <QByteArray>
#include <QList>

namespace kvntest {

struct DeepSettingFile {
    const char *name;
    QByteArray clear;  // the document text, before scrambling
};

// Levels the documents nest, as a hostile file would.
constexpr int kDeepSettingLevels = 100000;

QList<DeepSettingFile> deepSettingFiles(int levels = kDeepSettingLevels);

// The clear text scrambled as the tools write the setting file.
QByteArray scrambledSettingFile(const QByteArray &clear);

}  // namespace kvntest
