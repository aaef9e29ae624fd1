#pragma once

// The OTP word text list ("word,value" lines, ".csv" or ".txt"): what the read
// view exports, the template, and the text import.

#include "otpfiletypes.h"

#include <QByteArray>
#include <QString>
#include <QVector>

#include <optional>

namespace DevelopViews {

class OtpWordsCsv
{
public:
    // One optional value per OTP word, index = word index; no value = not read.
    using ReadWords = QVector<std::optional<uint32_t>>;

    static const QString headerLine;  // "word,value"
    static const QString csvFilter;   // "CSV File (*.csv)"
    static const QString textFilter;  // "Text File (*.txt)"

    static QByteArray exportText(const ReadWords &words);
    static QByteArray templateText(int wordCount);

    // The chosen save name with the selected filter's suffix appended, unless
    // the name already ends with it in any case ("x.CSV" stays as it is).
    static QString pathWithSuffix(const QString &chosen, const QString &selectedFilter);

    // Reads a text list for a SoC whose OTP holds wordCount words. path only
    // names the file in the messages.
    static OtpImportResult parse(const QByteArray &data, const QString &path, uint32_t wordCount);
};

}  // namespace DevelopViews
