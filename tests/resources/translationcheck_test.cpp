// The translation check on small files: what counts as translated, what as
// two translations of one text, and what the report names.
#include "translationcheck.h"

#include <QByteArray>

#include <gtest/gtest.h>

namespace {

using TranslationCheck::Message;

// Wraps the body in the XML prolog and the TS root, so a test writes just its context elements.
// The file name is what conflict reports print after a context, which is why tests with two files
// pass a second name.
QVector<Message> parse(const char *body, const QString &file = QStringLiteral("a_zh_CN.ts"))
{
    const QByteArray xml = QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n"
                                      "<TS version=\"2.1\" language=\"zh_CN\">\n")
                           + body + "</TS>\n";
    QVector<Message> messages;
    QString error;
    // EXPECT and not ASSERT, because a fatal gtest assertion needs a function that returns void.
    // After a failed read the caller still gets the vector, so callers that index it check its
    // size first.
    EXPECT_TRUE(TranslationCheck::readTs(xml, file, &messages, &error)) << error.toStdString();
    return messages;
}

// Builds a text as the programs would ask for it. The comment stays empty, so the result stands
// for the text without disambiguation; a test that means a disambiguated one sets the comment
// itself.
Message text(const char *context, const char *source)
{
    Message message;
    message.context = QString::fromUtf8(context);
    message.source = QString::fromUtf8(source);
    return message;
}

}  // namespace

TEST(TranslationCheck, ReadsWhetherEachMessageIsFinished)
{
    // One message for each way to be finished or not: plain, marked unfinished, empty, vanished,
    // obsolete, with a disambiguating comment, and plural forms with and without text.
    const QVector<Message> messages = parse(
        "<context><name>A</name>\n"
        "<message><source>Done</source><translation>完成</translation></message>\n"
        "<message><source>Draft</source><translation type=\"unfinished\">草稿</translation></message>\n"
        "<message><source>Empty</source><translation></translation></message>\n"
        "<message><source>Gone</source><translation type=\"vanished\">旧</translation></message>\n"
        "<message><source>Old</source><translation type=\"obsolete\">旧</translation></message>\n"
        "<message><source>Open</source><comment>stage</comment><translation>Open 阶段</translation></message>\n"
        "<message numerus=\"yes\"><source>%n rows</source><translation><numerusform>%n 行</numerusform>"
        "</translation></message>\n"
        "<message numerus=\"yes\"><source>%n cells</source><translation><numerusform></numerusform>"
        "</translation></message>\n"
        "</context>\n");
    // Fatal, because the loop below indexes the eight expected rows by message position and a
    // ninth message would read past them.
    ASSERT_EQ(messages.size(), 8);
    // The rows stand in the order of the messages above. "Draft" shows that text alone is not
    // enough when the type says unfinished, "Empty" that a missing type is not enough without
    // text, and "%n cells" that an empty plural form counts as empty.
    const struct {
        const char *source;
        bool finished;
    } expected[] = {{"Done", true},  {"Draft", false}, {"Empty", false},  {"Gone", false},
                    {"Old", false},  {"Open", true},   {"%n rows", true}, {"%n cells", false}};
    for (int i = 0; i < messages.size(); ++i) {
        EXPECT_EQ(messages[i].context, QStringLiteral("A"));
        EXPECT_EQ(messages[i].source, QString::fromUtf8(expected[i].source));
        EXPECT_EQ(messages[i].finished, expected[i].finished) << expected[i].source;
    }
    // Index 5 is "Open", the one message with a comment element; the comment must land in its own
    // field and leave the source as it is.
    EXPECT_EQ(messages[5].comment, QStringLiteral("stage"));
    EXPECT_EQ(messages[0].translation, QString::fromUtf8("完成"));
}

TEST(TranslationCheck, RefusesWhatIsNoTranslationFile)
{
    QVector<Message> messages;
    QString error;
    // Well-formed XML with another root element: the refusal has to come from the root's name, not
    // from a parse error.
    EXPECT_FALSE(TranslationCheck::readTs("<html></html>", QStringLiteral("x.ts"), &messages, &error));
    EXPECT_FALSE(error.isEmpty());
    // Here the root is right but the document ends with its elements still open. The error string
    // still holds the text of the first call, so the "y.ts:" prefix also proves that this call
    // replaced it.
    EXPECT_FALSE(TranslationCheck::readTs("<TS><context><name>A</name>", QStringLiteral("y.ts"), &messages, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("y.ts:"))) << error.toStdString();
}

TEST(TranslationCheck, NamesEveryTextWithoutAFinishedTranslationInItsContext)
{
    const QVector<Message> translations = parse(
        "<context><name>A</name>\n"
        "<message><source>Done</source><translation>完成</translation></message>\n"
        "<message><source>Draft</source><translation type=\"unfinished\">草稿</translation></message>\n"
        "</context>\n"
        "<context><name>B</name>\n"
        "<message><source>Elsewhere</source><translation>别处</translation></message>\n"
        "</context>\n");
    // The same text and context in a second file counts as well.
    const QVector<Message> second = parse("<context><name>C</name>\n"
                                          "<message><source>Split</source><translation>分</translation></message>\n"
                                          "</context>\n",
                                          QStringLiteral("b_zh_CN.ts"));
    // "Done" and "Split" are covered, the latter by the second file. "Draft" is only unfinished,
    // "Elsewhere" is finished but under context B, and "New" has no entry at all. "New" is asked
    // for twice and must be named once.
    const TranslationCheck::Report report =
        TranslationCheck::check({text("A", "Done"), text("A", "Draft"), text("A", "Elsewhere"), text("A", "New"),
                                 text("A", "New"), text("C", "Split")},
                                translations + second, {});
    EXPECT_EQ(report.untranslated,
              QStringList({"A: \"Draft\"", "A: \"Elsewhere\"", "A: \"New\""}));
    EXPECT_TRUE(report.conflicting.isEmpty());
    // Untranslated texts alone make a report unclean, even with no conflicts.
    EXPECT_FALSE(report.isClean());
}

TEST(TranslationCheck, NamesEveryTranslationOfATextThatHasTwo)
{
    // "Notice" reads 提示 in A and C but 注意 in B, and "Close" differs between A and B. "Open"
    // differs only between its two comments, and "Unused" differs but is left out of the texts
    // below.
    const QVector<Message> first = parse(
        "<context><name>A</name>\n"
        "<message><source>Notice</source><translation>提示</translation></message>\n"
        "<message><source>Close</source><translation>关闭</translation></message>\n"
        "<message><source>Open</source><comment>stage</comment><translation>Open 阶段</translation></message>\n"
        "<message><source>Open</source><translation>打开</translation></message>\n"
        "<message><source>Unused</source><translation>一</translation></message>\n"
        "</context>\n");
    const QVector<Message> second = parse("<context><name>B</name>\n"
                                           "<message><source>Notice</source><translation>注意</translation></message>\n"
                                           "<message><source>Close</source><translation>Close 阶段</translation></message>\n"
                                           "<message><source>Unused</source><translation>二</translation></message>\n"
                                           "</context>\n"
                                           "<context><name>C</name>\n"
                                           "<message><source>Notice</source><translation>提示</translation></message>\n"
                                           "</context>\n",
                                           QStringLiteral("b_zh_CN.ts"));
    // The comment is part of what identifies a text. Without it this entry would equal text("A",
    // "Open") and the stage message would go unrequested.
    Message openStage = text("A", "Open");
    openStage.comment = QStringLiteral("stage");
    const QVector<Message> texts = {text("A", "Notice"), text("B", "Notice"), text("C", "Notice"), text("A", "Close"),
                                    text("B", "Close"), openStage, text("A", "Open")};

    // "Unused" is no text of the programs; the disambiguated "Open" is a text
    // of its own.
    const TranslationCheck::Report strict = TranslationCheck::check(texts, first + second, {});
    EXPECT_TRUE(strict.untranslated.isEmpty());
    // Fatal, since the next checks index both entries.
    ASSERT_EQ(strict.conflicting.size(), 2);
    // The whole string is compared, so layout and order count too. "Close" comes before "Notice"
    // although the texts list "Notice" first, and the translation from b_zh_CN.ts comes before the
    // one from a_zh_CN.ts.
    EXPECT_EQ(strict.conflicting[0].toStdString(),
              "\"Close\" has 2 translations:\n"
              "    \"Close 阶段\" (B in b_zh_CN.ts)\n"
              "    \"关闭\" (A in a_zh_CN.ts)");
    // Contexts that share a translation are gathered on one line, so three contexts give two
    // translations here.
    EXPECT_EQ(strict.conflicting[1].toStdString(),
              "\"Notice\" has 2 translations:\n"
              "    \"提示\" (A in a_zh_CN.ts, C in b_zh_CN.ts)\n"
              "    \"注意\" (B in b_zh_CN.ts)");

    // A context on the list keeps its own translation.
    const TranslationCheck::Report listed = TranslationCheck::check(texts, first + second, {{"B", "Close"}});
    // With B's "Close" excepted, 关闭 from A is the one translation left for that text and the
    // conflict goes away. "Notice" still conflicts in B, because an exception covers a pair of
    // context and text, not the whole context.
    ASSERT_EQ(listed.conflicting.size(), 1);
    EXPECT_TRUE(listed.conflicting[0].startsWith(QStringLiteral("\"Notice\"")));
}

TEST(TranslationCheck, SameTextInOneContextTwiceWithTwoTranslationsIsAConflict)
{
    // Both files use the same context and source, so a check that kept one translation per pair
    // would lose the other and see no conflict.
    const QVector<Message> first = parse("<context><name>A</name>\n"
                                         "<message><source>Memory View</source><translation>内存查看</translation></message>\n"
                                         "</context>\n");
    const QVector<Message> second = parse("<context><name>A</name>\n"
                                          "<message><source>Memory View</source><translation>存储器视图</translation>"
                                          "</message>\n</context>\n",
                                          QStringLiteral("b_zh_CN.ts"));
    const TranslationCheck::Report report = TranslationCheck::check({text("A", "Memory View")}, first + second, {});
    // Two competing translations are still translations: the text is reported as conflicting, not
    // as missing.
    EXPECT_TRUE(report.untranslated.isEmpty());
    ASSERT_EQ(report.conflicting.size(), 1);
    // The translation from the second file must be named as well, not just the one met first.
    EXPECT_TRUE(report.conflicting[0].contains(QString::fromUtf8("存储器视图")));
}
