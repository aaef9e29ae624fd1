/*
 * Runs one import from path to result: the text and VEXO entry points load the whole file and pass
 * the bytes to their codec, while the workbook goes through a reader, a sheet choice and the
 * caller's chooser. A step that fails ends the import at once with a result whose ok is still
 * false and whose lines say why. No state is kept between calls, so the caller applies the result
 * or only logs it.
 */
#include "otpfileimport.h"

#include "otpfilewriter.h"
#include "otpwordscsv.h"
#include "vexoprogotpfile.h"
#include "workbookreader.h"

#include <QFileInfo>

namespace DevelopViews {

namespace {

OtpImportResult failure(const QString &text)
{
    OtpImportResult result;
    result.lines << OtpLogLine{text, LogError};
    return result;
}

}  // namespace

// Only the last suffix counts: "list.info.CSV" gives "csv" and so Text, and a name without a dot
// is Unknown. The content is not looked at.
EOtpFileFormat otpFileFormat(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("csv") || suffix == QLatin1String("txt"))
        return EOtpFileFormat::Text;
    if (suffix == QLatin1String("xlsx"))
        return EOtpFileFormat::Workbook;
    if (suffix == QLatin1String("info"))
        return EOtpFileFormat::Vexo;
    return EOtpFileFormat::Unknown;
}

OtpImportResult importOtpWordsText(const QString &path, uint32_t wordCount)
{
    QByteArray data;
    QString error;
    if (!OtpFiles::readWholeFile(path, OtpFiles::kMaxOtpFileBytes, &data, &error))
        return failure(error);
    return OtpWordsCsv::parse(data, path, wordCount);
}

OtpImportResult importFuseListWorkbook(const QString &path, uint32_t wordCount, const FuseColumnChooser &choose)
{
    WorkbookReader reader;
    if (!reader.open(path)) {
        OtpImportResult result = failure(path + OtpText::tr(" open failed!"));
        result.lines << OtpLogLine{reader.errorString(), LogError};
        return result;
    }
    const int sheet = FuseListWorkbook::fuseSheetIndex(reader.sheetNames());
    if (sheet < 0)
        return failure(path + OtpText::tr(" parse sheet name failed!"));
    if (!reader.selectSheet(sheet)) {
        OtpImportResult result = failure(path + OtpText::tr(" parse sheet failed!"));
        result.lines << OtpLogLine{reader.errorString(), LogError};
        return result;
    }
    OtpImportResult result;
    FuseListWorkbook::Grid grid;
    // The grid's reports go straight into result.lines, so this early return still carries them,
    // with ok false.
    if (!FuseListWorkbook::readGrid(reader, &grid, &result.lines))
        return result;
    const FuseColumnChoice choice = choose(grid);
    if (!choice.accepted)
        return result;  // cancelled: nothing to say, nothing changes
    OtpImportResult imported = FuseListWorkbook::importColumn(grid, choice.column, choice.randomAddrs, wordCount);
    // importColumn starts a list of its own; the grid's lines are put in front so the log keeps
    // the order in which things happened.
    imported.lines = result.lines + imported.lines;
    return imported;
}

OtpImportResult importVexoProgFile(const QString &path, const QByteArray &key, uint32_t wordCount)
{
    QByteArray data;
    QString error;
    if (!OtpFiles::readWholeFile(path, OtpFiles::kMaxOtpFileBytes, &data, &error))
        return failure(error);
    return VexoProgOtpFile::decode(data, key, path, wordCount);
}

}  // namespace DevelopViews
