// The meter in front of the workbook's XML parser: each text run, attribute
// value and piece of markup measured as the parser would hold it, the stream
// stopped at the character that passes a bound, whatever pieces the
// characters come in.
#include "xmltextmeter.h"

#include <gtest/gtest.h>

namespace {

constexpr int kText = 8;
constexpr int kMarkup = 40;

struct MeterCase {
    const char *name;
    // "|" stands before the character that passes a bound (it is no part of
    // the document); without it the whole document passes.
    QString document;
    XmlTextMeter::EExcess excess;
    int line;
};

using E = XmlTextMeter::EExcess;

TEST(XmlTextMeter, StopsAtTheCharacterThatTakesAPiecePastItsBound)
{
    const MeterCase cases[] = {
        {"text at the bound", "<a>12345678</a>", E::None, 1},
        {"text past the bound", "<a>12345678|9</a>", E::Text, 1},
        {"runs of two elements", "<a>12345678</a><b>12345678</b>", E::None, 1},
        {"comments and instructions count nothing", "<a>1234<!--xxxx-->56<?p x?>78</a>", E::None, 1},
        {"CDATA joins the run", "<a>12<![CDATA[345]]>678|9</a>", E::Text, 1},
        {"the end of a CDATA section is no text", "<a><![CDATA[1234567]]]></a>", E::None, 1},
        {"a bracket before the end is", "<a><![CDATA[12345678]]|]></a>", E::Text, 1},
        {"references count what they stand for", "<a>&#65;&#x1F600;&amp;1234</a>", E::None, 1},
        {"a reference past the bound", "<a>1234567&#x1F600|;</a>", E::Text, 1},
        {"CR LF is one line end", "<a>\r\n\r\n123456</a>", E::None, 3},
        {"lines are counted", "<a>\n<b/>\n<b>12345678|9</b></a>", E::Text, 3},
        {"attribute value at the bound", "<a x=\"12345678\" y='12345678'/>", E::None, 1},
        {"attribute value past the bound", "<a x='1&#65;345678|9'/>", E::AttributeValue, 1},
        {"a quote of the other kind is text", "<a x=\"1'345678|9\"/>", E::AttributeValue, 1},
        {"a long tag", "<a b='1' c='2' d='3' e='4' f='5' g='6' h|='7'/>", E::Markup, 1},
        {"a long comment", "<a><!--123456789012345678901234567890123456|--></a>", E::Markup, 1},
        {"a reference of many zeros", "<a>&#00000000000000000000000000000000000000|0065;</a>", E::Markup, 1},
        {"a document type's '>' in a comment and quote", "<!DOCTYPE a [<!-- > ' -->]><a>12345678</a>", E::None, 1},
        {"a long document type", "<!DOCTYPE a [<!-- > ' ------------------|-->]><a/>", E::Markup, 1},
    };
    for (const MeterCase &c : cases) {
        SCOPED_TRACE(c.name);
        const int stop = c.document.indexOf('|');
        const QString document = QString(c.document).remove('|');
        for (const int piece : {document.size(), 1, 3}) {
            SCOPED_TRACE(piece);
            XmlTextMeter meter(kText, kMarkup);
            int passed = 0;
            for (int at = 0; at < document.size(); at += piece)
                passed += meter.feed(document.mid(at, piece));
            EXPECT_EQ(passed, stop < 0 ? document.size() : stop);
            EXPECT_EQ(meter.excess(), c.excess);
            if (c.excess != E::None) {
                EXPECT_EQ(meter.line(), c.line);
            }
        }
    }
}

}  // namespace
