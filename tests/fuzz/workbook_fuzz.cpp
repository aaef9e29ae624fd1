// The fuse-list workbook import. An input is up to four XML parts separated
// by zero bytes (sheet, shared strings, workbook, relations); missing parts
// take the seed workbook's. They are zipped into a workbook and imported
// through the real reader, choosing the third column.
//
// Oracle: no sheet name or cell text the reader hands on is longer than the
// parts it came from, so no reference to an entity expanded in it, nor longer
// than the bound of one text (OtpLimits::kMaxTextChars), however it was
// written (CDATA, references).
#include "fuzz_support.h"
#include "otpfileimport.h"
#include "otplimits.h"
#include "workbookreader.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

const QByteArray kWorkbook =
    "<workbook xmlns:r=\"r\"><sheets><sheet name=\"Fuse\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
const QByteArray kRelations =
    "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>";
const QByteArray kStrings = "<sst><si><t>ADDR</t></si><si><t>TYPE</t></si><si><t>PN1</t></si></sst>";

bool addPart(QuaZip &zip, const QString &name, const QByteArray &bytes)
{
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(name)))
        return false;
    const bool written = file.write(bytes) == bytes.size();
    file.close();
    return written && file.getZipError() == ZIP_OK;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzsupport::quietLogs();
    static const QString path = fuzzsupport::scratchPath(QStringLiteral("fuse.xlsx"));
    const QList<QByteArray> parts = QByteArray(reinterpret_cast<const char *>(data), int(size)).split('\0');
    {
        QFile::remove(path);
        QuaZip zip(path);
        if (!zip.open(QuaZip::mdCreate))
            return 0;
        const bool ok = addPart(zip, QStringLiteral("xl/worksheets/sheet1.xml"), parts.value(0))
                        && addPart(zip, QStringLiteral("xl/sharedStrings.xml"),
                                   parts.size() > 1 ? parts.at(1) : kStrings)
                        && addPart(zip, QStringLiteral("xl/workbook.xml"), parts.size() > 2 ? parts.at(2) : kWorkbook)
                        && addPart(zip, QStringLiteral("xl/_rels/workbook.xml.rels"),
                                   parts.size() > 3 ? parts.at(3) : kRelations);
        zip.close();
        if (!ok)
            return 0;
    }
    // What the reader hands on, whether or not the sheet is a fuse list.
    const int longest = qMin(int(size) + kStrings.size() + kWorkbook.size(), OtpLimits::kMaxTextChars);
    WorkbookReader reader;
    if (reader.open(path)) {
        const QStringList names = reader.sheetNames();
        for (int i = 0; i < names.size(); ++i) {
            if (names.at(i).size() > longest)
                std::abort();
            if (!reader.selectSheet(i))
                continue;
            for (const WorkbookReader::Cell &cell : reader.cells()) {
                if (cell.text.size() > longest)
                    std::abort();
            }
        }
    }
    DevelopViews::importFuseListWorkbook(path, 4096, [](const DevelopViews::FuseListWorkbook::Grid &grid) {
        DevelopViews::FuseColumnChoice choice;
        choice.accepted = true;
        choice.column = 2;
        for (int r = 1; r < grid.value(0).size(); ++r)
            choice.randomAddrs << grid.at(0).at(r);
        return choice;
    });
    return 0;
}
