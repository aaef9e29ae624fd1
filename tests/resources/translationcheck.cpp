/*
 * Parses Qt Linguist files into flat message lists and compares the texts of the programs with
 * their translations. Parsing appends to the caller's list, so several files can be gathered
 * before the comparison runs. The comparison then makes two passes: the first looks for program
 * texts with no finished translation, the second groups finished translations by English text and
 * reports those that differ. Both passes identify a message by context, source and disambiguation
 * joined into one key.
 */
#include "translationcheck.h"

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QXmlStreamReader>

namespace TranslationCheck {

namespace {

// Reads one <translation> element; the reader stands on its start.
void readTranslation(QXmlStreamReader &xml, Message *message)
{
    // Evaluated before the loop, since the attributes belong to the start element and are lost
    // once the reader advances.
    const QStringRef type = xml.attributes().value(QStringLiteral("type"));
    const bool marked = type == QLatin1String("unfinished") || type == QLatin1String("obsolete")
                        || type == QLatin1String("vanished");
    QStringList forms;
    QString text;
    bool numerus = false;
    while (xml.readNext() != QXmlStreamReader::EndElement || xml.name() != QLatin1String("translation")) {
        // Broken XML may never deliver the closing tag. The message then keeps its default of not
        // finished, and readTs() reports the error.
        if (xml.atEnd())
            return;
        if (xml.isStartElement() && xml.name() == QLatin1String("numerusform")) {
            numerus = true;
            forms << xml.readElementText();
        } else if (xml.isCharacters()) {
            // Character data can arrive in several pieces, so it is accumulated.
            text += xml.text();
        }
    }
    // With plural forms, text holds only what stood between the form elements, such as
    // indentation, and is ignored.
    if (numerus) {
        message->translation = forms.join(QLatin1Char('\n'));
        // One empty form is enough to make the whole message unfinished, as an empty string
        // compares equal to QString().
        message->finished = !marked && !forms.contains(QString());
    } else {
        message->translation = text;
        message->finished = !marked && !text.isEmpty();
    }
}

// Each child element must be consumed to its end tag, by reading or by skipping, or
// readNextStartElement() would descend into it instead of moving to the next sibling.
Message readMessage(QXmlStreamReader &xml, const QString &context, const QString &fileName)
{
    Message message;
    message.context = context;
    message.file = fileName;
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("source"))
            message.source = xml.readElementText();
        else if (xml.name() == QLatin1String("comment"))
            message.comment = xml.readElementText();
        else if (xml.name() == QLatin1String("translation"))
            readTranslation(xml, &message);
        else
            xml.skipCurrentElement();
    }
    return message;
}

// The null characters keep the fields apart: without them, context "ab" with source "c" and
// context "a" with source "bc" would share a key.
QString keyOf(const QString &context, const QString &source, const QString &comment)
{
    return context + QChar(0) + source + QChar(0) + comment;
}

QString quoted(const QString &text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

QString describeText(const Message &message)
{
    QString line = message.context + QStringLiteral(": ") + quoted(message.source);
    if (!message.comment.isEmpty())
        line += QStringLiteral(" (") + message.comment + QLatin1Char(')');
    return line;
}

}  // namespace

// Messages read before an XML error stay in the caller's list even though the result is false;
// error is written only on failure.
bool readTs(const QByteArray &data, const QString &fileName, QVector<Message> *messages, QString *error)
{
    QXmlStreamReader xml(data);
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("TS")) {
        *error = fileName + QStringLiteral(": not a translation file");
        return false;
    }
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("context")) {
            xml.skipCurrentElement();
            continue;
        }
        QString context;
        // The context name is applied as the messages are read, so it must come before them in the
        // element.
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("name"))
                context = xml.readElementText();
            else if (xml.name() == QLatin1String("message"))
                messages->append(readMessage(xml, context, fileName));
            else
                xml.skipCurrentElement();
        }
    }
    // The loops above end in the same way at a closing tag and at a parse error, so only this
    // check tells them apart.
    if (xml.hasError()) {
        *error = QStringLiteral("%1:%2: %3").arg(fileName).arg(xml.lineNumber()).arg(xml.errorString());
        return false;
    }
    return true;
}

Report check(const QVector<Message> &programTexts, const QVector<Message> &translations,
             const QVector<Exception> &differing)
{
    // Holds pointers into translations, which stay valid because that list is not changed during
    // the call.
    QHash<QString, QVector<const Message *>> byKey;
    for (const Message &message : translations)
        byKey[keyOf(message.context, message.source, message.comment)].append(&message);

    Report report;
    QSet<QString> used;
    QSet<QString> reported;
    for (const Message &text : programTexts) {
        const QString key = keyOf(text.context, text.source, text.comment);
        used.insert(key);
        bool translated = false;
        // The same key may come from several files; one finished entry among them is enough.
        for (const Message *message : byKey.value(key))
            translated = translated || message->finished;
        // A text that occurs repeatedly in the program list is reported once.
        if (!translated && !reported.contains(key)) {
            reported.insert(key);
            report.untranslated << describeText(text);
        }
    }

    QSet<QString> exempt;
    // Keyed without a disambiguation, so an exception covers its source in that context whatever
    // the comment; the lookup below builds its key the same way.
    for (const Exception &exception : differing)
        exempt.insert(keyOf(exception.context, exception.source, QString()));
    // English text (and disambiguation) -> translation -> where it is given.
    QMap<QString, QMap<QString, QStringList>> variants;
    QMap<QString, const Message *> firstOf;
    for (const Message &message : translations) {
        const QString key = keyOf(message.context, message.source, message.comment);
        if (!message.finished || !used.contains(key) || exempt.contains(keyOf(message.context, message.source, {})))
            continue;
        // The context is left out here, so the same English text is compared across contexts,
        // while different disambiguations stay separate.
        const QString text = message.source + QChar(0) + message.comment;
        variants[text][message.translation] << message.context + QStringLiteral(" in ") + message.file;
        // A later message replaces an earlier one. Either serves, as only source and comment are
        // read from it and those are equal under one key.
        firstOf.insert(text, &message);
    }
    for (auto it = variants.cbegin(); it != variants.cend(); ++it) {
        // Two contexts that agree share one inner entry with two places, giving size 1 and no
        // conflict; a second wording makes it 2.
        if (it.value().size() < 2)
            continue;
        const Message *first = firstOf.value(it.key());
        QString line = quoted(first->source);
        if (!first->comment.isEmpty())
            line += QStringLiteral(" (") + first->comment + QLatin1Char(')');
        line += QStringLiteral(" has ") + QString::number(it.value().size()) + QStringLiteral(" translations:");
        for (auto form = it.value().cbegin(); form != it.value().cend(); ++form)
            line += QStringLiteral("\n    ") + quoted(form.key()) + QStringLiteral(" (") + form.value().join(QStringLiteral(", "))
                    + QLatin1Char(')');
        report.conflicting << line;
    }
    return report;
}

}  // namespace TranslationCheck
