// The editor message lines: composed by the image editor, read back by the
// programming tool with the same reader.
#include "editormessageline.h"
#include "qtprinters.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace EditorMessageLine;

namespace {

// Four comma-separated words. The lock cases below expect the 4 that comes from counting these
// parts.
const QString kKek = QStringLiteral("0x0f0e0d0c,0x0b0a0908,0x07060504,0x03020100");
const QString kSrk = QStringLiteral("0x01234567,0x89ABCDEF,0x00000000,0xFFFFFFFF,0x11111111,0x22222222,0x33333333,"
                                    "0x44444444");

// The line is composed while the table is being built, so a row holds the finished result and the
// loop only compares strings.
struct ComposeCase {
    const char *name;
    QString line;
    QString expected;
};

TEST(EditorMessageLineCompose, LinesHaveTheirFixedForm)
{
    // The lock line carries the number of comma-separated parts, not the words themselves. An
    // empty part counts too, so "0x1,,0x3" gives 3. The enable line keeps its comma when no bit is
    // named, so the payload is "0," and not "0". A # in a file path goes through unescaped.
    const ComposeCase cases[] = {
        {"file", composeFile("/home/u/out.bin"), "MESSAGE#FILE#/home/u/out.bin#MESSAGE"},
        {"file with blanks and #", composeFile("/a b/#x.bin"), "MESSAGE#FILE#/a b/#x.bin#MESSAGE"},
        {"kek", composeExipKek(96, kKek), "MESSAGE#EXIPKEK#96;" + kKek + "#MESSAGE"},
        {"enable on", composeExipEnable(true, "24,12,1"), "MESSAGE#EXIPENABLE#1,24,12,1#MESSAGE"},
        {"enable off, no bit", composeExipEnable(false, QString()), "MESSAGE#EXIPENABLE#0,#MESSAGE"},
        {"lock", composeExipLock(true, 96, kKek), "MESSAGE#EXIPLOCK#1,96,4#MESSAGE"},
        {"lock counts empty parts", composeExipLock(false, 104, "0x1,,0x3"), "MESSAGE#EXIPLOCK#0,104,3#MESSAGE"},
        {"srk", composeSrkHash(32, kSrk), "MESSAGE#SRKHASH#32;" + kSrk + "#MESSAGE"},
        {"open view", composeOpenOtpWriteView(), "MESSAGE#OpenOTPWriteView#MESSAGE"},
    };
    for (const ComposeCase &c : cases)
        EXPECT_EQ(c.line, c.expected) << c.name;
}

// Refusal shows as an empty string. The reader ends a line at LF, so if the first path below were
// let through, its second half would arrive as an OpenOTPWriteView message of its own.
TEST(EditorMessageLineCompose, PayloadWithALineBreakIsRefused)
{
    EXPECT_TRUE(composeFile("/tmp/a\nMESSAGE#OpenOTPWriteView#MESSAGE").isEmpty());
    // A CR alone is refused as well, although the reader does not end a line at one.
    EXPECT_TRUE(composeFile("/tmp/a\r.bin").isEmpty());
    EXPECT_TRUE(composeSrkHash(0, "0x1\n").isEmpty());
    EXPECT_TRUE(composeExipEnable(true, "24,\n12").isEmpty());
}

// The expected kind and payload count only where isMessage is true. The other rows carry
// EKind::Unknown and an empty payload as fillers that are not compared.
struct ParseCase {
    const char *name;
    QString line;
    bool isMessage;
    EKind kind;
    QString payload;
};

TEST(EditorMessageLineParse, OnlyAWholeLineIsAMessage)
{
    // A line is a message when it starts with the opening mark and ends with the closing mark,
    // after at most one LF or CR LF is taken off. The payload then runs from the tag to the last
    // closing mark, so a # or even a whole second message inside it stays payload. A well-marked
    // line with a tag that is not known is still a message, of kind Unknown and with an empty
    // payload. "MESSAGE#MESSAGE" fails because the two marks need 16 characters and it has 15,
    // sharing one #.
    const ParseCase cases[] = {
        {"file", "MESSAGE#FILE#/home/u/out.bin#MESSAGE", true, EKind::File, "/home/u/out.bin"},
        {"kek", "MESSAGE#EXIPKEK#96;" + kKek + "#MESSAGE", true, EKind::ExipKek, "96;" + kKek},
        {"enable", "MESSAGE#EXIPENABLE#0,#MESSAGE", true, EKind::ExipEnable, "0,"},
        {"lock", "MESSAGE#EXIPLOCK#1,96,4#MESSAGE", true, EKind::ExipLock, "1,96,4"},
        {"srk", "MESSAGE#SRKHASH#32;" + kSrk + "#MESSAGE", true, EKind::SrkHash, "32;" + kSrk},
        {"open view", "MESSAGE#OpenOTPWriteView#MESSAGE", true, EKind::OpenOtpWriteView, ""},
        {"LF line end", "MESSAGE#FILE#/x.bin#MESSAGE\n", true, EKind::File, "/x.bin"},
        {"CR LF line end", "MESSAGE#FILE#/x.bin#MESSAGE\r\n", true, EKind::File, "/x.bin"},
        {"path with # keeps it", "MESSAGE#FILE#/a#b.bin#MESSAGE", true, EKind::File, "/a#b.bin"},
        {"empty payload", "MESSAGE#FILE##MESSAGE", true, EKind::File, ""},
        {"two on one line: first tag, rest as payload",
         "MESSAGE#FILE#/a.bin#MESSAGEMESSAGE#SRKHASH#1;x#MESSAGE", true, EKind::File,
         "/a.bin#MESSAGEMESSAGE#SRKHASH#1;x"},
        {"unknown kind", "MESSAGE#COLOUR#red#MESSAGE", true, EKind::Unknown, ""},
        {"tag not at the start", "MESSAGE#xFILE#/a.bin#MESSAGE", true, EKind::Unknown, ""},
        {"tag longer than a kind", "MESSAGE#FILEX#/a.bin#MESSAGE", true, EKind::Unknown, ""},
        {"open view with a payload is no known kind", "MESSAGE#OpenOTPWriteViewX#MESSAGE", true, EKind::Unknown, ""},
        {"kind names are case-sensitive", "MESSAGE#file#/a.bin#MESSAGE", true, EKind::Unknown, ""},
        // The editor echoes its arguments and the files it writes: a file
        // name that holds a message must not make those lines one.
        {"the editor's start line for such a file",
         "KVN Image Helper Start! Args: (\"./kvn_image_helper\", \"--path\", \"fw MESSAGE#SRKHASH#24;0x1#MESSAGE.bin\")",
         false, EKind::Unknown, ""},
        {"its file line", "File /o/MESSAGE#SRKHASH#24;0x1#MESSAGE create success!", false, EKind::Unknown, ""},
        {"text before a message", "built MESSAGE#SRKHASH#104;a,b,c#MESSAGE", false, EKind::Unknown, ""},
        {"text after a message", "MESSAGE#FILE#/x.bin#MESSAGE done", false, EKind::Unknown, ""},
        {"a blank before a message", " MESSAGE#FILE#/x.bin#MESSAGE", false, EKind::Unknown, ""},
        {"a blank after a message", "MESSAGE#FILE#/x.bin#MESSAGE ", false, EKind::Unknown, ""},
        {"a lone CR inside", "MESSAGE#FILE#/x\r.bin#MESSAGE\r\r", false, EKind::Unknown, ""},
        {"markers are case-sensitive", "message#FILE#/a.bin#message", false, EKind::Unknown, ""},
        {"no closing mark", "MESSAGE#FILE#/a.bin", false, EKind::Unknown, ""},
        {"no opening mark", "FILE#/a.bin#MESSAGE", false, EKind::Unknown, ""},
        {"marks overlap", "MESSAGE#MESSAGE", false, EKind::Unknown, ""},
        {"closing mark first", "#MESSAGE then MESSAGE#", false, EKind::Unknown, ""},
        {"empty", "", false, EKind::Unknown, ""},
    };
    for (const ParseCase &c : cases) {
        Message message;
        message.kind = EKind::ExipLock;  // overwritten only for a message
        EXPECT_EQ(parse(c.line, &message), c.isMessage) << c.name;
        // A refused line must leave the caller's message untouched. The kind set beforehand
        // differs from Unknown, so a parse that wrote Unknown before returning false would be
        // noticed here.
        if (!c.isMessage) {
            EXPECT_EQ(message.kind, EKind::ExipLock) << c.name;
            continue;
        }
        EXPECT_EQ(message.kind, c.kind) << c.name;
        EXPECT_EQ(message.payload, c.payload) << c.name;
    }
}

// Ties the two halves together: a change to the composed form that parse does not follow fails
// here, even if the fixed strings above were edited to match. Only the kind is compared; the
// payloads are covered by the parse table.
TEST(EditorMessageLineParse, EveryComposedLineReadsBack)
{
    const QList<QPair<QString, EKind>> lines = {
        {composeFile("/out/image.bin"), EKind::File},
        {composeExipKek(104, kKek), EKind::ExipKek},
        {composeExipEnable(true, "24,12,1"), EKind::ExipEnable},
        {composeExipLock(true, 104, kKek), EKind::ExipLock},
        {composeSrkHash(8, kSrk), EKind::SrkHash},
        {composeOpenOtpWriteView(), EKind::OpenOtpWriteView},
    };
    for (const auto &line : lines) {
        Message message;
        // Stops at the first line that cannot be read, since the kind of an unfilled message would
        // mean nothing.
        ASSERT_TRUE(parse(line.first, &message)) << line.first.toStdString();
        EXPECT_EQ(message.kind, line.second) << line.first.toStdString();
    }
}

// The reader keeps the bytes after the last LF and puts the next piece behind them. Process output
// arrives in pieces of arbitrary size, so a message may be cut anywhere, even inside a mark.
TEST(EditorMessageLineReader, LineSplitAcrossReadsIsReadWhole)
{
    Reader reader;
    // The finished line "[Info] start" is not a message and yields nothing, while "MESSAGE#FI" is
    // held back.
    EXPECT_TRUE(reader.feedMessages("[Info] start\nMESSAGE#FI").isEmpty());
    EXPECT_TRUE(reader.feedMessages("LE#/tmp/out").isEmpty());
    // This piece completes the file message and begins the next one. Only the completed line is
    // reported, and the held part ends in the middle of the closing mark.
    const QList<Message> messages = reader.feedMessages(".bin#MESSAGE\nMESSAGE#SRKHASH#0;0x1#MES");
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].kind, EKind::File);
    EXPECT_EQ(messages[0].payload, "/tmp/out.bin");
    const QList<Message> rest = reader.feedMessages("SAGE\r\n");
    ASSERT_EQ(rest.size(), 1);
    EXPECT_EQ(rest[0].kind, EKind::SrkHash);
    EXPECT_EQ(rest[0].payload, "0;0x1");
}

// The pieces are fed in order to one reader. The lines are what the feeds return together, and
// unfinished is what finish() hands over afterwards.
struct ReaderCase {
    const char *name;
    QList<QByteArray> pieces;
    QStringList lines;
    QString unfinished;
};

TEST(EditorMessageLineReader, LinesFromPieces)
{
    // An empty line is reported as an empty string, not skipped. The length 8 is given because a
    // QByteArray made from the literal alone would stop at the zero byte. In that row "cd" is lost
    // up to the LF, and "ef" starts a fresh line.
    const ReaderCase cases[] = {
        {"one piece, several lines", {"a\nb\n\nc"}, {"a", "b", ""}, "c"},
        {"byte by byte", {"x", "y", "\n", "z"}, {"xy"}, "z"},
        {"CR LF ends a line; a lone CR stays", {"a\r\nb\rc\n"}, {"a", "b\rc"}, ""},
        {"zero byte cuts the line", {QByteArray("ab\0cd\nef", 8)}, {"ab"}, "ef"},
        {"nothing", {}, {}, ""},
    };
    for (const ReaderCase &c : cases) {
        Reader reader;
        QStringList lines;
        for (const QByteArray &piece : c.pieces)
            lines << reader.feed(piece);
        EXPECT_EQ(lines, c.lines) << c.name;
        EXPECT_EQ(reader.finish(), c.unfinished) << c.name;
        // The first finish() empties the reader, so the unfinished rest is handed over once and
        // not a second time.
        EXPECT_EQ(reader.finish(), QString()) << c.name;
    }
}

TEST(EditorMessageLineReader, OverlongLineIsDroppedAndTheNextLineRead)
{
    Reader reader;
    const QByteArray chunk(64 * 1024, 'a');
    // The division rounds down, so the four extra chunks put the line more than three chunks, over
    // 192 KiB, beyond the limit, whatever the limit is.
    for (int i = 0; i < (Reader::kMaxLineBytes / chunk.size()) + 4; ++i)
        EXPECT_TRUE(reader.feed(chunk).isEmpty());
    // The text up to the first LF still belongs to the dropped line, although it ends in a closing
    // mark. Reading starts again after that LF, so one message comes out.
    const QList<Message> messages = reader.feedMessages("tail#MESSAGE\nMESSAGE#FILE#/o.bin#MESSAGE\n");
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].payload, "/o.bin");
}

}  // namespace
