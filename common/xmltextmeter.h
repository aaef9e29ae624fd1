#pragma once

// Measures a document, as its characters stream past on their way to an XML
// parser, in the pieces the parser would hold whole: the character data
// between two tags (text, character references and CDATA sections together,
// as the characters they stand for), each attribute value, and each piece of
// markup (a tag with its attributes, a comment, a processing instruction, a
// document type, a reference as written). QXmlStreamReader gathers each of
// these in one string before it reports it, so a few kilobytes of a
// compressed file can make it build tens of megabytes of text. The meter
// stops the stream at the first character that takes a piece past its
// bound, so the parser never receives the piece whole.
//
// Character data is counted as the parser reports it: a line end written as
// CR LF is one character, a reference one (two above U+FFFF), comments and
// processing instructions between the characters none. A text at the bound
// therefore passes, whatever way it is written. The meter assumes no entity
// is declared (every reader that uses it refuses a document that declares
// one before it is parsed).

#include <QString>

class XmlTextMeter
{
public:
    enum class EExcess { None, Text, AttributeValue, Markup };

    XmlTextMeter(int maxTextChars, int maxMarkupChars);

    // Takes the next characters of the document (in any pieces) and returns
    // how many of them come before the one that passes a bound: all of them
    // while none does. Once a bound is passed it takes nothing more.
    int feed(const QString &chars);

    EExcess excess() const { return m_excess; }
    // The line (from 1) of the character that passed a bound.
    int line() const { return m_line; }

private:
    enum class EState { Content, Reference, TagOpen, Bang, Tag, Comment, Instruction, CData, DocumentType };

    bool step(QChar c);
    bool addText(int *count, QChar c);
    bool addProduced(int *count, int units);
    bool addMarkup();
    bool fail(EExcess excess);
    // A '&' just read in content or in an attribute value of a tag.
    void startReference(EState returnTo);
    bool endReference(QChar next);

    const int m_maxText;
    const int m_maxMarkup;
    EExcess m_excess = EExcess::None;
    int m_line = 1;

    EState m_state = EState::Content;
    int m_run = 0;     // characters of the character data since the last tag
    int m_value = 0;   // characters of the attribute value being read
    int m_markup = 0;  // characters of the markup being read, as written
    bool m_lastCr = false;

    // A reference: where it stands, how long it is written, what it means.
    EState m_referenceReturn = EState::Content;
    int m_referenceLength = 0;
    int m_referenceBase = 0;  // 0 named, 10 or 16 numeric, -1 just after "&#"
    uint m_referenceValue = 0;

    QChar m_quote;           // the open quote of an attribute or literal
    QString m_bang;          // what follows "<!", until it says what it opens
    int m_dashes = 0;        // '-' just read (the end of a comment)
    int m_brackets = 0;      // ']' just read in a CDATA section, not yet counted
    bool m_question = false; // '?' just read (the end of an instruction)
    // Inside a document type: nesting of its subset, and a comment or an
    // instruction there (their '>' and quotes end nothing).
    int m_depth = 0;
    bool m_inComment = false;
    bool m_inInstruction = false;
    QString m_recent;        // the last characters read in a document type
};
