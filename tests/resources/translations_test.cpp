// The Chinese interface against the sources: every text lupdate finds in the
// three graphical programs has a finished translation in
// resources/translations/*_zh_CN.ts, and one English text reads the same
// wherever it appears.
#include "translationcheck.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using TranslationCheck::Exception;
using TranslationCheck::Message;

// The folders whose sources are compiled into kvn_manufacturing_gui (both
// builds) and kvn_image_helper.
const QStringList programSources = {"common", "bootrom", "develop_view", "production_view", "image_editor"};

// Texts whose Chinese truly differs from the same English text elsewhere,
// each with the reason. Every other English text has one translation.
const QVector<Exception> differingContexts = {
    // The command dialog's stage selector names the stages as the production
    // command tree does ("Open 阶段", "Close 阶段"), not the actions of a
    // button that opens a file or closes a window.
    {"CommandDlg", "Open"},
    {"CommandDlg", "Close"},
};

QString sourcePath(const QString &relative)
{
    return QDir(QStringLiteral(KVN_SOURCE_DIR)).filePath(relative);
}

bool readFile(const QString &path, QVector<Message> *messages, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = path + QStringLiteral(": ") + file.errorString();
        return false;
    }
    return TranslationCheck::readTs(file.readAll(), QDir(sourcePath({})).relativeFilePath(path), messages, error);
}

// What lupdate finds in the program sources, as it would write a new .ts file.
bool programTexts(const QString &folder, QVector<Message> *texts, QString *error)
{
    const QString output = QDir(folder).filePath(QStringLiteral("found.ts"));
    QStringList arguments{QStringLiteral("-silent"), QStringLiteral("-no-obsolete"), QStringLiteral("-locations"),
                          QStringLiteral("none")};
    for (const QString &source : programSources)
        arguments << sourcePath(source);
    arguments << QStringLiteral("-ts") << output;
    QProcess lupdate;
    lupdate.setProcessChannelMode(QProcess::MergedChannels);  // its notes only matter when it fails
    lupdate.start(QStringLiteral(KVN_LUPDATE), arguments);
    if (!lupdate.waitForFinished(120000) || lupdate.exitStatus() != QProcess::NormalExit || lupdate.exitCode() != 0) {
        *error = QStringLiteral("lupdate failed: ") + lupdate.errorString() + QLatin1Char('\n')
                 + QString::fromLocal8Bit(lupdate.readAll());
        return false;
    }
    return readFile(output, texts, error);
}

// Every text lupdate finds in the programs has one finished translation in
// the .ts files that match pattern. A text without one would, in a window
// switched live, still be answered by the other language's translator where
// one is installed besides the window's own.
void expectOneFinishedTranslationEach(const QString &pattern, const char *language)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QVector<Message> texts;
    QString error;
    ASSERT_TRUE(programTexts(folder.path(), &texts, &error)) << error.toStdString();
    ASSERT_GT(texts.size(), 1000) << "lupdate found too few texts; are the sources where the test looks?";

    QVector<Message> translations;
    const QDir translationsDir(sourcePath(QStringLiteral("resources/translations")));
    const QStringList files = translationsDir.entryList({pattern}, QDir::Files, QDir::Name);
    ASSERT_FALSE(files.isEmpty());
    for (const QString &name : files)
        ASSERT_TRUE(readFile(translationsDir.filePath(name), &translations, &error)) << error.toStdString();

    const TranslationCheck::Report report = TranslationCheck::check(texts, translations, differingContexts);
    EXPECT_TRUE(report.untranslated.isEmpty())
        << report.untranslated.size() << " texts of the programs lack a finished " << language << " translation:\n  "
        << report.untranslated.join(QStringLiteral("\n  ")).toStdString();
    EXPECT_TRUE(report.conflicting.isEmpty())
        << report.conflicting.size() << " English texts have more than one " << language << " translation:\n  "
        << report.conflicting.join(QStringLiteral("\n  ")).toStdString();
}

}  // namespace

TEST(Translations, EveryProgramTextHasOneFinishedChineseTranslation)
{
    expectOneFinishedTranslationEach(QStringLiteral("*_zh_CN.ts"), "Chinese");
}

TEST(Translations, EveryProgramTextHasOneFinishedEnglishTranslation)
{
    expectOneFinishedTranslationEach(QStringLiteral("*_en.ts"), "English");
}
