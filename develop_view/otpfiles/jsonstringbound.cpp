#include "jsonstringbound.h"

#include <QVector>

namespace {

// A place names this many levels of containers at most (deeper, "..."
// follows them; QJsonDocument refuses a document nested much deeper anyway),
// and a member name by this many characters at most.
constexpr int kNamedLevels = 16;
constexpr int kNameChars = 24;

struct Level
{
    bool object = false;
    bool expectName = false;  // an object's next string is a member name
    int index = 0;            // an array's current element
    QString name;             // an object's current member
};

QString shortName(const QByteArray &json, int from, int to)
{
    const QString name = QString::fromUtf8(json.constData() + from, qMin(to - from, 4 * kNameChars));
    return name.size() > kNameChars ? name.left(kNameChars) + QStringLiteral("...") : name;
}

// The place of a string inside levels; name is that string's start when it
// is the name of a member of the innermost level.
QString place(const QVector<Level> &levels, int hidden, const QString &name)
{
    QString path;
    for (int i = 0; i < levels.size(); ++i) {
        const Level &level = levels.at(i);
        if (!level.object) {
            path += QStringLiteral("[%1]").arg(level.index);
            continue;
        }
        if (!path.isEmpty())
            path += QLatin1Char('.');
        path += i == levels.size() - 1 && hidden == 0 && !name.isNull() ? name : level.name;
    }
    if (hidden > 0)
        path += QStringLiteral("...");
    return path.isEmpty() ? QStringLiteral("$") : path;
}

}  // namespace

bool JsonStringBound::findLongString(const QByteArray &json, int maxChars, QString *where)
{
    QVector<Level> levels;
    int hidden = 0;  // levels below the named ones
    for (int i = 0; i < json.size(); ++i) {
        switch (json.at(i)) {
        case '{':
        case '[':
            if (levels.size() < kNamedLevels)
                levels.append(Level{json.at(i) == '{', json.at(i) == '{', 0, QString()});
            else
                ++hidden;
            break;
        case '}':
        case ']':
            if (hidden > 0)
                --hidden;
            else if (!levels.isEmpty())
                levels.removeLast();
            break;
        case ',':
            if (hidden == 0 && !levels.isEmpty()) {
                if (levels.last().object)
                    levels.last().expectName = true;
                else
                    ++levels.last().index;
            }
            break;
        case ':':
            if (hidden == 0 && !levels.isEmpty() && levels.last().object)
                levels.last().expectName = false;
            break;
        case '"': {
            const bool isName = hidden == 0 && !levels.isEmpty() && levels.last().object && levels.last().expectName;
            int chars = 0;
            int end = i + 1;
            for (; end < json.size() && json.at(end) != '"'; ++end) {
                const auto byte = static_cast<uchar>(json.at(end));
                if (byte == '\\') {
                    // One character however it is escaped; "\u" has four digits.
                    ++chars;
                    ++end;
                    if (end < json.size() && json.at(end) == 'u')
                        end += 4;
                } else if ((byte & 0xC0) != 0x80) {
                    // A UTF-8 sequence starts here: one UTF-16 unit, two
                    // for a character past U+FFFF (a four-byte sequence).
                    chars += byte >= 0xF0 ? 2 : 1;
                }
                if (chars > maxChars) {
                    *where = place(levels, hidden, isName ? shortName(json, i + 1, end) : QString());
                    return true;
                }
            }
            if (isName)
                levels.last().name = shortName(json, i + 1, qMin(end, json.size()));
            i = end;
            break;
        }
        default:
            break;
        }
    }
    return false;
}
