// The compiled-in images and style sheets of the graphical programs: every
// resource name is given once, and every image a style sheet names is there.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

// Resource path -> the .qrc files that register it.
QMap<QString, QStringList> registeredNames()
{
    QMap<QString, QStringList> names;
    const QDir resources(QStringLiteral(KVN_SOURCE_DIR "/resources"));
    for (const QString &qrc : resources.entryList({QStringLiteral("*.qrc")}, QDir::Files, QDir::Name)) {
        QFile file(resources.filePath(qrc));
        // EXPECT and not ASSERT, because gtest's fatal assertions need a function that returns
        // void.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << qrc.toStdString();
        QXmlStreamReader xml(&file);
        QString prefix;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("qresource")) {
                // Stays in force for the file elements that follow, until the next qresource
                // replaces it.
                prefix = xml.attributes().value(QStringLiteral("prefix")).toString();
            } else if (xml.name() == QLatin1String("file")) {
                // The alias has to be read before readElementText(), which moves the reader on to
                // the end tag, where the attributes are gone.
                const QString alias = xml.attributes().value(QStringLiteral("alias")).toString();
                const QString path = xml.readElementText();
                // An alias replaces the path in the resource name. cleanPath folds doubled
                // slashes, so the prefixes "/qss" and "qss" both give ":/qss/...".
                QString name = QDir::cleanPath(QStringLiteral(":/") + prefix + QLatin1Char('/')
                                               + (alias.isEmpty() ? path : alias));
                // Appends on each registration, so a name given twice within one .qrc file counts
                // as a duplicate too.
                names[name] << qrc;
            }
        }
        EXPECT_FALSE(xml.hasError()) << qrc.toStdString() << ": " << xml.errorString().toStdString();
    }
    return names;
}

}  // namespace

TEST(GuiResources, EveryResourceNameIsRegisteredOnce)
{
    const QMap<QString, QStringList> names = registeredNames();
    // An empty map would hold no duplicates and pass, so a sheet known to exist must be found
    // first.
    ASSERT_TRUE(names.contains(QStringLiteral(":/qss/promainwindow.qss")));
    QStringList twice;
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        if (it.value().size() > 1)
            twice << it.key() + QStringLiteral(" in ") + it.value().join(QStringLiteral(", "));
    }
    // Two pictures under one name: one of them hides the other.
    EXPECT_TRUE(twice.isEmpty()) << twice.join(QLatin1Char('\n')).toStdString();
}

TEST(GuiResources, EveryImageAStyleSheetNamesIsCompiledIn)
{
    // Group 1 is the bare path, without quotes or padding: url( "a.png" ) captures a.png.
    const QRegularExpression url(QStringLiteral("url\\(\\s*[\"']?([^\"')]+?)[\"']?\\s*\\)"));
    QStringList missing;
    int sheets = 0;
    int images = 0;
    // Walks the resources compiled into this test program, not the source folder.
    QDirIterator it(QStringLiteral(":/qss"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString sheet = it.next();
        ++sheets;
        QFile file(sheet);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << sheet.toStdString();
        const QString text = QString::fromLatin1(file.readAll());
        QRegularExpressionMatchIterator matches = url.globalMatch(text);
        while (matches.hasNext()) {
            const QString image = matches.next().captured(1);
            ++images;
            // Loading the picture also catches one that is present but can't be decoded.
            if (QImage(image).isNull())
                missing << sheet + QStringLiteral(" names ") + image;
        }
    }
    // Without these floors, finding no sheets or no url() entries would leave the missing list
    // empty and pass.
    EXPECT_GE(sheets, 10);
    EXPECT_GE(images, 10);
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QLatin1Char('\n')).toStdString();
}
