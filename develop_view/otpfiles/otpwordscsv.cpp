#include "otpwordscsv.h"

#include "otplimits.h"

#include <QStringList>

namespace DevelopViews {

namespace {

// The first line (counted from 0) of text longer than the bound, as
// QString::fromUtf8 decodes it; -1 when none is. A line is decoded only when
// its size leaves doubt: every byte gives at most one character, and it takes
// at most three bytes to give one (the byte order mark of the first line
// gives none), so a line of no more bytes than the bound is within it and a
// line of more than three times as many (and the mark) is past it.
int firstLongLine(const QByteArray &text)
{
    constexpr int bound = OtpLimits::kMaxTextChars;
    int line = 0;
    for (int start = 0; start <= text.size(); ++line) {
        int end = text.indexOf('\n', start);
        if (end < 0)
            end = text.size();
        const int bytes = end - start;
        if (bytes > 3 * bound + 3
            || (bytes > bound && QString::fromUtf8(text.constData() + start, bytes).size() > bound))
            return line;
        start = end + 1;
    }
    return -1;
}

}  // namespace

const QString OtpWordsCsv::headerLine = QStringLiteral("word,value");
const QString OtpWordsCsv::csvFilter = QStringLiteral("CSV File (*.csv)");
const QString OtpWordsCsv::textFilter = QStringLiteral("Text File (*.txt)");

QByteArray OtpWordsCsv::exportText(const ReadWords &words)
{
    QByteArray out;
    out.reserve(16 + words.size() * 16);
    out += headerLine.toUtf8() + '\n';
    for (int i = 0; i < words.size(); ++i) {
        if (words.at(i).has_value())
            out += QStringLiteral("%1,%2\n").arg(i).arg(OtpFiles::formatWord(*words.at(i))).toUtf8();
        else
            out += QStringLiteral("%1,\n").arg(i).toUtf8();
    }
    return out;
}

QByteArray OtpWordsCsv::templateText(int wordCount)
{
    QByteArray out = headerLine.toUtf8() + '\n';
    for (int i = 0; i < wordCount; ++i)
        out += QStringLiteral("%1,%2\n").arg(i).arg(QStringLiteral("0x00000000")).toUtf8();
    return out;
}

QString OtpWordsCsv::pathWithSuffix(const QString &chosen, const QString &selectedFilter)
{
    if (chosen.isEmpty())
        return chosen;
    const QString suffix = selectedFilter == textFilter ? QStringLiteral(".txt") : QStringLiteral(".csv");
    if (chosen.endsWith(suffix, Qt::CaseInsensitive))
        return chosen;
    return chosen + suffix;
}

OtpImportResult OtpWordsCsv::parse(const QByteArray &data, const QString &path, uint32_t wordCount)
{
    OtpImportResult result;
    result.name = path;
    // A NUL byte ends the text; the words behind it are said to be left out,
    // not lost without a word.
    const int nul = data.indexOf('\0');
    if (nul >= 0) {
        result.lines << OtpLogLine{OtpText::tr("A NUL byte ends the text here; the rest of the file is not imported. "
                                               "Line: ")
                                       + QString::number(data.left(nul).count('\n')),
                                   LogWarning};
    }
    const QByteArray bytes = nul < 0 ? data : data.left(nul);
    // The lines are measured before any is decoded: a file holds no text
    // longer than the bound.
    const int longLine = firstLongLine(bytes);
    if (longLine >= 0) {
        result.lines << OtpLogLine{OtpText::tr("Line %1 is longer than %2 characters; the file is refused.")
                                       .arg(longLine)
                                       .arg(OtpLimits::kMaxTextChars),
                                   LogError}
                     << OtpLogLine{path + OtpText::tr(" import failed!"), LogError};
        return result;
    }
    const QString text = QString::fromUtf8(bytes);
    const QStringList lines = text.split(QLatin1Char('\n'));

    const QStringList header = lines.value(0).split(QLatin1Char(','));
    if (header.size() != 2 || header.at(0).trimmed() != QLatin1String("word")
        || header.at(1).trimmed() != QLatin1String("value")) {
        result.lines << OtpLogLine{
            OtpText::tr("File format is error! The first line must be word,value, and each line only "
                        "has 'word' and 'value' two values."),
            LogError};
        return result;
    }

    OtpFiles::LineWarnings warnings(&result.lines);
    auto failed = [&](const QString &reason) {
        warnings.finish();
        result.lines << OtpLogLine{reason, LogError} << OtpLogLine{path + OtpText::tr(" import failed!"), LogError};
        result.map.clear();
        return result;
    };

    for (int n = 1; n < lines.size(); ++n) {
        const QString &line = lines.at(n);
        if (line.isEmpty())
            continue;
        const QStringList parts = line.split(QLatin1Char(','));
        if (parts.size() != 2) {
            warnings.add(OtpText::tr("Import configuration format error! Line: ") + QString::number(n));
            continue;
        }
        uint32_t index = 0;
        if (!OtpFiles::parseDecimalWord(parts.at(0), &index)) {
            warnings.add(OtpText::tr("Import configuration index parses error and will be passed. Line: ")
                         + QString::number(n));
            continue;
        }
        if (index >= wordCount)
            return failed(OtpText::tr("Import configuration index exceed range. Line: ") + QString::number(n));
        if (parts.at(1).trimmed().isEmpty()) {
            warnings.add(OtpText::tr("Import configuration value is empty and will be passed. Line: ")
                         + QString::number(n));
            continue;
        }
        uint32_t value = 0;
        if (!OtpFiles::parseHexWord(parts.at(1), &value))
            return failed(OtpText::tr("Import configuration value parses error! Line: ") + QString::number(n));
        if (value == 0) {
            warnings.add(OtpText::tr("Import configuration value is 0 and will be passed. Line: ")
                         + QString::number(n));
            continue;
        }
        result.map.insert(index, QVector<OTPWordModel>{OTPWordModel{value, false}});
    }
    warnings.finish();
    result.ok = true;
    return result;
}

}  // namespace DevelopViews
