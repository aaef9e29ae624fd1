/*
 * Shows the commands held in `records` as list rows, one row per record in the same order. Loading
 * replaces the records, and reloadCmdData then builds the rows anew and reports whether there is
 * anything in the list. The flag isRamImage ties the rest together: updateImageType sets it, the
 * rows show resets struck through by it, and getImageInfo leaves resets out by it. Adding and
 * editing run through a modal dialog whose signal brings the finished command back.
 */
#include "imgcmdcontainerlistwidget.h"

#include "appinfo.h"
#include "dialogseam.h"
#include "editoritemwidget.h"
#include "imgcmdadddlg.h"
#include "listtitlebar.h"
#include "warningcap.h"

#include <QDebug>
#include <QEvent>
#include <QIcon>
#include <QJsonArray>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace ImageEditor {

ImgCmdContainerListWidget::ImgCmdContainerListWidget(QWidget *parent) : QGroupBox(parent)
{
    setObjectName(QStringLiteral("ImgCmdContainerListWidget"));
    // Registered under the full names that the signals spell out, so that a queued connection or a
    // lookup by name finds the types.
    qRegisterMetaType<EImageItem>("ImageEditor::EImageItem");
    qRegisterMetaType<CmdContainerCommand>("ImageEditor::CmdContainerCommand");
    initContentUi();
    retranslateUi();
}

void ImgCmdContainerListWidget::initContentUi()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    addButton = new QToolButton;
    addButton->setObjectName(QStringLiteral("CmdContainerAddButton"));
    addButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    addButton->setIcon(QIcon(QStringLiteral(":/img/add")));
    addButton->setIconSize(QSize(20, 20));
    titleBar = new ListTitleBar(QStringLiteral("CmdContainerTitleWgt"), QStringLiteral("CmdContainerDeleteButton"),
                                addButton, 5, this);
    layout->addWidget(titleBar);
    listWgt = new QListWidget(this);
    listWgt->setObjectName(QStringLiteral("CmdContainerListWgt"));
    listWgt->setMinimumHeight(240);
    layout->addWidget(listWgt);
    connect(addButton, &QToolButton::clicked, this, &ImgCmdContainerListWidget::slotAddBtnClicked);
    initListUi(titleBar, listWgt, this);
}

void ImgCmdContainerListWidget::retranslateUi()
{
    titleBar->setTitle(tr("Commands Container List"));
    addButton->setText(tr("Add"));
    addButton->setAccessibleName(tr("Add"));
    listWgt->setAccessibleName(tr("Commands Container List"));
    setAccessibleName(tr("Commands Container List"));
}

void ImgCmdContainerListWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QGroupBox::changeEvent(event);
}

QList<ListRows::Row> ImgCmdContainerListWidget::rows() const
{
    return ListRows::of(listWgt);
}

int ImgCmdContainerListWidget::rowOf(QListWidgetItem *item) const
{
    return listWgt->row(item);
}

bool ImgCmdContainerListWidget::isMultiRemoveMode() const
{
    return titleBar->isMultiRemoveMode();
}

// Clearing the list deletes the old items and their row widgets, so pointers to them are invalid
// after this call. Code that has to find a command again should use the identifier stored under
// Qt::UserRole.
void ImgCmdContainerListWidget::reloadCmdData()
{
    listWgt->clear();
    for (const CmdContainerCommand &cmd : records) {
        auto *item = new QListWidgetItem;
        item->setData(Qt::UserRole, cmd.id);
        listWgt->addItem(item);
        auto *row = new ListItemWidget(CmdNameMap.value(cmd.type), containerCmdDesc(cmd), QString(), item);
        row->setObjectName(QStringLiteral("CmdContainerRow"));
        initRow(row, cmd.id);
        if (cmd.type == ContainerCmdReset && isRamImage)
            row->setDeleteLineVisible(true);
        // The size is taken after the row is set up, since the item does not follow its widget's
        // size by itself. The item is already in the list at this point, which setItemWidget
        // needs.
        item->setSizeHint(row->sizeHint());
        listWgt->setItemWidget(item, row);
    }
    updateAllSelectCBState();
    checkWhetherItemEnabled();
}

// The firmware item counts as enabled as long as there is one command, so emptying the list
// reports false.
void ImgCmdContainerListWidget::checkWhetherItemEnabled()
{
    emit signalItemEnabled(ItemFirmware0, !records.isEmpty());
}

void ImgCmdContainerListWidget::showCmdAddDlg(const CmdContainerCommand &cmd, int insertIndex)
{
    // A new command (no identifier yet) needs room; an edit keeps the length.
    if (cmd.id.isEmpty() && records.size() >= kMaxContainerCommands) {
        DialogSeam::warning(this, tr("Warn"), ContainerCmdText::fullText(), QMessageBox::Ok);
        return;
    }
    // The dialog lives on the stack for the length of exec. Its result comes through the signal
    // while exec is still running, which is why the return value is not looked at; a cancelled
    // dialog sends nothing.
    ImgCmdAddDlg dialog(cmd, insertIndex, this);
    connect(&dialog, &ImgCmdAddDlg::signalCmdUpdated, this,
            [this](int index, const CmdContainerCommand &updated) { slotCmdUpdated(index, updated); });
    DialogSeam::exec(&dialog);
}

void ImgCmdContainerListWidget::slotAddBtnClicked()
{
    // There is no row that the new command refers to, hence -1. The default command has an empty
    // identifier, which makes showCmdAddDlg check for room.
    showCmdAddDlg(CmdContainerCommand(), -1);
}

void ImgCmdContainerListWidget::warnResetInRamImage()
{
    DialogSeam::warning(this, tr("Warn"),
                        tr("'Reset' command can not be used in RAM image, and it will be ignored when you generate "
                           "new RAM image."),
                        QMessageBox::Ok);
}

void ImgCmdContainerListWidget::updateImageType()
{
    const EImageType imageType = AppInfo::instance()->getImageType();
    const bool ram = imageType == SerialBootImage;
    // The last test makes this act on a change alone, so a repeated call does not warn again. A
    // user data image or another firmware type leaves the flag as it was: going from a RAM image
    // to user data and back keeps it true and shows no second warning.
    if (imageType == UserDataImage || AppInfo::instance()->getFirmwareType() != CommandsContainer ||
        isRamImage == ram)
        return;
    isRamImage = ram;
    bool hasReset = false;
    // Row i shows record i: the rows are rebuilt from the records.
    for (int i = 0; i < records.size(); ++i) {
        if (records.at(i).type != ContainerCmdReset)
            continue;
        hasReset = true;
        if (auto *row = qobject_cast<ItemWidget *>(listWgt->itemWidget(listWgt->item(i))))
            row->setDeleteLineVisible(isRamImage);
    }
    // Asked after the loop, so three resets in the list still give one message.
    if (hasReset && isRamImage)
        warnResetInRamImage();
}

// Resets are left out of the output alone and stay in `records`, so they are written again once
// the image type is back to flash. A RAM image whose list holds nothing but a reset ends up with 0
// elements and is refused, and `entry` is then left unchanged.
bool ImgCmdContainerListWidget::getImageInfo(QJsonObject &entry)
{
    QJsonArray sequence;
    for (const CmdContainerCommand &cmd : records) {
        if (isRamImage && cmd.type == ContainerCmdReset) {
            warnResetInRamImage();
            continue;
        }
        sequence.append(containerCmdToJson(cmd));
    }
    if (sequence.isEmpty()) {
        DialogSeam::warning(this, tr("Warn"),
                            tr("There is not proper command in container command! Please edit it at first!"),
                            QMessageBox::Ok);
        return false;
    }
    entry.insert(QStringLiteral("command_seq"), sequence);
    return true;
}

void ImgCmdContainerListWidget::setImageInfo(const QJsonObject &entry)
{
    if (!entry.contains(QStringLiteral("command_seq")))
        return;
    QStringList skipped;
    // The former commands are replaced, not added to. A "command_seq" that is no array reads as an
    // empty one and so empties the list, whereas a missing key has returned above and keeps it.
    records = containerCmdsFromJson(entry.value(QStringLiteral("command_seq")).toArray(), &skipped);
    // Nothing restored is lost without a word, and a descriptor of thousands
    // of such elements does not flood the log at every start.
    WarningCap warnings([](const QString &text) { qWarning().noquote() << text; },
                        [](qint64 leftOut) {
                            return QStringLiteral("%1 more command sequence elements without a known command were "
                                                  "not loaded.")
                                .arg(leftOut);
                        });
    for (const QString &element : skipped)
        warnings.add(QStringLiteral("Command sequence element without a known command was not loaded: ") + element);
    warnings.finish();
    reloadCmdData();
}

}  // namespace ImageEditor
