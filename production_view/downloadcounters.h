#pragma once

// The success and failure counting behind the download information panel,
// separate from its labels. One block of figures per transport.

#include "devicetypes.h"

#include <QString>

struct TransportCounts {
    int success = 0;
    int failure = 0;
    // Finished connection tests, raised to success + failure when smaller (a
    // device run twice after one connection test counts two runs).
    int connected = 0;
};

class DownloadCounters
{
public:
    // A connection test of a device of this type ended, whatever its result.
    // False for a type that is neither UART nor USB-HID (nothing counted).
    bool countConnection(int deviceType);
    // A run ended; false for a type that is counted nowhere.
    bool countRun(int deviceType, bool result);

    // The block of a type (UART or USB-HID); an empty block for others.
    TransportCounts counts(int deviceType) const;

    // Failure count / connected count in percent with two decimals and "%",
    // "0%" before anything was counted.
    static QString failedRateText(const TransportCounts &counts);

private:
    TransportCounts *block(int deviceType);

    TransportCounts m_usb;
    TransportCounts m_serial;
};
