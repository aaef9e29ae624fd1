/*
 * Runs a state machine over the document one character at a time: feed passes each character to
 * step, which acts on m_state and adds to the counter of the piece being read. The state lives in
 * members, so a piece may be split between calls at any point. When a counter passes its bound,
 * fail records the kind and the false result travels back through step to feed, which returns the
 * index of that character.
 */
#include "xmltextmeter.h"

namespace {

// Above any character: a numeric reference's value stops growing here.
constexpr uint kPastUnicode = 0x110000;

bool isQuote(QChar c)
{
    return c == QLatin1Char('"') || c == QLatin1Char('\'');
}

// Gives -1 for a character that is no digit in the base, which is how a numeric reference finds
// its end. Only ASCII digits count, as in XML.
int digitValue(QChar c, int base)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (base == 16 && u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (base == 16 && u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

}  // namespace

XmlTextMeter::XmlTextMeter(int maxTextChars, int maxMarkupChars)
    : m_maxText(maxTextChars), m_maxMarkup(maxMarkupChars)
{
}

int XmlTextMeter::feed(const QString &chars)
{
    if (m_excess != EExcess::None)
        return 0;
    for (int i = 0; i < chars.size(); ++i) {
        // The line is advanced only after a character is accepted, so a line feed that itself
        // passes a bound is reported on the line it ends.
        if (!step(chars.at(i)))
            return i;
        if (chars.at(i) == QLatin1Char('\n'))
            ++m_line;
    }
    return chars.size();
}

bool XmlTextMeter::fail(EExcess excess)
{
    m_excess = excess;
    return false;
}

// One character of character data or of an attribute value, as the parser
// reports it: CR LF is one line end.
bool XmlTextMeter::addText(int *count, QChar c)
{
    // The CR is counted and the LF after it skipped, so "a", CR, LF adds 2. The flag outlives the
    // call, so the pair may be split between two feeds.
    const bool secondHalfOfLineEnd = c == QLatin1Char('\n') && m_lastCr;
    m_lastCr = c == QLatin1Char('\r');
    return secondHalfOfLineEnd || addProduced(count, 1);
}

bool XmlTextMeter::addProduced(int *count, int units)
{
    *count += units;
    if (*count <= m_maxText)
        return true;
    // The address of the counter tells which piece grew too long, so callers must pass m_value
    // itself for attribute text.
    return fail(count == &m_value ? EExcess::AttributeValue : EExcess::Text);
}

bool XmlTextMeter::addMarkup()
{
    return ++m_markup <= m_maxMarkup || fail(EExcess::Markup);
}

// Ends the reference being read; next is the character after it, to be read
// again when it is not the reference's ';' (then the parser will refuse the
// document anyway; the meter only has to go on).
bool XmlTextMeter::endReference(QChar next)
{
    // Text is counted in UTF-16 units: "&#x1F600;" has the value 128512, above 65535, and adds 2.
    const bool wide = m_referenceBase > 0 && m_referenceValue > 0xFFFF;
    // The state must be restored before next is read again, or step would take it for part of the
    // reference. In "&#65<" the '<' then opens a tag as usual.
    m_state = m_referenceReturn;
    m_lastCr = false;
    if (!addProduced(m_state == EState::Tag ? &m_value : &m_run, wide ? 2 : 1))
        return false;
    return next == QLatin1Char(';') || step(next);
}

void XmlTextMeter::startReference(EState returnTo)
{
    m_state = EState::Reference;
    m_referenceReturn = returnTo;
    // The '&' is already read and counts as the first character, so a '#' makes the reference
    // numeric only at length 2.
    m_referenceLength = 1;
    m_referenceBase = 0;
    m_referenceValue = 0;
}

bool XmlTextMeter::step(QChar c)
{
    switch (m_state) {
    case EState::Content:
        if (c == QLatin1Char('<')) {
            m_state = EState::TagOpen;
            // Counts the '<' itself. m_run is kept, because the text may go on after a comment:
            // "ab<!--x-->cd" brings it to 4.
            m_markup = 1;
            m_lastCr = false;
            return true;
        }
        if (c == QLatin1Char('&')) {
            startReference(EState::Content);
            return true;
        }
        return addText(&m_run, c);

    case EState::Reference: {
        // The written length is bounded in text too, so leading zeros cannot make a reference
        // endless; inside a tag it also adds to the tag's length.
        if (++m_referenceLength > m_maxMarkup || (m_referenceReturn == EState::Tag && !addMarkup()))
            return fail(EExcess::Markup);
        if (c == QLatin1Char('#') && m_referenceLength == 2) {
            m_referenceBase = -1;
            return true;
        }
        if (m_referenceBase == -1) {
            // An 'x' selects base 16 and is used up; any other character selects base 10 and goes
            // on below as the possible first digit.
            m_referenceBase = c == QLatin1Char('x') ? 16 : 10;
            if (m_referenceBase == 16)
                return true;
        }
        if (m_referenceBase > 0) {
            const int digit = digitValue(c, m_referenceBase);
            if (digit >= 0) {
                // Capping at each digit keeps the product within uint. A value that wrapped round
                // could fall below 0x10000 and be counted as one unit instead of two.
                m_referenceValue = qMin(kPastUnicode, m_referenceValue * m_referenceBase + uint(digit));
                return true;
            }
            return endReference(c);
        }
        // A named reference ends at ';'; anything that cannot be part of a
        // name ends it too.
        if (c == QLatin1Char(';') || c == QLatin1Char('<') || c == QLatin1Char('&') || isQuote(c) || c.isSpace())
            return endReference(c);
        return true;
    }

    case EState::TagOpen:
        if (!addMarkup())
            return false;
        if (c == QLatin1Char('!')) {
            m_state = EState::Bang;
            m_bang.clear();
        } else if (c == QLatin1Char('?')) {
            m_state = EState::Instruction;
            m_question = false;
        } else {
            m_state = EState::Tag;
            m_quote = QChar();
            if (c == QLatin1Char('>'))
                return step(c);  // "<>": ends here; the parser refuses it
        }
        return true;

    case EState::Bang: {
        if (!addMarkup())
            return false;
        // Collects characters while they can still begin one of the three openings: "DO" waits for
        // more, "DX" fits none and falls to the last branch.
        m_bang += c;
        static const QString comment = QStringLiteral("--");
        static const QString cdata = QStringLiteral("[CDATA[");
        static const QString doctype = QStringLiteral("DOCTYPE");
        if (m_bang == comment) {
            m_state = EState::Comment;
            // The dashes of the opening do not count towards the end, so "<!-->" leaves the
            // comment open.
            m_dashes = 0;
        } else if (m_bang == cdata) {
            m_state = EState::CData;
            m_brackets = 0;
            // The content of the section is text, not markup, so it adds to m_run, which continues
            // from the text before the section.
            m_markup = 0;
        } else if (m_bang == doctype) {
            m_state = EState::DocumentType;
            m_quote = QChar();
            m_depth = 0;
            m_inComment = m_inInstruction = false;
            m_recent.clear();
        } else if (!comment.startsWith(m_bang) && !cdata.startsWith(m_bang) && !doctype.startsWith(m_bang)) {
            // No markup a document may hold here: read it as a tag to its
            // '>', the parser refuses it.
            m_state = EState::Tag;
            m_quote = QChar();
            if (c == QLatin1Char('>'))
                return step(c);
        }
        return true;
    }

    case EState::Tag:
        if (!addMarkup())
            return false;
        // Inside quotes a '>' or the other kind of quote is plain text; only the matching quote
        // closes the value.
        if (!m_quote.isNull()) {
            if (c == m_quote) {
                m_quote = QChar();
                return true;
            }
            if (c == QLatin1Char('&')) {
                startReference(EState::Tag);
                return true;
            }
            return addText(&m_value, c);
        }
        if (isQuote(c)) {
            m_quote = c;
            // Restarts for each value, while m_markup runs on over the whole tag.
            m_value = 0;
            m_lastCr = false;
        } else if (c == QLatin1Char('>')) {
            m_state = EState::Content;
            m_run = 0;
            m_lastCr = false;
        }
        return true;

    case EState::Comment:
        if (!addMarkup())
            return false;
        // Tested before m_dashes is updated, so it sees the dashes just before the '>'. More than
        // two also end the comment, as in "--->".
        if (c == QLatin1Char('>') && m_dashes >= 2)
            m_state = EState::Content;
        m_dashes = c == QLatin1Char('-') ? m_dashes + 1 : 0;
        return true;

    case EState::Instruction:
        if (!addMarkup())
            return false;
        if (c == QLatin1Char('>') && m_question)
            m_state = EState::Content;
        m_question = c == QLatin1Char('?');
        return true;

    case EState::CData:
        // "]]>" ends the section: a ']' counts only once it is known not to
        // belong to that end.
        if (c == QLatin1Char(']')) {
            ++m_brackets;
            // The last two brackets may belong to the end, so only the others are surely text.
            // With a bound of 10 and 10 characters counted, "]]" passes and a third ']' fails.
            return m_run + m_brackets - 2 <= m_maxText || fail(EExcess::Text);
        }
        if (c == QLatin1Char('>') && m_brackets >= 2) {
            m_state = EState::Content;
            m_lastCr = false;
            return addProduced(&m_run, m_brackets - 2);
        }
        if (m_brackets > 0) {
            m_lastCr = false;
            // The brackets did not lead to an end, so all of them are text: "a]]b" adds 4, whereas
            // "a]]]>" adds 2.
            if (!addProduced(&m_run, m_brackets))
                return false;
            m_brackets = 0;
        }
        return addText(&m_run, c);

    case EState::DocumentType:
        if (!addMarkup())
            return false;
        // Four characters are enough to recognise "<!--", the longest mark looked for here.
        m_recent = (m_recent + c).right(4);
        if (!m_quote.isNull()) {
            if (c == m_quote)
                m_quote = QChar();
        } else if (m_inComment) {
            m_inComment = !m_recent.endsWith(QLatin1String("-->"));
        } else if (m_inInstruction) {
            m_inInstruction = !m_recent.endsWith(QLatin1String("?>"));
        } else if (m_recent == QLatin1String("<!--")) {
            m_inComment = true;
            // Forgets the opening, so that its dashes cannot also serve as the start of "-->".
            m_recent.clear();
        } else if (m_recent.endsWith(QLatin1String("<?"))) {
            m_inInstruction = true;
            m_recent.clear();
        } else if (isQuote(c)) {
            m_quote = c;
        } else if (c == QLatin1Char('[')) {
            ++m_depth;
        } else if (c == QLatin1Char(']')) {
            // Declarations between '[' and ']' end with their own '>', which must not close the
            // document type: in "<!DOCTYPE a [<!ELEMENT b ANY>]>" only the last '>' is met at
            // depth 0.
            --m_depth;
        } else if (c == QLatin1Char('>') && m_depth <= 0) {
            m_state = EState::Content;
            m_run = 0;
        }
        return true;
    }
    return true;
}
