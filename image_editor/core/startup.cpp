/*
 * Turns the command line into start-up options, installs the interface language and settles which
 * SoC is current. Defining an option and reading it back use the same name constants, so the two
 * cannot drift apart. The parser must have parsed the command line between those two steps. The
 * translation belongs before the SoC choice, whose dialog and error box already show translated
 * text.
 */
#include "startup.h"

#include "apptranslation.h"
#include "dialogseam.h"
#include "editorcommoninfo.h"
#include "socselectdlg.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTranslator>

namespace ImageEditor {

namespace {

const QString kLanguage = QStringLiteral("language");
const QString kSoc = QStringLiteral("soc");
const QString kType = QStringLiteral("type");
const QString kPath = QStringLiteral("path");
const QString kMfgTool = QStringLiteral("mfg_tool");

}  // namespace

void addStartupOptions(QCommandLineParser &parser)
{
    // The third argument names the value and so makes the option take one; the last is the default
    // read when the option is absent.
    parser.addOption(QCommandLineOption(kLanguage, QStringLiteral("Language of Image Helper."), kLanguage,
                                        QStringLiteral("CN")));
    parser.addOption(QCommandLineOption(kSoc, QStringLiteral("Soc Name such as KVN7A00/KVN7B00."), kSoc));
    parser.addOption(QCommandLineOption(kType, QStringLiteral("Image type including boot_image and user_data"), kType,
                                        QStringLiteral("boot_image")));
    parser.addOption(QCommandLineOption(kPath, QStringLiteral("Image path"), kPath));
    // No value name, so this is a plain switch that readStartupOptions tests with isSet.
    parser.addOption(QCommandLineOption(kMfgTool, QStringLiteral("Launched by MFG Tool")));
}

StartupOptions readStartupOptions(const QCommandLineParser &parser)
{
    StartupOptions options;
    options.boot.socName = parser.value(kSoc);
    options.boot.imageType = parser.value(kType) == QLatin1String("user_data") ? UserDataImage : FlashImage;
    options.boot.imagePath = parser.value(kPath);
    options.boot.launchedByMfgTool = parser.isSet(kMfgTool);
    options.english = parser.value(kLanguage) == QLatin1String("EN");
    return options;
}

void installTranslation(QTranslator &translator, QTranslator &qtTranslator, bool english)
{
    AppTranslation::apply(&translator, &qtTranslator, english ? AppTranslation::english : AppTranslation::chinese);
}

bool chooseStartupSoc(const QString &socName)
{
    CommonInfo *database = CommonInfo::instance();
    if (socName.isEmpty()) {
        SocSelectDlg dialog(nullptr);
        // The dialog's OK has already made the chosen name current, so nothing is left to set
        // here.
        return dialog.exec() == QDialog::Accepted;
    }
    // Checked before the name is set, so that an unknown one never becomes current.
    if (!database->socNameList().contains(socName)) {
        DialogSeam::warning(nullptr, QCoreApplication::translate("ImageEditor::Startup", "Error"),
                            QCoreApplication::translate("ImageEditor::Startup", "Can not find the SoC: ") + socName);
        return false;
    }
    database->setCurrentSocName(socName);
    return true;
}

}  // namespace ImageEditor
