#pragma once

// Setting files a hostile hand made, as the reader's tables, the archive
// import and the start-up of both builds meet them: nested far deeper than
// the reader takes (plain, and each with something before the deep part that
// a strict XML reader calls an error while the tree parser reads on), and a
// few megabytes of references to a declared entity that would expand into
// gigabytes of text.

#include <QByteArray>
#include <QList>

namespace kvntest {

struct HostileSettingFile {
    const char *name;
    QByteArray clear;     // the document text, before scrambling
    const char *refusal;  // what the reader's warning gives after "read failed: "
};

// Levels the documents nest, as a hostile file would.
constexpr int kDeepSettingLevels = 100000;

QList<HostileSettingFile> deepSettingFiles(int levels = kDeepSettingLevels);

// The reader's refusal of a document type that declares an entity.
constexpr const char *kEntityRefusal = "an entity declared in the document type";

// An entity of 4,000 characters referred to throughout a setting file of
// under 8 MiB once scrambled: 1,550,000 times in one element, once in each of
// 460,000 elements, 1,550,000 times in one attribute value, and a parameter
// entity 1,550,000 times in the document type.
QList<HostileSettingFile> expandingSettingFiles();

// The document type of root that declares the entity "e" of 4,000
// characters, and count references to it.
QByteArray entityDeclaration(const QByteArray &root);
QByteArray entityReferences(int count);

// The clear text scrambled as the tools write the setting file.
QByteArray scrambledSettingFile(const QByteArray &clear);

}  // namespace kvntest
