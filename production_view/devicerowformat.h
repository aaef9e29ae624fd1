#pragma once

// What a row of the production device tables shows for a device's progress:
// plain functions, so the rules are tested without a table.

#include "devicetypes.h"

#include <QColor>
#include <QString>

namespace DeviceRowFormat {

// The colour of a status text; false (colour untouched) for a status the
// tables do not know.
bool statusColour(int status, QColor *colour);

// The status text in the current language ("QObject" context, where the
// shared status table keeps its source texts); empty for an unknown status.
QString statusText(int status);

// "3/7" for command 3 of 7.
QString commandStepText(int commandIndex, int commandCount);

// The progress in percent, always a finite number: 0 while nothing is done,
// 100 for work done against a total of 0 (a report with nothing to measure
// against), otherwise progress / total x 100. The progress widget clamps it.
double progressPercent(int progress, int total);

}  // namespace DeviceRowFormat
