#pragma once

class QString;
class QTranslator;

// The interface language of the graphical tools as config.ini keeps it
// (AppConfigInfo::getLanguage): 1 is English, anything else Chinese.
namespace AppTranslation {

constexpr int english = 1;
constexpr int chinese = 0;

// The resource holding the texts of the language.
QString file(int language);

// Loads the texts of the language into the translator and installs it at the
// front of the application's translators. It is taken out first, so a switch
// never stacks it twice, and every widget is told of the change. False when
// the texts could not be loaded (the translator is installed all the same).
bool apply(QTranslator *translator, int language);

}  // namespace AppTranslation
