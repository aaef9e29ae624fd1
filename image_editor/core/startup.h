#pragma once

// The steps of the editor's start-up between the application object and the
// main window: the command line, the translation and the choice of the SoC.

#include "appinfo.h"

#include <QString>

class QCommandLineParser;
class QTranslator;

namespace ImageEditor {

// Defines "--language", "--soc", "--type", "--path" and "--mfg_tool"; the
// editor offers no help or version option.
void addStartupOptions(QCommandLineParser &parser);

struct StartupOptions {
    BootParameters boot;
    // Only "--language EN" (exactly) gives English; anything else Chinese.
    bool english = false;
};

// Reads a parser that has parsed the command line. "--type user_data"
// (exactly) gives the custom data image, any other value the flash image.
StartupOptions readStartupOptions(const QCommandLineParser &parser);

// Installs the interface language: unless English is asked for, the
// editor's Chinese texts in translator and Qt's own (standard buttons, file
// dialogs) in qtTranslator; in English nothing translates.
void installTranslation(QTranslator &translator, QTranslator &qtTranslator, bool english);

// Makes the SoC of the start-up current in the SoC database reader. An empty
// name asks with the SoC dialog; a name the database does not hold (names
// are case-sensitive) is reported in a box. False when the editor must end.
bool chooseStartupSoc(const QString &socName);

}  // namespace ImageEditor
