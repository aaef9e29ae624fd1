#pragma once

// Checks the Chinese translation files against the texts of the programs:
// every text needs a finished translation in its context, and one English
// text reads the same everywhere unless its context truly differs.

#include <QString>
#include <QStringList>
#include <QVector>

class QByteArray;

namespace TranslationCheck {

// One message of a Qt Linguist (.ts) file.
struct Message
{
    QString context;
    QString source;
    QString comment;      // the disambiguation, empty for most texts
    QString translation;  // numerus forms joined by line feeds
    bool finished = false;  // a translation that is neither empty nor marked unfinished or obsolete
    QString file;         // the file it came from, for the report
};

// A text whose translation may differ from the rest in one context.
struct Exception
{
    QString context;
    QString source;
};

// Reads the messages of a .ts file; false with error for a text that is not one.
bool readTs(const QByteArray &xml, const QString &fileName, QVector<Message> *messages, QString *error);

struct Report
{
    // "context: text" of each program text without a finished translation.
    QStringList untranslated;
    // One entry per English text with more than one translation, naming each
    // translation with the contexts and files that give it.
    QStringList conflicting;
    bool isClean() const { return untranslated.isEmpty() && conflicting.isEmpty(); }
};

// programTexts: what lupdate finds in the sources; translations: the
// messages of the Chinese files. Only translations of texts the programs
// have are compared; entries of the exception list are left out of the
// comparison.
Report check(const QVector<Message> &programTexts, const QVector<Message> &translations,
             const QVector<Exception> &differing);

}  // namespace TranslationCheck
