/*
 * Turns the XML parts of a workbook into a list of cell texts, taking one WorkbookPart at a time
 * from a single open QFile. open() reads the sheet list, the relations that say where each sheet
 * lies and the shared strings; selectSheet() needs both results, because a cell may hold just an
 * index into the strings. The reading loops pull tokens until endsPart(), then call finish() and
 * look at the parser's error after that, so a passed bound or a bad checksum is reported in
 * preference to the parse error it may have caused. A failure leaves its message in error and
 * returns false.
 */
#include "workbookreader.h"

#include "inputfile.h"

#include <QCoreApplication>
#include <QDir>

namespace {

// WorkbookReader is no QObject and has no tr() of its own; this one uses the context that
// WorkbookPart's messages use too.
QString tr(const char *text)
{
    return QCoreApplication::translate("WorkbookReader", text);
}

// "BC12" -> row 12, column 55; false when it is no cell reference.
bool parseReference(const QString &reference, int *row, int *column)
{
    int i = 0;
    qint64 col = 0;
    while (i < reference.size() && reference.at(i).isLetter()) {
        const QChar c = reference.at(i).toUpper();
        // isLetter() also accepts letters of other alphabets, which would give a meaningless
        // column number below.
        if (c < QLatin1Char('A') || c > QLatin1Char('Z'))
            return false;
        // Base 26 with digits 1 to 26 and no zero: for "BC", B gives 2, then 2 * 26 + 3 = 55.
        col = col * 26 + (c.unicode() - 'A' + 1);
        // Tested at every letter, so a long run of letters is refused before col can overflow. The
        // last column, XFD, comes to exactly 16384.
        if (col > WorkbookReader::kMaxColumn)
            return false;
        ++i;
    }
    bool ok = false;
    const qint64 r = reference.mid(i).toLongLong(&ok);
    // i == 0 means no letters. The outputs are written after this test, so a refused reference
    // leaves the caller's row and column as they were.
    if (i == 0 || !ok || r < 1 || r > WorkbookReader::kMaxRow)
        return false;
    *row = static_cast<int>(r);
    *column = static_cast<int>(col);
    return true;
}

// A number as the spreadsheet shows it plainly: 12 stays "12", 12.0 is "12".
QString numberText(const QString &raw)
{
    // A whole number keeps its written form: "007" keeps its zeros, and a 17-digit number keeps
    // digits that a double would round away.
    bool ok = false;
    raw.toLongLong(&ok);
    if (ok)
        return raw;
    // Fifteen digits hide the rounding of binary fractions: 0.30000000000000004 becomes "0.3".
    // What is no number at all is returned as written.
    const double value = raw.toDouble(&ok);
    return ok ? QString::number(value, 'g', 15) : raw;
}

// The cell name of a 1-based row and column: row 12, column 55 -> "BC12".
QString cellName(int row, int column)
{
    QString letters;
    // The reverse of parseReference(); c - 1 makes up for the missing zero digit. For 55: 54 % 26
    // = 2 gives C, then 54 / 26 = 2; 1 % 26 = 1 gives B, then 1 / 26 = 0 ends the loop.
    for (int c = column; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar('A' + (c - 1) % 26));
    return letters + QString::number(row);
}

// Invalid stands for a refusal by the part as well as for a parser error; callers tell them apart
// afterwards with finish() and hasError().
bool endsPart(QXmlStreamReader::TokenType token)
{
    return token == QXmlStreamReader::Invalid || token == QXmlStreamReader::EndDocument;
}

// Reads past the element just started, to its end.
bool skipElement(WorkbookPart &part)
{
    // The start tag is already consumed, hence depth 1: <rPh><t>x</t></rPh> goes 1, 2, 1, 0 and
    // leaves the parser on the end tag of rPh.
    for (int depth = 1; depth > 0;) {
        const QXmlStreamReader::TokenType token = part.readNext();
        if (endsPart(token))
            return false;
        if (token == QXmlStreamReader::StartElement)
            ++depth;
        else if (token == QXmlStreamReader::EndElement)
            --depth;
    }
    return true;
}

}  // namespace

WorkbookPart::Limits WorkbookReader::partLimits()
{
    return {kMaxPartBytes, OtpLimits::kMaxTextChars, kMaxMarkupChars};
}

// Appends to *text without clearing it, so that readStringItem() can join several runs. The parser
// may deliver one text as several Characters tokens, hence the loop. The part bounds a single run;
// the test here bounds the joined text, which can be too long although each run is not.
bool WorkbookReader::readText(WorkbookPart &part, QString *text, bool *tooLong)
{
    for (;;) {
        switch (part.readNext()) {
        case QXmlStreamReader::Characters:
            // Counted token by token: the text never grows past the bound.
            if (text->size() + part.xml().text().size() > OtpLimits::kMaxTextChars) {
                *tooLong = true;
                return false;
            }
            text->append(part.xml().text());
            break;
        case QXmlStreamReader::EndElement:
            return true;
        case QXmlStreamReader::StartElement:
            // As QXmlStreamReader::readElementText has it: no element here.
            part.xml().raiseError(tr("A text holds an element."));
            // *tooLong stays false, so callers go on to finish() and then report the raised error
            // as damage.
            return false;
        case QXmlStreamReader::Invalid:
        case QXmlStreamReader::EndDocument:
            *tooLong = part.textTooLong();
            return false;
        default:
            break;  // comments and instructions are no part of the text
        }
    }
}

// Serves both <si> and <is>: it stops at the end tag of whichever element it was called on. A <t>
// is found at any depth, so the <r> around a rich-text run needs no case of its own, whereas <rPh>
// must be skipped whole because the <t> inside it would be appended too.
bool WorkbookReader::readStringItem(WorkbookPart &part, QString *text, bool *tooLong)
{
    // Copied, because the parser's name refers to the current token and changes with the next
    // read.
    const QString end = part.xml().name().toString();
    for (;;) {
        switch (part.readNext()) {
        case QXmlStreamReader::StartElement:
            if (part.xml().name() == QLatin1String("t")) {
                if (!readText(part, text, tooLong))
                    return false;
            } else if (part.xml().name() == QLatin1String("rPh")) {
                // Phonetic hints are not part of the text.
                if (!skipElement(part)) {
                    *tooLong = part.textTooLong();
                    return false;
                }
            }
            break;
        case QXmlStreamReader::EndElement:
            if (part.xml().name() == end)
                return true;
            break;
        case QXmlStreamReader::Invalid:
        case QXmlStreamReader::EndDocument:
            *tooLong = part.textTooLong();
            return false;
        default:
            break;
        }
    }
}

bool WorkbookReader::open(const QString &workbookPath)
{
    // All results of an earlier workbook go first, so a failed open() cannot leave its cells or
    // strings behind.
    error.clear();
    sheets.clear();
    sharedStrings.clear();
    sheetCells.clear();
    cellIndex.clear();
    highestRow = highestColumn = 0;

    // QFile must be closed before it is given another name.
    file.close();
    file.setFileName(workbookPath);
    if (!InputFile::openRegular(file)) {
        // The file is already refused here; the second check just chooses the message.
        error = InputFile::isRegularFile(workbookPath) ? tr("The file is not a workbook (no zip archive).")
                                                       : InputFile::notRegularText(workbookPath);
        return false;
    }

    // One part at a time, each read to its end before the next is opened:
    // the sheet list, then where its sheets are.
    QList<QPair<QString, QString>> listed;  // name, relation id
    // A parse error in either list is noted and reported after both are read; a refusal returns at
    // once with its own message.
    bool damaged = false;
    {
        // The block ends this part before the next one opens, since both move the read position of
        // the same QFile.
        WorkbookPart workbook(&file, QStringLiteral("xl/workbook.xml"), partLimits());
        if (!workbook.open(true)) {
            error = workbook.errorString();
            return false;
        }
        for (QXmlStreamReader::TokenType token = workbook.readNext(); !endsPart(token);
             token = workbook.readNext()) {
            if (token == QXmlStreamReader::StartElement && workbook.xml().name() == QLatin1String("sheet")) {
                const QXmlStreamAttributes attributes = workbook.xml().attributes();
                QString id;
                // name() leaves out the prefix, so r:id matches while the element's sheetId does
                // not.
                for (const QXmlStreamAttribute &attribute : attributes) {
                    if (attribute.name() == QLatin1String("id"))
                        id = attribute.value().toString();  // r:id, whatever the prefix
                }
                listed << qMakePair(attributes.value(QLatin1String("name")).toString(), id);
            }
        }
        if (!workbook.finish()) {
            error = workbook.errorString();
            return false;
        }
        damaged = workbook.xml().hasError();
    }
    QHash<QString, QString> targets;
    {
        WorkbookPart rels(&file, QStringLiteral("xl/_rels/workbook.xml.rels"), partLimits());
        if (!rels.open(true)) {
            error = rels.errorString();
            return false;
        }
        for (QXmlStreamReader::TokenType token = rels.readNext(); !endsPart(token); token = rels.readNext()) {
            if (token == QXmlStreamReader::StartElement && rels.xml().name() == QLatin1String("Relationship")) {
                const QXmlStreamAttributes attributes = rels.xml().attributes();
                // Both "worksheets/sheet1.xml" and "/xl/worksheets/sheet1.xml" become
                // "xl/worksheets/sheet1.xml", the name looked up in the zip.
                QString target = attributes.value(QLatin1String("Target")).toString();
                // Targets are relative to xl/, or absolute within the package.
                target = target.startsWith(QLatin1Char('/')) ? target.mid(1) : QStringLiteral("xl/") + target;
                targets.insert(attributes.value(QLatin1String("Id")).toString(), QDir::cleanPath(target));
            }
        }
        if (!rels.finish()) {
            error = rels.errorString();
            return false;
        }
        damaged = damaged || rels.xml().hasError();
    }
    // Document order is kept, so a position in sheetNames() is the index selectSheet() takes. A
    // sheet whose relation is not found gets an empty part path and is refused when selected.
    for (const auto &sheet : listed)
        sheets << Sheet{sheet.first, targets.value(sheet.second)};
    if (damaged) {
        error = tr("The workbook's sheet list is damaged.");
        return false;
    }
    return readSharedStrings();
}

// Cells refer to these texts by position, so every <si> that is read appends one entry, an empty
// one included.
bool WorkbookReader::readSharedStrings()
{
    const QString name = QStringLiteral("xl/sharedStrings.xml");
    WorkbookPart part(&file, name, partLimits());
    if (!part.open(false)) {
        error = part.errorString();
        return error.isEmpty();  // a workbook without texts has no such part
    }
    for (QXmlStreamReader::TokenType token = part.readNext(); !endsPart(token); token = part.readNext()) {
        if (token != QXmlStreamReader::StartElement || part.xml().name() != QLatin1String("si"))
            continue;
        if (sharedStrings.size() >= kMaxCells) {
            error = tr("The workbook holds too many texts to read.");
            return false;
        }
        QString text;
        bool tooLong = false;
        if (!readStringItem(part, &text, &tooLong)) {
            // Other failures leave the loop for finish() and hasError(), which know the reason.
            if (!tooLong)
                break;
            error = tr("The workbook's shared text %1 (part %2) is longer than %3 characters; it is refused.")
                        .arg(sharedStrings.size() + 1)
                        .arg(name)
                        .arg(OtpLimits::kMaxTextChars);
            return false;
        }
        sharedStrings << text;
    }
    if (!part.finish()) {
        error = part.errorString();
        return false;
    }
    if (part.xml().hasError()) {
        error = tr("The workbook's texts are damaged.");
        return false;
    }
    return true;
}

QStringList WorkbookReader::sheetNames() const
{
    QStringList names;
    for (const Sheet &sheet : sheets)
        names << sheet.name;
    return names;
}

bool WorkbookReader::selectSheet(int index)
{
    // Cleared before the index is checked, so a refused choice does not leave the previous sheet's
    // cells in place.
    sheetCells.clear();
    cellIndex.clear();
    highestRow = highestColumn = 0;
    if (index < 0 || index >= sheets.size() || sheets.at(index).part.isEmpty()) {
        error = tr("The workbook has no such sheet.");
        return false;
    }
    WorkbookPart part(&file, sheets.at(index).part, partLimits());
    if (!part.open(true)) {
        error = part.errorString();
        return false;
    }
    if (parseSheet(part, sheets.at(index).name))
        return true;
    // parseSheet() fills the lists as it goes; a failure halfway must not leave half a sheet.
    sheetCells.clear();
    cellIndex.clear();
    highestRow = highestColumn = 0;
    return false;
}

bool WorkbookReader::parseSheet(WorkbookPart &part, const QString &sheetName)
{
    // The position for cells without a reference. After <row r="5">, the cells <c/>, <c r="D5"/>,
    // <c/> land in A5, D5 and E5. A cell without a reference before any <row> gets row 0 and is
    // refused below.
    int nextRow = 0;
    int nextColumn = 1;
    for (QXmlStreamReader::TokenType token = part.readNext(); !endsPart(token); token = part.readNext()) {
        if (token != QXmlStreamReader::StartElement)
            continue;
        QXmlStreamReader &xml = part.xml();
        if (xml.name() == QLatin1String("row")) {
            bool ok = false;
            const int r = xml.attributes().value(QLatin1String("r")).toInt(&ok);
            // A missing, unreadable or out-of-range row number counts as the row after the
            // previous one.
            nextRow = ok && r >= 1 && r <= kMaxRow ? r : nextRow + 1;
            nextColumn = 1;
            continue;
        }
        if (xml.name() != QLatin1String("c"))
            continue;
        int row = nextRow;
        int column = nextColumn;
        const QString reference = xml.attributes().value(QLatin1String("r")).toString();
        if (!reference.isEmpty() && !parseReference(reference, &row, &column)) {
            error = tr("The sheet holds a bad cell reference: %1").arg(reference);
            return false;
        }
        if (row < 1 || row > kMaxRow || column < 1 || column > kMaxColumn) {
            error = tr("The sheet holds a cell outside the sheet.");
            return false;
        }
        nextColumn = column + 1;
        const QString type = xml.attributes().value(QLatin1String("t")).toString();
        QString raw;
        bool hasValue = false;
        QString inlineText;
        bool tooLong = false;
        bool read = true;
        // Reads to the cell's own end tag. The text of other children, such as a formula in <f>,
        // is passed over; a repeated <v> or <is> replaces the earlier one.
        while (read) {
            const QXmlStreamReader::TokenType inner = part.readNext();
            if (endsPart(inner)) {
                tooLong = part.textTooLong();
                read = false;
            } else if (inner == QXmlStreamReader::StartElement && xml.name() == QLatin1String("v")) {
                raw.clear();
                read = readText(part, &raw, &tooLong);
                hasValue = true;
            } else if (inner == QXmlStreamReader::StartElement && xml.name() == QLatin1String("is")) {
                inlineText.clear();
                read = readStringItem(part, &inlineText, &tooLong);
                hasValue = true;
            } else if (inner == QXmlStreamReader::EndElement && xml.name() == QLatin1String("c")) {
                break;
            }
        }
        // Tested before the general failure below, because here the cell can be named in the
        // message.
        if (tooLong) {
            error = tr("The cell %1 of the sheet %2 holds a text longer than %3 characters; the workbook is refused.")
                        .arg(cellName(row, column), sheetName)
                        .arg(OtpLimits::kMaxTextChars);
            return false;
        }
        if (!read)
            break;  // the part's refusal or the parser's error, below
        // Such cells count neither towards kMaxCells nor towards the highest row and column.
        if (!hasValue)
            continue;  // a formatted but empty cell
        QString text;
        if (type == QLatin1String("s")) {
            bool ok = false;
            // The value is a zero-based index into sharedStrings; an empty value fails the
            // conversion and is refused.
            const int i = raw.toInt(&ok);
            if (!ok || i < 0 || i >= sharedStrings.size()) {
                error = tr("The sheet refers to a text the workbook does not hold.");
                return false;
            }
            text = sharedStrings.at(i);
        } else if (type == QLatin1String("inlineStr")) {
            text = inlineText;
        } else if (type == QLatin1String("b")) {
            text = raw.trimmed() == QLatin1String("1") ? QStringLiteral("true") : QStringLiteral("false");
        } else if (type == QLatin1String("str") || type == QLatin1String("e")) {
            text = raw;
        } else {
            text = numberText(raw);
        }
        if (sheetCells.size() >= kMaxCells) {
            error = tr("The sheet holds too many cells to read.");
            return false;
        }
        // Distinct for every cell, as columns run from 1 to kMaxColumn: row 12, column 16384 gives
        // 212992 and row 13, column 1 gives 212993. The largest keys lie above 2^34, so 64 bits
        // are needed.
        const qint64 key = static_cast<qint64>(row) * kMaxColumn + column;
        const auto existing = cellIndex.constFind(key);
        // When a cell occurs twice the later text wins, at the place of the first in the list.
        if (existing != cellIndex.constEnd()) {
            sheetCells[existing.value()].text = text;
        } else {
            cellIndex.insert(key, sheetCells.size());
            sheetCells << Cell{row, column, text};
        }
        highestRow = qMax(highestRow, row);
        highestColumn = qMax(highestColumn, column);
    }
    if (!part.finish()) {
        error = part.errorString();
        return false;
    }
    if (part.xml().hasError()) {
        error = tr("The sheet is damaged: %1").arg(part.xml().errorString());
        return false;
    }
    return true;
}

QString WorkbookReader::cellText(int row, int column) const
{
    // The key is built as in parseSheet() and is valid for columns 1 to kMaxColumn. A null string
    // means no such cell was stored.
    const auto it = cellIndex.constFind(static_cast<qint64>(row) * kMaxColumn + column);
    return it == cellIndex.constEnd() ? QString() : sheetCells.at(it.value()).text;
}
