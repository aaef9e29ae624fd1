#include "workbookreader.h"

#include "inputfile.h"
#include "xmltreeshape.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>

#include <QCoreApplication>
#include <QDir>
#include <QXmlStreamReader>

namespace {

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
        if (c < QLatin1Char('A') || c > QLatin1Char('Z'))
            return false;
        col = col * 26 + (c.unicode() - 'A' + 1);
        if (col > WorkbookReader::kMaxColumn)
            return false;
        ++i;
    }
    bool ok = false;
    const qint64 r = reference.mid(i).toLongLong(&ok);
    if (i == 0 || !ok || r < 1 || r > WorkbookReader::kMaxRow)
        return false;
    *row = static_cast<int>(r);
    *column = static_cast<int>(col);
    return true;
}

// A number as the spreadsheet shows it plainly: 12 stays "12", 12.0 is "12".
QString numberText(const QString &raw)
{
    bool ok = false;
    raw.toLongLong(&ok);
    if (ok)
        return raw;
    const double value = raw.toDouble(&ok);
    return ok ? QString::number(value, 'g', 15) : raw;
}

// The text of <si> or <is>: plain <t>, or the <t> of every rich-text run.
QString readStringItem(QXmlStreamReader &xml)
{
    const QString end = xml.name().toString();
    QString text;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("t"))
                text += xml.readElementText();
            else if (xml.name() == QLatin1String("rPh"))
                xml.skipCurrentElement();  // phonetic hints are not part of the text
        } else if (xml.isEndElement() && xml.name() == end) {
            break;
        }
    }
    return text;
}

}  // namespace

bool WorkbookReader::readPart(const QString &part, QString *text, bool required)
{
    // Every part comes from the file open() opened: the path is never
    // opened again, so nothing put in its place later (a FIFO would block
    // the open) is read.
    QuaZip zip(&file);
    zip.setAutoClose(false);
    if (!zip.open(QuaZip::mdUnzip)) {
        error = tr("The file is not a workbook (no zip archive).");
        return false;
    }
    if (!zip.setCurrentFile(part)) {
        if (required)
            error = tr("The workbook has no part %1.").arg(part);
        return false;
    }
    QuaZipFileInfo64 info;
    if (zip.getCurrentFileInfo(&info) && static_cast<qint64>(info.uncompressedSize) > kMaxPartBytes) {
        error = tr("The workbook part %1 is too large to read.").arg(part);
        return false;
    }
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::ReadOnly)) {
        error = tr("The workbook part %1 cannot be read.").arg(part);
        return false;
    }
    // The size in the header is only a claim: read no more than the bound.
    QByteArray bytes;
    char buffer[65536];
    for (;;) {
        const qint64 n = file.read(buffer, sizeof buffer);
        if (n < 0) {
            error = tr("The workbook part %1 cannot be read.").arg(part);
            return false;
        }
        if (n == 0)
            break;
        if (bytes.size() + n > kMaxPartBytes) {
            error = tr("The workbook part %1 is too large to read.").arg(part);
            return false;
        }
        bytes.append(buffer, static_cast<int>(n));
    }
    file.close();
    if (file.getZipError() != UNZ_OK) {
        error = tr("The workbook part %1 is damaged.").arg(part);
        return false;
    }
    // A few kilobytes of references to an entity would be gigabytes of text
    // once read, and a declared attribute's default is given to every
    // element: a part that declares anything is refused before it is parsed.
    // The parsers below read the text as it was checked.
    *text = XmlTreeShape::decode(bytes);
    const XmlTreeShape::Shape prolog = XmlTreeShape::measureProlog(*text);
    if (prolog.declarations > 0 || prolog.depth == 0) {
        error = prolog.declarations > 0
                    ? tr("The workbook part %1 declares entities or attributes, which no workbook does; it is refused.")
                          .arg(part)
                    : tr("The workbook part %1 is damaged.").arg(part);
        text->clear();
        return false;
    }
    return true;
}

bool WorkbookReader::open(const QString &workbookPath)
{
    error.clear();
    sheets.clear();
    sharedStrings.clear();
    sheetCells.clear();
    cellIndex.clear();
    highestRow = highestColumn = 0;

    file.close();
    file.setFileName(workbookPath);
    if (!InputFile::openRegular(file)) {
        error = InputFile::isRegularFile(workbookPath) ? tr("The file is not a workbook (no zip archive).")
                                                       : InputFile::notRegularText(workbookPath);
        return false;
    }
    QString workbook;
    QString relations;
    if (!readPart(QStringLiteral("xl/workbook.xml"), &workbook, true)
        || !readPart(QStringLiteral("xl/_rels/workbook.xml.rels"), &relations, true))
        return false;

    QHash<QString, QString> targets;
    QXmlStreamReader rels(relations);
    while (!rels.atEnd()) {
        if (rels.readNext() == QXmlStreamReader::StartElement && rels.name() == QLatin1String("Relationship")) {
            QString target = rels.attributes().value(QLatin1String("Target")).toString();
            // Targets are relative to xl/, or absolute within the package.
            target = target.startsWith(QLatin1Char('/')) ? target.mid(1) : QStringLiteral("xl/") + target;
            targets.insert(rels.attributes().value(QLatin1String("Id")).toString(), QDir::cleanPath(target));
        }
    }
    QXmlStreamReader xml(workbook);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("sheet")) {
            QString id;
            for (const QXmlStreamAttribute &attribute : xml.attributes()) {
                if (attribute.name() == QLatin1String("id"))
                    id = attribute.value().toString();  // r:id, whatever the prefix
            }
            sheets << Sheet{xml.attributes().value(QLatin1String("name")).toString(), targets.value(id)};
        }
    }
    if (xml.hasError() || rels.hasError()) {
        error = tr("The workbook's sheet list is damaged.");
        return false;
    }
    return readSharedStrings();
}

bool WorkbookReader::readSharedStrings()
{
    QString data;
    if (!readPart(QStringLiteral("xl/sharedStrings.xml"), &data, false))
        return error.isEmpty();  // a workbook without texts has no such part
    QXmlStreamReader xml(data);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("si")) {
            if (sharedStrings.size() >= kMaxCells) {
                error = tr("The workbook holds too many texts to read.");
                return false;
            }
            sharedStrings << readStringItem(xml);
        }
    }
    if (xml.hasError()) {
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
    sheetCells.clear();
    cellIndex.clear();
    highestRow = highestColumn = 0;
    if (index < 0 || index >= sheets.size() || sheets.at(index).part.isEmpty()) {
        error = tr("The workbook has no such sheet.");
        return false;
    }
    QString data;
    return readPart(sheets.at(index).part, &data, true) && parseSheet(data);
}

bool WorkbookReader::parseSheet(const QString &data)
{
    QXmlStreamReader xml(data);
    int nextRow = 0;
    int nextColumn = 1;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("row")) {
            bool ok = false;
            const int r = xml.attributes().value(QLatin1String("r")).toInt(&ok);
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
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("v")) {
                raw = xml.readElementText();
                hasValue = true;
            } else if (xml.isStartElement() && xml.name() == QLatin1String("is")) {
                inlineText = readStringItem(xml);
                hasValue = true;
            } else if (xml.isEndElement() && xml.name() == QLatin1String("c")) {
                break;
            }
        }
        if (!hasValue)
            continue;  // a formatted but empty cell
        QString text;
        if (type == QLatin1String("s")) {
            bool ok = false;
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
        const qint64 key = static_cast<qint64>(row) * kMaxColumn + column;
        const auto existing = cellIndex.constFind(key);
        if (existing != cellIndex.constEnd()) {
            sheetCells[existing.value()].text = text;
        } else {
            cellIndex.insert(key, sheetCells.size());
            sheetCells << Cell{row, column, text};
        }
        highestRow = qMax(highestRow, row);
        highestColumn = qMax(highestColumn, column);
    }
    if (xml.hasError()) {
        error = tr("The sheet is damaged: %1").arg(xml.errorString());
        sheetCells.clear();
        cellIndex.clear();
        highestRow = highestColumn = 0;
        return false;
    }
    return true;
}

QString WorkbookReader::cellText(int row, int column) const
{
    const auto it = cellIndex.constFind(static_cast<qint64>(row) * kMaxColumn + column);
    return it == cellIndex.constEnd() ? QString() : sheetCells.at(it.value()).text;
}
