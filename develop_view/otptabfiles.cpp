// The OTP tab's files: import by suffix into the write view, export of the
// read view, the template and the VEXO file.
#include "otptab.h"

#include "appconfiginfo.h"
#include "dialogseam.h"
#include "fusepnselectdlg.h"
#include "otpfileimport.h"
#include "otpfilewriter.h"
#include "otpwordscsv.h"
#include "settingconfig.h"
#include "vexoprogotpfile.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace DevelopViews {

// A unitSize of 0 stands for a memory query that has not been answered, so memorySize is ignored
// until it is set and the result is 0.
uint32_t OTPTab::importWordCount() const
{
    return AppConfigInfo::isOTPOnly() ? (unitSize == 0 ? 0 : memorySize) : otpWordCount;
}

// The map and its order are set together, before the store and the table redraw, because neither
// call is handed the data. An empty map is accepted as well: it empties the write view and
// switches the stored tips flag off.
void OTPTab::importDateToOTPWriteMap(const QString &name, const OtpWriteMap &map, const QVector<uint> &order)
{
    otpWriteMap = map;
    otpWriteOrder = order;
    storeWriteMap();
    SettingConfig::instance()->setOTPWriteViewShowTips(!map.isEmpty());
    slotAdjustWriteTableData();
    log(name + tr(" import success!"), LogInfo);
}

// The lines are logged for a failed import too, since they tell the user why it failed. The write
// view changes only when the result is ok, so a bad file leaves the existing groups in place.
void OTPTab::applyImport(const OtpImportResult &result)
{
    logLines(result.lines);
    if (result.ok) {
        importDateToOTPWriteMap(result.name, result.map, result.order);
    }
}

// Returns an empty path both when the dialog is cancelled and when the user declines to replace a
// file, so callers have one test for "do nothing".
QString OTPTab::chooseSaveFile()
{
    QString filter;
    const QString chosen = DialogSeam::getSaveFileName(
        this, tr("Save File"), QString(), OtpWordsCsv::csvFilter + QStringLiteral(";;") + OtpWordsCsv::textFilter,
        &filter);
    if (chosen.isEmpty()) {
        return QString();
    }
    const QString path = OtpWordsCsv::pathWithSuffix(chosen, filter.isEmpty() ? OtpWordsCsv::csvFilter : filter);
    // The suffix may have changed the name the dialog confirmed.
    if (path != chosen && QFileInfo::exists(path) &&
        DialogSeam::warning(this, tr("Warn"), tr("%1 already exists. Do you want to replace it?").arg(path),
                            QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes) {
        return QString();
    }
    return path;
}

// Exports the words read from the device, not the groups of the write view. Without a read there
// is nothing to export: an error is logged and no file is written.
void OTPTab::slotExportBtnClicked()
{
    const QString path = chooseSaveFile();
    if (path.isEmpty()) {
        return;
    }
    if (otpReadWords.isEmpty()) {
        log(tr("OTP words is empty! Please refresh the read view"), LogError);
        return;
    }
    QString error;
    if (!OtpFiles::writeFileAtomically(path, OtpWordsCsv::exportText(otpReadWords), &error)) {
        log(error, LogError);
        return;
    }
    log(tr("File export success! Path: ") + path, LogInfo);
}

// Returns true only once the template is on disk. The user is expected to edit the file and start
// the import again.
bool OTPTab::exportCSVTemplate()
{
    const QString path = chooseSaveFile();
    if (path.isEmpty()) {
        return false;
    }
    QString error;
    if (!OtpFiles::writeFileAtomically(path, OtpWordsCsv::templateText(int(otpWordCount)), &error)) {
        log(error, LogError);
        return false;
    }
    log(path + tr(" export success! Please continue to edit it!"), LogInfo);
    // The folder is opened on the desktop only when no dialog handler is installed; with one, no
    // window outside the program appears.
    if (!DialogSeam::hasHandler()) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
    }
    return true;
}

// Answering Yes to the first warning removes nothing yet. The groups are replaced in applyImport
// after a file has been read successfully, so cancelling a later dialog keeps them.
void OTPTab::slotImportBtnClicked()
{
    if (!otpWriteMap.isEmpty() &&
        DialogSeam::warning(this, tr("Warn"),
                            tr("Import OTP configuration will remove all the OTP data in write view, do you want to "
                               "continue?"),
                            QMessageBox::Yes | QMessageBox::Cancel) != QMessageBox::Yes) {
        return;
    }
    const int answer = DialogSeam::custom(nullptr, QMessageBox::Information, tr("Information"),
                                          tr("Do you want to use a OTP template or import directly?"),
                                          {tr("Use Template"), tr("Import Directly"), tr("Cancel")});
    // The answer is the position in the button list above: 0 exports the template and ends here, 1
    // goes on to the file dialog, and other values cancel. Reordering the buttons means changing
    // these tests.
    if (answer == 0) {
        exportCSVTemplate();
        return;
    }
    if (answer != 1) {
        return;
    }
    const QString filter = AppConfigInfo::instance().isOTPSupportExcel()
                               ? tr("CSV File (*.csv);;Text File (*.txt);;Excel File(*.xlsx);;VEXO File (*.info)")
                               : tr("CSV File (*.csv);;Text File (*.txt);;VEXO File (*.info)");
    const QString path = DialogSeam::getOpenFileName(this, tr("Open File"), QString(), filter);
    if (path.isEmpty()) {
        return;
    }
    // The format comes from the chosen path, not from the filter selected in the dialog.
    switch (otpFileFormat(path)) {
    case EOtpFileFormat::Text:
        importOTPByCSVFormat(path);
        break;
    case EOtpFileFormat::Workbook:
        importOTPByExcelFormat(path);
        break;
    case EOtpFileFormat::Vexo:
        importOTPByVexoProgFormat(path);
        break;
    case EOtpFileFormat::Unknown:
        log(tr("Import file format error"), LogError);
        break;
    }
}

void OTPTab::importOTPByCSVFormat(const QString &path)
{
    applyImport(importOtpWordsText(path, importWordCount()));
}

void OTPTab::importOTPByExcelFormat(const QString &path)
{
    // The column and the random addresses are filled in even when the dialog was cancelled, so
    // accepted has to be checked before they are used.
    const FuseColumnChooser choose = [this](const FuseListWorkbook::Grid &grid) {
        FuseColumnChoice choice;
        FusePNSelectdlg dialog(grid, this);
        choice.accepted = DialogSeam::exec(&dialog) == QDialog::Accepted;
        choice.column = dialog.getPartNumberIndex();
        choice.randomAddrs = dialog.getRandomWordList();
        return choice;
    };
    applyImport(importFuseListWorkbook(path, importWordCount(), choose));
}

void OTPTab::importOTPByVexoProgFormat(const QString &path)
{
    applyImport(importVexoProgFile(path, AppConfigInfo::instance().getVexoProgAesKey(), importWordCount()));
}

// Exports the write view's map. The programming order is not passed to the encoder, and the key
// comes from the same setting that importOTPByVexoProgFormat uses.
void OTPTab::slotExportVexoProgBtnClicked()
{
    // The path is used as chosen: the dialog has confirmed it.
    const QString path = DialogSeam::getSaveFileName(this, tr("Export VEXO File"), QString(), tr("VEXO File (*.info)"));
    if (path.isEmpty()) {
        return;
    }
    QString error;
    const QByteArray cipher = VexoProgOtpFile::encode(otpWriteMap, AppConfigInfo::instance().getVexoProgAesKey(), &error);
    // An empty result means the encoding failed, and the test stops before the file is touched.
    // Both steps report through the same error text.
    if (cipher.isEmpty() || !OtpFiles::writeFileAtomically(path, cipher, &error, OtpFiles::VexoOpenFailedText)) {
        log(error, LogError);
        return;
    }
    log(tr("Export VEXO OTP data success!"), LogInfo);
}

}  // namespace DevelopViews
