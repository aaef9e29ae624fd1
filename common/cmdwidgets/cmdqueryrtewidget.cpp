/*
 * Offers the ROM, the supported commands and the memories in one combo box and turns the choice
 * into query parameters. The item data tells the choices apart: two marker values stand for the
 * queries without a memory, and other data is a memory id. initStatus fixes the item order,
 * setParameters maps the data to an "rteId", and getParameters goes the opposite way, partly by
 * item position.
 */
#include "cmdqueryrtewidget.h"

#include "cmdmemorycombo.h"
#include "cmdpanelui.h"

#include <QLabel>
#include <QComboBox>
#include <QGridLayout>
#include <QListView>

namespace {

// Item data of the two queries that are not about a memory.
const QString kRomItem = QStringLiteral("-1");
// These markers share the item data with memory ids, so they must differ from every id in the
// SoC's memory view.
const QString kCommandsItem = QStringLiteral("-2");

const QString kRomRteId = QStringLiteral("0");
const QString kMemoryRteId = QStringLiteral("4");
const QString kCommandsRteId = QStringLiteral("5");

}  // namespace

CmdQueryRteWidget::CmdQueryRteWidget(bool supportVerify, QWidget *parent)
    : ICmdWidget(parent), supportVerify(supportVerify)
{
    // supportVerify is already set by the initialiser list, as initStatus reads it to decide on
    // the second item.
    initUi();
    initStatus();
}

void CmdQueryRteWidget::initUi()
{
    setObjectName(QStringLiteral("CmdQueryRteWidget"));
    QGridLayout *layout = CmdPanelUi::grid(contentWidget);
    const QString queryText = tr("Query Infomation: ");
    queryCombo = new QComboBox(contentWidget);
    queryCombo->setObjectName(QStringLiteral("QueryComboBox"));
    queryCombo->setAccessibleName(CmdPanelUi::accessibleNameOf(queryText));
    queryCombo->setView(new QListView(queryCombo));
    layout->addWidget(CmdPanelUi::label(contentWidget, queryText), 0, 0);
    layout->addWidget(queryCombo, 0, 1);
    layout->setColumnStretch(1, 1);
}

void CmdQueryRteWidget::initStatus()
{
    // ROM must stay at index 0 and Commands at index 1, since getParameters selects them by
    // position. Without verify support the first memory takes index 1.
    queryCombo->addItem(QStringLiteral("ROM"), kRomItem);
    if (supportVerify)
        queryCombo->addItem(QStringLiteral("Commands"), kCommandsItem);
    CmdMemoryCombo::fill(queryCombo, CmdMemoryCombo::EEntries::MemoryView);
}

bool CmdQueryRteWidget::setParameters(DownloadCommand &cmd)
{
    const QString item = queryCombo->currentData().toString();
    if (item == kRomItem) {
        cmd.params.insert(DownloadParamKey::rteId, kRomRteId);
    } else if (item == kCommandsItem) {
        cmd.params.insert(DownloadParamKey::rteId, kCommandsRteId);
    } else {
        cmd.params.insert(DownloadParamKey::rteId, kMemoryRteId);
        // The memory id goes along just for this query; the other two are complete with their
        // "rteId".
        cmd.params.insert(DownloadParamKey::memory, item);
    }
    return true;
}

void CmdQueryRteWidget::getParameters(const DownloadCommand &cmd)
{
    // A stored memory decides by itself, so "rteId" is not looked at when both keys are present.
    if (cmd.params.contains(DownloadParamKey::memory)) {
        CmdMemoryCombo::select(queryCombo, cmd.params.value(DownloadParamKey::memory));
        return;
    }
    if (!cmd.params.contains(DownloadParamKey::rteId))
        return;
    const QString rteId = cmd.params.value(DownloadParamKey::rteId);
    if (rteId == kRomRteId)
        queryCombo->setCurrentIndex(0);
    else if (rteId == kCommandsRteId && supportVerify)
        queryCombo->setCurrentIndex(1);
}
