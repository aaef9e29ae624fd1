// The develop window's decisions that need no window: when it refuses to
// close or to start a job, what keeps the overlay up, which importer a
// chosen file goes to, and how a log line looks.

#include "importchoice.h"
#include "logline.h"
#include "overlayholds.h"
#include "rungate.h"

#include "qtprinters.h"

#include <gtest/gtest.h>

using namespace DevelopViews;

namespace {

TEST(RunGate, RefusesCloseForAPackageOrARunningListButNotForArchives)
{
    struct Case {
        const char *label;
        // Filled by position in the table below: package, import, export, program list. Reordering
        // the members of JobActivity would silently change what the rows mean.
        JobActivity activity;
        EGateRefusal close;
        EGateRefusal jobStart;
    };
    // The import and export rows are where the two gates differ: either one blocks a new job but
    // lets the window close. A package or a running list blocks both.
    const Case cases[] = {
        {"idle", {}, EGateRefusal::None, EGateRefusal::None},
        {"package", {true, false, false, false}, EGateRefusal::PackageRunning, EGateRefusal::PackageRunning},
        {"import", {false, true, false, false}, EGateRefusal::None, EGateRefusal::JobsRunning},
        {"export", {false, false, true, false}, EGateRefusal::None, EGateRefusal::JobsRunning},
        {"list", {false, false, false, true}, EGateRefusal::JobsRunning, EGateRefusal::JobsRunning},
        // The package is named first, whatever else runs.
        {"package and list", {true, false, true, true}, EGateRefusal::PackageRunning, EGateRefusal::PackageRunning},
        {"export and list", {false, false, true, true}, EGateRefusal::JobsRunning, EGateRefusal::JobsRunning},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(RunGate::forClose(c.activity), c.close);
        EXPECT_EQ(RunGate::forJobStart(c.activity), c.jobStart);
    }
    EXPECT_EQ(RunGate::refusalText(EGateRefusal::PackageRunning),
              QStringLiteral("Build production package is running! Please wait!"));
    EXPECT_EQ(RunGate::refusalText(EGateRefusal::JobsRunning),
              QStringLiteral("Some program jobs are running, please wait a moment!"));
    // None has no text, so a caller can tell from the text alone that nothing was refused.
    EXPECT_TRUE(RunGate::refusalText(EGateRefusal::None).isEmpty());
}

TEST(OverlayHolds, StaysUntilTheLastHolderLetsGo)
{
    OverlayHolds holds;
    EXPECT_FALSE(holds.isVisible());

    // A job, then a run that ends first: the job still holds it.
    holds.setJobRunning(EOverlayJob::Export, true);
    // The argument asks for progress rather than the plain busy look. It belongs to the run, so it
    // goes when the run ends even though the export job keeps the overlay up.
    holds.runStarted(true);
    EXPECT_TRUE(holds.isShowProgress());
    holds.runEnded();
    EXPECT_TRUE(holds.isVisible());
    EXPECT_FALSE(holds.isShowProgress());  // busy for the job
    holds.setJobRunning(EOverlayJob::Export, false);
    EXPECT_FALSE(holds.isVisible());

    // Two jobs and a run: the first job to end changes nothing.
    holds.setJobRunning(EOverlayJob::Import, true);
    holds.setJobRunning(EOverlayJob::Package, true);
    // Started without progress this time; setRunShowProgress turns it on later, while the run is
    // still going.
    holds.runStarted(false);
    holds.setJobRunning(EOverlayJob::Import, false);
    EXPECT_TRUE(holds.isVisible());
    // Jobs are held by kind, so ending the import must not release the package.
    EXPECT_TRUE(holds.isJobRunning(EOverlayJob::Package));
    EXPECT_FALSE(holds.isJobRunning(EOverlayJob::Import));
    holds.setJobRunning(EOverlayJob::Package, false);
    EXPECT_TRUE(holds.isVisible());  // the run
    holds.setRunShowProgress(true);
    EXPECT_TRUE(holds.isShowProgress());
    holds.runEnded();
    EXPECT_FALSE(holds.isVisible());
    // The progress flag set during the run must not outlast it, or the next holder would start
    // with a stale one.
    EXPECT_FALSE(holds.isShowProgress());
    EXPECT_FALSE(holds.isAnyJobRunning());

    // A job ending twice, or a run ending that never started, is harmless.
    holds.setJobRunning(EOverlayJob::Import, false);
    holds.runEnded();
    EXPECT_FALSE(holds.isVisible());
}

TEST(ImportChoice, FilterChoosesTheImporterAndItsSuffixIsAddedUnlessPresent)
{
    struct Case {
        QString path;
        QString filter;
        EImportKind kind;
        QString expected;
    };
    const QString arc = ImportFilter::kvnarc();
    const QString mfg = ImportFilter::kvnmfg();
    // The filter decides the kind, whatever suffix the path has: a.kvnmfg under the KVNARC filter
    // becomes a.kvnmfg.kvnarc. A suffix counts as present only in all lower or all upper case, so
    // a.KvnArc gets a second one. An empty path or an unknown filter gives None, and then the path
    // comes back empty too.
    const Case cases[] = {
        {"/d/a", arc, EImportKind::Kvnarc, "/d/a.kvnarc"},
        {"/d/a.kvnarc", arc, EImportKind::Kvnarc, "/d/a.kvnarc"},
        {"/d/a.KVNARC", arc, EImportKind::Kvnarc, "/d/a.KVNARC"},
        {"/d/a.KvnArc", arc, EImportKind::Kvnarc, "/d/a.KvnArc.kvnarc"},
        {"/d/a.kvnmfg", arc, EImportKind::Kvnarc, "/d/a.kvnmfg.kvnarc"},
        {"/d/a", mfg, EImportKind::Kvnmfg, "/d/a.kvnmfg"},
        {"/d/a.kvnmfg", mfg, EImportKind::Kvnmfg, "/d/a.kvnmfg"},
        {"/d/a.KVNMFG", mfg, EImportKind::Kvnmfg, "/d/a.KVNMFG"},
        {"/d/a.Kvnmfg", mfg, EImportKind::Kvnmfg, "/d/a.Kvnmfg.kvnmfg"},
        {"", arc, EImportKind::None, ""},
        {"/d/a.kvnarc", "All (*)", EImportKind::None, ""},
    };
    for (const Case &c : cases) {
        // Names the row in a failure, since the checks below are the same for each.
        SCOPED_TRACE(c.path.toStdString() + " / " + c.filter.toStdString());
        const ImportChoice choice = importChoice(c.path, c.filter);
        EXPECT_EQ(choice.kind, c.kind);
        EXPECT_EQ(choice.path, c.expected);
    }
    // Two semicolons are what Qt's file dialogs expect between filters. The dialog hands back one
    // of the parts, which is what importChoice compares.
    EXPECT_EQ(ImportFilter::all(), QStringLiteral("KVNARC (*.kvnarc);;KVNMFG (*.kvnmfg)"));
}

TEST(LogLine, ColourPerLevelAndNoneForOthers)
{
    EXPECT_EQ(LogLine::colourOf(0), QColor(200, 200, 200));
    EXPECT_EQ(LogLine::colourOf(1), QColor(0, 255, 0));
    EXPECT_EQ(LogLine::colourOf(2), QColor(240, 240, 50));
    EXPECT_EQ(LogLine::colourOf(3), QColor(255, 0, 0));
    // An invalid QColor stands for "no colour of its own", so a caller has to test isValid()
    // before using it.
    for (int level : {-1, 4, 7, 255})
        EXPECT_FALSE(LogLine::colourOf(level).isValid()) << level;
    // The %1 and the quotes must come through untouched, because a log text may hold anything, and
    // putting it through a later arg() would replace the marker. The stamp has two digits per
    // field and a space after it, 11 characters in all, which the window fixture cuts off by that
    // count.
    EXPECT_EQ(LogLine::stamped("run %1 \"x\"", QTime(9, 5, 7)), QStringLiteral("[09:05:07] run %1 \"x\""));
    EXPECT_EQ(LogLine::stamped("late", QTime(23, 59, 59)), QStringLiteral("[23:59:59] late"));
}

}  // namespace
