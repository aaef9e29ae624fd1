#include "apptranslation.h"

#include <QCoreApplication>
#include <QString>
#include <QTranslator>

namespace AppTranslation {

QString file(int language)
{
    return language == english ? QStringLiteral(":/language/english") : QStringLiteral(":/language/chinese");
}

bool apply(QTranslator *translator, int language)
{
    QCoreApplication::removeTranslator(translator);
    const bool loaded = translator->load(file(language));
    QCoreApplication::installTranslator(translator);
    return loaded;
}

}  // namespace AppTranslation
