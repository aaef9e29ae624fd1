/*
 * Turns raw status and progress numbers into the colour, text and percentage a device row shows;
 * the functions keep no changing state and do not call one another.
 */
#include "devicerowformat.h"

#include <QCoreApplication>

namespace DeviceRowFormat {

bool statusColour(int status, QColor *colour)
{
    static const QColor red(200, 0, 0);
    static const QColor green(0, 200, 0);
    static const QColor yellow(200, 200, 0);
    static const QColor brightGreen(10, 255, 10);
    QColor chosen;
    switch (status) {
    case DeviceStatusError:
    case DeviceStatusConnectedError:
    case DeviceStatusFailed:
    case DeviceStatusStop:
    case DeviceStatusOtpRangeError:
    case DeviceStatusOtpHardLocked:
    case DeviceStatusNoCommand:
    case DeviceStatusUnsupportedCommands:
        chosen = red;
        break;
    case DeviceStatusDetected:
    case DeviceStatusQueryRomVersion:
    case DeviceStatusLoadingRomFirmware:
    case DeviceStatusConnected:
    case DeviceStatusFinish:
    case DeviceStatusRunSuccess:
        chosen = green;
        break;
    case DeviceStatusWaiting:
        chosen = yellow;
        break;
    case DeviceStatusRunCommand:
        chosen = brightGreen;
        break;
    // An unlisted status leaves *colour as it was, so a caller must look at the result before
    // using it.
    default:
        return false;
    }
    if (colour != nullptr)
        *colour = chosen;
    return true;
}

// The message table holds the source text, which serves as the translation key.
QString statusText(int status)
{
    const QString source = EDeviceStatusTypeMessage.value(static_cast<EDeviceStatusType>(status));
    if (source.isEmpty())
        return QString();
    return QCoreApplication::translate("QObject", source.toUtf8().constData());
}

QString commandStepText(int commandIndex, int commandCount)
{
    return QStringLiteral("%1/%2").arg(commandIndex).arg(commandCount);
}

// Zero progress is tested first, so 0 of 0 gives 0 while 5 of 0 gives 100. Casting before the
// division keeps fractions: 50 of 200 gives 25, where integer division would give 0.
double progressPercent(int progress, int total)
{
    if (progress == 0)
        return 0.0;
    if (total == 0)
        return 100.0;
    return static_cast<double>(progress) / static_cast<double>(total) * 100.0;
}

}  // namespace DeviceRowFormat
