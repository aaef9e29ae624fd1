#pragma once

// What the OTP word files (text list, fuse-list workbook, VEXO export) hand to
// the OTP tab: the write map, the programming order and the lines to log. The
// codecs compute; the tab shows the lines and replaces its write view.

#include "devicetypes.h"
#include "settingsmodel.h"
#include "warningcap.h"

#include <QCoreApplication>
#include <QList>
#include <QMap>
#include <QString>
#include <QVector>

#include <cstdint>

namespace DevelopViews {

// The files' messages are the OTP tab's: they are translated in its context,
// in whichever reader or writer they are made.
class OtpText
{
    Q_DECLARE_TR_FUNCTIONS(DevelopViews::OTPTab)
};

// Write map of the OTP tab: first word index of a group -> its words.
using OtpWriteMap = QMap<unsigned int, QVector<OTPWordModel>>;

struct OtpLogLine
{
    QString text;
    LogLevel level = LogInfo;

    bool operator==(const OtpLogLine &other) const { return text == other.text && level == other.level; }
};
using OtpLogLines = QList<OtpLogLine>;

// Outcome of an import: when ok, name/map/order replace the write view as a
// whole; otherwise nothing may change. lines holds every report, in order.
struct OtpImportResult
{
    bool ok = false;
    QString name;
    OtpWriteMap map;
    QVector<unsigned int> order;
    OtpLogLines lines;
};

namespace OtpFiles {

// The per-line warnings of one import, as warning lines of the import;
// finish() adds "<n> more warnings of this import were left out." when any
// were.
class LineWarnings : public WarningCap
{
public:
    explicit LineWarnings(OtpLogLines *lines);
};

// "0x" and 8 lower-case hexadecimal digits.
QString formatWord(uint32_t value);

// Unsigned 32-bit hexadecimal: surrounding white space and one leading "0x"
// or "0X" allowed, at least one digit, nothing else.
bool parseHexWord(const QString &text, uint32_t *value);

// Unsigned 32-bit decimal: surrounding white space allowed, digits only.
bool parseDecimalWord(const QString &text, uint32_t *value);

}  // namespace OtpFiles
}  // namespace DevelopViews
