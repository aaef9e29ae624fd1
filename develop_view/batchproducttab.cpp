#include "batchproducttab.h"

namespace DevelopViews {

BatchProductTab::BatchProductTab(QWidget *parent) : PlaceholderTab(QStringLiteral("BatchProductTab"), parent)
{
    retranslateUi();
}

QString BatchProductTab::titleText() const
{
    return tr("Production Commands List");
}

void BatchProductTab::reloadConfiguration()
{
    note(QStringLiteral("reloadConfiguration"));
}

void BatchProductTab::slotSettingConfigReload()
{
    note(QStringLiteral("slotSettingConfigReload"));
}

}  // namespace DevelopViews
