#pragma once

class QString;
class QTranslator;

// The interface language of the graphical tools as config.ini keeps it
// (AppConfigInfo::getLanguage): 1 is English, anything else Chinese.
namespace AppTranslation {

constexpr int english = 1;
constexpr int chinese = 0;

// The resource holding the programs' own texts in the language.
QString file(int language);
// The resource holding Qt's own texts (standard buttons, file dialogs) in the
// language; empty for English, which needs none.
QString qtFile(int language);

// Loads the texts of the language into the two translators and installs
// them at the front of the application's translators: translator with the
// programs' own texts, qtTranslator with Qt's. Both are taken out first, so a
// switch never stacks them twice, and every widget is told of the change; in
// English qtTranslator stays out. False when the programs' texts could not be
// loaded (the translator is installed all the same).
bool apply(QTranslator *translator, QTranslator *qtTranslator, int language);

}  // namespace AppTranslation
