/*
 * Switches the interface language by reloading two translators that the caller passes in and must
 * keep alive, since the application stores only pointers to them.
 */
#include "apptranslation.h"

#include <QCoreApplication>
#include <QDebug>
#include <QString>
#include <QTranslator>

namespace AppTranslation {

QString file(int language)
{
    return language == english ? QStringLiteral(":/language/english") : QStringLiteral(":/language/chinese");
}

QString qtFile(int language)
{
    return language == english ? QString() : QStringLiteral(":/language/qt_chinese");
}

bool apply(QTranslator *translator, QTranslator *qtTranslator, int language)
{
    // Removing a translator that is not installed does nothing, so the first call needs no special
    // case.
    QCoreApplication::removeTranslator(translator);
    QCoreApplication::removeTranslator(qtTranslator);
    const QString qtTexts = qtFile(language);
    if (!qtTexts.isEmpty()) {
        if (qtTranslator->load(qtTexts))
            QCoreApplication::installTranslator(qtTranslator);
        else
            qWarning().noquote() << QStringLiteral("Can not load translation ") + qtTexts;
    }
    // Installed last, so the programs' own texts are looked up first.
    const bool loaded = translator->load(file(language));
    // After a failed load the translator is empty, so lookups in it find nothing and fall through.
    QCoreApplication::installTranslator(translator);
    return loaded;
}

}  // namespace AppTranslation
