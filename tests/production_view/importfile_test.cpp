// The Import dialog's path and filter made into the file to import.
#include "importfile.h"
#include "qtprinters.h"

#include <gtest/gtest.h>

using ProductViews::EImportFileType;

// Checks how a chosen path and filter become the file to import: the filter alone decides the
// kind, and its extension is appended unless the path already ends in it, written all lower or all
// upper case. So "conf.KVNARC" stays, while "conf.KvnArc" becomes "conf.KvnArc.kvnarc".
TEST(ImportFile, TheChosenFilterDecidesKindAndExtension)
{
    const QString arc = ProductViews::import_archive_filter;
    const QString mfg = ProductViews::import_setting_filter;
    struct Case {
        QString path;
        QString filter;
        EImportFileType type;
        QString result;
    };
    // Just the end of the path counts, not a folder named "my.kvnarc.d". An unknown filter or an
    // empty path gives None and an empty result.
    const Case cases[] = {
        {"/d/conf", arc, EImportFileType::Archive, "/d/conf.kvnarc"},
        {"/d/conf.kvnarc", arc, EImportFileType::Archive, "/d/conf.kvnarc"},
        {"/d/conf.KVNARC", arc, EImportFileType::Archive, "/d/conf.KVNARC"},
        {"/d/conf.KvnArc", arc, EImportFileType::Archive, "/d/conf.KvnArc.kvnarc"},
        {"/d/conf.kvnmfg", arc, EImportFileType::Archive, "/d/conf.kvnmfg.kvnarc"},
        {"/d/conf", mfg, EImportFileType::SettingFile, "/d/conf.kvnmfg"},
        {"/d/conf.kvnmfg", mfg, EImportFileType::SettingFile, "/d/conf.kvnmfg"},
        {"/d/conf.KVNMFG", mfg, EImportFileType::SettingFile, "/d/conf.KVNMFG"},
        {"/d/conf.KvnMfg", mfg, EImportFileType::SettingFile, "/d/conf.KvnMfg.kvnmfg"},
        {"/d/my.kvnarc.d/conf", mfg, EImportFileType::SettingFile, "/d/my.kvnarc.d/conf.kvnmfg"},
        {"/d/conf.kvnarc", "All (*)", EImportFileType::None, ""},
        {"", arc, EImportFileType::None, ""},
    };
    for (const Case &c : cases) {
        // All cases share the same two checks, so the trace tells which path and filter failed.
        SCOPED_TRACE((c.path + " | " + c.filter).toStdString());
        const ProductViews::ImportFile file = ProductViews::importFileFor(c.path, c.filter);
        EXPECT_EQ(file.type, c.type);
        EXPECT_EQ(file.path, c.result);
    }
}
