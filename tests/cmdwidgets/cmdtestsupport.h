#pragma once

// Shared by the panel and dialog tests: a private application folder with a
// SoC chosen from the built-in database, and child lookups by object name.

#include "commoninfo.h"
#include "settingconfig.h"
#include "tempappfolder.h"

#include <QComboBox>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

namespace cmdtest {

// KVN8A00 offers flash, eMMC, OTP and the local memories.
inline const QString kSocWithEmmc = QStringLiteral("KVN8A00");

class SocTest : public kvntest::TempAppFolderTest
{
protected:
    void SetUp() override
    {
        if (CommonInfo::instance()->socInfoList.isEmpty())
            CommonInfo::instance()->parseCommonInfo();
        SettingConfig::instance()->model.base.socType = kSocWithEmmc;
        SettingConfig::instance()->model.openCommands.clear();
        SettingConfig::instance()->model.closeCommands.clear();
    }
};

template <typename T>
T *child(const QWidget &parent, const QString &objectName)
{
    T *found = parent.findChild<T *>(objectName);
    EXPECT_NE(found, nullptr) << objectName.toStdString();
    return found;
}

inline QStringList itemTexts(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

// Makes the item with that text current; false when there is none.
inline bool choose(QComboBox *combo, const QString &text)
{
    const int index = combo->findText(text);
    if (index >= 0)
        combo->setCurrentIndex(index);
    return index >= 0;
}

}  // namespace cmdtest
