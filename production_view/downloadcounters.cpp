/*
 * Tallies finished connection tests and runs in one block per transport, picked by device type; a
 * type without a block changes no figure.
 */
#include "downloadcounters.h"

TransportCounts *DownloadCounters::block(int deviceType)
{
    if (deviceType == DeviceUsbHid)
        return &m_usb;
    if (deviceType == DeviceUart)
        return &m_serial;
    return nullptr;
}

bool DownloadCounters::countConnection(int deviceType)
{
    TransportCounts *counts = block(deviceType);
    if (counts == nullptr)
        return false;
    counts->connected += 1;
    return true;
}

bool DownloadCounters::countRun(int deviceType, bool result)
{
    TransportCounts *counts = block(deviceType);
    if (counts == nullptr)
        return false;
    if (result)
        counts->success += 1;
    else
        counts->failure += 1;
    // One test followed by two runs gives max(1, 2) = 2, so the failure count cannot exceed the
    // connected count and the rate stays at or below 100%.
    counts->connected = qMax(counts->connected, counts->success + counts->failure);
    return true;
}

TransportCounts DownloadCounters::counts(int deviceType) const
{
    if (deviceType == DeviceUsbHid)
        return m_usb;
    if (deviceType == DeviceUart)
        return m_serial;
    return TransportCounts();
}

QString DownloadCounters::failedRateText(const TransportCounts &counts)
{
    // Keeps a zero divisor out of the division; 1 failure of 3 connected gives "33.33%".
    if (counts.connected <= 0)
        return QStringLiteral("0%");
    const double rate = static_cast<double>(counts.failure) / static_cast<double>(counts.connected) * 100.0;
    return QString::number(rate, 'f', 2) + QLatin1Char('%');
}
