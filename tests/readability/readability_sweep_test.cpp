// The readability sweep. Every screenshot program runs offscreen, once in
// English and once in Chinese, and reads each of its pictures instead of
// writing it (tests/support/screenshot.h): every visible label, button,
// check box, radio button, group box title, tab, header section and field,
// and every check box and radio button indicator, checked and unchecked.
// The sweep fails listing each text below 4.5:1 against its ground (3:1 for
// a disabled widget's text) and each indicator whose outline or mark is
// below 3:1, except the colour pairs the product's design gives
// (givenpairs.cpp).
#include "givenpairs.h"
#include "readabilitysweep.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <vector>

namespace {

using kvntest::Reading;

// Programs read at once: each is a whole graphical program under the
// sanitizers.
constexpr int kParallel = 2;
// A program that has not finished in this time is stuck.
constexpr int kProgramTimeoutMs = 600 * 1000;

struct ProgramRun
{
    QString program;
    QString language;  // "en" or "zh"
    QString report;
    QString log;
    std::unique_ptr<QProcess> process;
};

QStringList screenshotPrograms()
{
    QFile list(QStringLiteral(KVN_SCREENSHOT_PROGRAM_LIST));
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(list.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void start(ProgramRun &run, const QString &pictures)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("KVN_READABILITY_REPORT"), run.report);
    if (run.language == QLatin1String("zh"))
        environment.insert(QStringLiteral("KVN_SCREENSHOT_LANGUAGE"), QStringLiteral("chinese"));
    else
        environment.remove(QStringLiteral("KVN_SCREENSHOT_LANGUAGE"));
    run.process = std::make_unique<QProcess>();
    run.process->setProcessEnvironment(environment);
    run.process->setProcessChannelMode(QProcess::MergedChannels);
    run.process->setStandardOutputFile(run.log);
    run.process->start(run.program, {pictures});
}

// Whether the run ended well; otherwise a failure with the end of its log.
bool finish(ProgramRun &run)
{
    const bool ended = run.process->waitForFinished(kProgramTimeoutMs);
    if (!ended)
        run.process->kill();
    run.process->waitForFinished(10000);
    const bool ok = ended && run.process->exitStatus() == QProcess::NormalExit && run.process->exitCode() == 0;
    if (!ok) {
        QFile log(run.log);
        log.open(QIODevice::ReadOnly);
        const QByteArray output = log.readAll();
        ADD_FAILURE() << QFileInfo(run.program).fileName().toStdString() << " (" << run.language.toStdString()
                      << ") " << (ended ? "failed" : "did not finish") << ":\n"
                      << output.right(4000).toStdString();
    }
    return ok;
}

struct Finding
{
    Reading reading;
    QStringList pictures;
};

QString describe(const Reading &reading)
{
    QString what = kvntest::kindName(reading.kind);
    if (reading.kind == Reading::IndicatorOutline)
        what += reading.checked ? QStringLiteral(" (checked)") : QStringLiteral(" (unchecked)");
    if (!reading.enabled)
        what += QStringLiteral(", disabled");
    return QStringLiteral("%1 \"%2\" [%3]: %4 on %5 = %6:1, needs %7:1")
        .arg(reading.path, reading.text, what, reading.ink.name(), reading.ground.name())
        .arg(reading.contrast, 0, 'f', 2)
        .arg(requiredContrast(reading), 0, 'f', 1);
}

}  // namespace

TEST(ReadabilitySweep, EveryTextAndIndicatorOfEveryPictureReads)
{
    const QStringList programs = screenshotPrograms();
    ASSERT_FALSE(programs.isEmpty()) << "no screenshot programs listed in " KVN_SCREENSHOT_PROGRAM_LIST;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString pictures = folder.filePath(QStringLiteral("pictures"));
    ASSERT_TRUE(QDir().mkpath(pictures));

    std::vector<ProgramRun> runs;
    for (const QString &program : programs) {
        for (const char *language : {"en", "zh"}) {
            ProgramRun run;
            run.program = program;
            run.language = QString::fromLatin1(language);
            const QString name = QFileInfo(program).fileName() + QLatin1Char('_') + run.language;
            run.report = folder.filePath(name + QStringLiteral(".tsv"));
            run.log = folder.filePath(name + QStringLiteral(".log"));
            runs.push_back(std::move(run));
        }
    }
    // A few at a time, the next one started as the oldest ends.
    size_t next = 0;
    for (size_t done = 0; done < runs.size(); ++done) {
        while (next < runs.size() && next < done + kParallel)
            start(runs[next++], pictures);
        finish(runs[done]);
    }

    // Each finding once, with every picture that shows it.
    QMap<QString, Finding> findings;
    QMap<QString, int> excused;
    int readings = 0;
    for (const ProgramRun &run : runs) {
        QFile report(run.report);
        if (!report.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;  // finish() has said why
        QTextStream in(&report);
        in.setCodec("UTF-8");
        while (!in.atEnd()) {
            const QString line = in.readLine();
            const QString picture = line.section(QLatin1Char('\t'), 0, 0);
            const QString language = line.section(QLatin1Char('\t'), 1, 1);
            Reading reading;
            if (!kvntest::parseReadingLine(line.section(QLatin1Char('\t'), 2), &reading)) {
                ADD_FAILURE() << "unreadable report line of " << run.report.toStdString() << ": " << line.toStdString();
                continue;
            }
            ++readings;
            if (reading.contrast >= kvntest::requiredContrast(reading))
                continue;
            if (const kvntest::GivenPair *pair = kvntest::givenPairOf(reading)) {
                ++excused[QString::fromUtf8(pair->reason)];
                continue;
            }
            Finding &finding = findings[describe(reading)];
            finding.reading = reading;
            const QString where = picture + QLatin1Char(' ') + language;
            if (!finding.pictures.contains(where))
                finding.pictures << where;
        }
    }
    EXPECT_GT(readings, 0) << "the programs read nothing";
    for (const kvntest::GivenPair &pair : kvntest::givenPairs()) {
        const QString reason = QString::fromUtf8(pair.reason);
        std::cout << (excused.contains(reason) ? "kept as designed (" + std::to_string(excused.value(reason))
                                                     + " readings): "
                                               : std::string("kept as designed, not seen in any picture: "))
                  << pair.reason << '\n';
    }
    QString list;
    for (auto it = findings.cbegin(); it != findings.cend(); ++it)
        list += QStringLiteral("  %1\n    in %2\n").arg(it.key(), it.value().pictures.join(QStringLiteral(", ")));
    EXPECT_TRUE(findings.isEmpty()) << findings.size() << " places read too faintly:\n" << list.toStdString();
}

// Which widgets a given pair names: the widget itself by class, Qt class or
// object name, and its ancestors in order.
TEST(ReadabilitySweep, GivenPairsNameTheirWidgetsAsStyleSheetsDo)
{
    Reading reading;
    reading.widgetKind = QStringLiteral("QLineEdit");
    reading.path = QStringLiteral("BuildZipPackDlg > QWidget#Form > ImageEditor::HexEdit#PackageNameEdit");
    const struct {
        const char *selector;
        bool selected;
    } cases[] = {
        {"QLineEdit", true},
        {"ImageEditor::HexEdit", true},
        {"#PackageNameEdit", true},
        {"QLineEdit#PackageNameEdit", true},
        {"BuildZipPackDlg QLineEdit", true},
        {"BuildZipPackDlg #Form QLineEdit", true},
        {"#Form BuildZipPackDlg QLineEdit", false},
        {"QComboBox", false},
        {"#OtherEdit", false},
        {"ExportConfigDlg QLineEdit", false},
        {"QWidget", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(kvntest::selects(QString::fromLatin1(c.selector), reading), c.selected) << c.selector;
}

// A reading shows a given pair only in its widgets, in its state and near
// its colours; a gradient ground anywhere between its two ends.
TEST(ReadabilitySweep, AGivenPairExcusesOnlyItsOwnColours)
{
    Reading ok;
    ok.kind = Reading::Text;
    ok.widgetKind = QStringLiteral("QToolButton");
    ok.path = QStringLiteral("ExportConfigDlg > QToolButton#OkButton");
    ok.ink = QColor(0xff, 0xff, 0xff);
    ok.ground = QColor(0x40, 0xa0, 0xf0);  // between the gradient's ends
    const kvntest::GivenPair *pair = kvntest::givenPairOf(ok);
    ASSERT_TRUE(pair != nullptr);
    Reading darker = ok;
    darker.ink = QColor(0xc0, 0xc0, 0xc0);
    EXPECT_EQ(kvntest::givenPairOf(darker), nullptr);
    Reading elsewhere = ok;
    elsewhere.path = QStringLiteral("ExportConfigDlg > QToolButton#CancelButton");
    EXPECT_EQ(kvntest::givenPairOf(elsewhere), nullptr);
    Reading disabled = ok;
    disabled.enabled = false;
    EXPECT_NE(kvntest::givenPairOf(disabled), pair);
    Reading offGradient = ok;
    offGradient.ground = QColor(0x80, 0x40, 0x40);
    EXPECT_EQ(kvntest::givenPairOf(offGradient), nullptr);
}

TEST(ReadabilitySweep, TextNeedsMoreContrastThanDisabledTextAndIndicators)
{
    const struct {
        Reading::Kind kind;
        bool enabled;
        double needed;
    } cases[] = {
        {Reading::Text, true, 4.5},         {Reading::Text, false, 3.0},
        {Reading::Placeholder, true, 4.5},  {Reading::Placeholder, false, 3.0},
        {Reading::IndicatorOutline, true, 3.0}, {Reading::IndicatorOutline, false, 3.0},
        {Reading::IndicatorMark, true, 3.0},    {Reading::IndicatorMark, false, 3.0},
    };
    for (const auto &c : cases) {
        Reading reading;
        reading.kind = c.kind;
        reading.enabled = c.enabled;
        EXPECT_EQ(kvntest::requiredContrast(reading), c.needed) << kvntest::kindName(c.kind).toStdString();
    }
}
