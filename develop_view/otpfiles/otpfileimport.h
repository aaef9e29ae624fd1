#pragma once

// The three OTP word file imports as the OTP tab runs them: read the file,
// decode it, and answer the result the tab applies (or only logs). The
// part-number choice of a workbook is asked through a chooser so the flow can
// run without a window.

#include "fuselistworkbook.h"
#include "otpfiletypes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace DevelopViews {

enum class EOtpFileFormat { Text, Workbook, Vexo, Unknown };

// By the suffix after the last dot, in lower case: csv/txt, xlsx, info.
EOtpFileFormat otpFileFormat(const QString &path);

struct FuseColumnChoice
{
    bool accepted = false;
    int column = -1;
    QStringList randomAddrs;
};
using FuseColumnChooser = std::function<FuseColumnChoice(const FuseListWorkbook::Grid &)>;

OtpImportResult importOtpWordsText(const QString &path, uint32_t wordCount);
OtpImportResult importFuseListWorkbook(const QString &path, uint32_t wordCount, const FuseColumnChooser &choose);
OtpImportResult importVexoProgFile(const QString &path, const QByteArray &key, uint32_t wordCount);

}  // namespace DevelopViews
