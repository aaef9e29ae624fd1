/*
 * Edits the register sequence that sets up DDR memory and stores it as the "device_config" of the
 * descriptor. Commands reach `records` from the configuration panel, the edit dialog, the built-in
 * template or a loaded descriptor, and the tree is rebuilt from them. The group box's own tick
 * decides whether getImageInfo writes the sequence or leaves the descriptor alone.
 * loadJsonSequence changes the records without touching the tree, so its callers follow it with
 * reloadCmdData.
 */
#include "imgflash2ddrwidget.h"

#include "ddrregaddwidget.h"
#include "dialogseam.h"
#include "editoritemwidget.h"
#include "editorutils.h"
#include "listtitlebar.h"

#include <QCheckBox>
#include <QDebug>
#include <QEvent>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QIcon>
#include <QJsonDocument>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ImageEditor {

// A Qt resource path, so the template is part of the program and not looked up on disk. It is read
// when the user ticks the template box.
const QString ImgFlash2ddrWidget::templatePath = QStringLiteral(":/config/kvn8a00_ddr3_config.json");

ImgFlash2ddrWidget::ImgFlash2ddrWidget(QWidget *parent) : ImgBaseWidget(ItemFlash2Ddr, parent)
{
    setObjectName(QStringLiteral("ImgFlash2ddrWidget"));
    qRegisterMetaType<Flash2DDRCommand>("ImageEditor::Flash2DDRCommand");
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(0);
    contentWidget = new QWidget(this);
    contentWidget->setObjectName(QStringLiteral("Flash2ddrContent"));
    contentLayout = new QVBoxLayout(contentWidget);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setSpacing(0);
    layout->addWidget(contentWidget);
    initContentUi();
    connect(this, &QGroupBox::toggled, this, &ImgFlash2ddrWidget::slotGroupboxToggled);
    setCheckable(true);
    // A group box counts as checked once it becomes checkable, so it is unticked here. The direct
    // call after it hides the content whether or not the toggled signal was emitted.
    setChecked(false);
    slotGroupboxToggled(false);
    preventComboboxScroll();
    retranslateUi();
}

void ImgFlash2ddrWidget::initContentUi()
{
    templateCB = new QCheckBox(contentWidget);
    templateCB->setObjectName(QStringLiteral("DDRTemplateCheckBox"));
    // Bound to clicked and not to toggled: clicked follows a user's action, so the slot can untick
    // the box itself without being called again.
    connect(templateCB, &QCheckBox::clicked, this, &ImgFlash2ddrWidget::slotUseTemplateCBClicked);
    contentLayout->addWidget(templateCB);
    contentLayout->addSpacing(20);
    initRegAddGroupUi();
    contentLayout->addSpacing(10);
    initTreeWgtUi();
}

void ImgFlash2ddrWidget::initRegAddGroupUi()
{
    configPanel = new QGroupBox(contentWidget);
    configPanel->setObjectName(QStringLiteral("DDRConfigPanel"));
    auto *panelLayout = new QVBoxLayout(configPanel);
    panelLayout->setContentsMargins(20, 20, 20, 20);
    panelLayout->setSpacing(0);
    regAddWidget = new DDRRegAddWidget(configPanel);
    appendButton = new QToolButton(configPanel);
    appendButton->setObjectName(QStringLiteral("CmdContainerAddButton"));
    panelLayout->addWidget(regAddWidget);
    panelLayout->addSpacing(10);
    panelLayout->addWidget(appendButton, 0, Qt::AlignRight);
    connect(appendButton, &QToolButton::clicked, this, &ImgFlash2ddrWidget::slotAddBtnClicked);
    contentLayout->addWidget(configPanel);
    // Hidden to match panelButton, which starts unchecked. slotShowDDRConfigPanelBtnClicked keeps
    // the two in step from then on.
    configPanel->hide();
}

void ImgFlash2ddrWidget::initTreeWgtUi()
{
    panelButton = new QToolButton;
    panelButton->setObjectName(QStringLiteral("CmdContainerAddButton"));
    panelButton->setCheckable(true);
    panelButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    panelButton->setIcon(QIcon(QStringLiteral(":/img/add")));
    panelButton->setIconSize(QSize(20, 20));
    titleBar = new ListTitleBar(QStringLiteral("CmdContainerTitleWgt"), QStringLiteral("CmdContainerDeleteButton"),
                                panelButton, 0, contentWidget);
    contentLayout->addWidget(titleBar);
    treeWgt = new QTreeWidget(contentWidget);
    treeWgt->setObjectName(QStringLiteral("DDRConfigListWgt"));
    treeWgt->setHeaderHidden(true);
    treeWgt->setMinimumHeight(800);
    contentLayout->addWidget(treeWgt);
    connect(panelButton, &QToolButton::clicked, this, &ImgFlash2ddrWidget::slotShowDDRConfigPanelBtnClicked);
    initListUi(titleBar, treeWgt, this);
}

void ImgFlash2ddrWidget::retranslateUi()
{
    setTitle(tr("Do you want to execute flash image in DDR?"));
    setAccessibleName(tr("Do you want to execute flash image in DDR?"));
    templateCB->setText(tr("Use KVN8A00evk DDR3 configuration as template"));
    templateCB->setAccessibleName(templateCB->text());
    configPanel->setTitle(tr("DDR Configuration Panel"));
    configPanel->setAccessibleName(tr("DDR Configuration Panel"));
    appendButton->setText(tr("Append to Sequence"));
    appendButton->setAccessibleName(tr("Append to Sequence"));
    titleBar->setTitle(tr("DDR Configure Sequence"));
    treeWgt->setAccessibleName(tr("DDR Configure Sequence"));
    // This text depends on the button's state, which is why the slot that shows and hides the
    // panel calls retranslateUi as well.
    panelButton->setText(panelButton->isChecked() ? tr("Hide Configuration Panel") : tr("Show Configuration Panel"));
    panelButton->setAccessibleName(panelButton->text());
    const QString paragraph = QStringLiteral("<p><b style=\"color:white;\">%1</b> %2</p>");
    setGroupBoxToolTip(
        tr("You can load a flash image to DDR by setting the DDR configurations.") +
        tr("<p>There are 4 kind of commands to use:</p>") +
        paragraph.arg(tr("Entry Point:"), tr("You can set the register bit directly. And it supports setting bit to "
                                             "1, clear it to 0, wait it finish etc.")) +
        paragraph.arg(tr("Mask:"), tr("You can set the register value directly. And it supports setting the mask "
                                      "value, clear it and wait it etc.")) +
        paragraph.arg(tr("Value Map:"), tr("You can set an array with register and value.")) +
        paragraph.arg(tr("Delay:"), tr("You can set delay time for operation, the unit is us.")));
}

void ImgFlash2ddrWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    ImgBaseWidget::changeEvent(event);
}

// Unticking hides the sequence but keeps the records, so ticking again brings it back as it was.
void ImgFlash2ddrWidget::slotGroupboxToggled(bool checked)
{
    // The page base reports the tick itself.
    contentWidget->setVisible(checked);
}

void ImgFlash2ddrWidget::slotShowDDRConfigPanelBtnClicked(bool checked)
{
    // After a click the button already has this state. The line matters when the slot is called
    // directly, and it has to come before retranslateUi, which picks the button's text by it.
    panelButton->setChecked(checked);
    panelButton->setIcon(QIcon(checked ? QStringLiteral(":/img/delete") : QStringLiteral(":/img/add")));
    configPanel->setVisible(checked);
    retranslateUi();
}

void ImgFlash2ddrWidget::slotAddBtnClicked()
{
    Flash2DDRCommand cmd;
    cmd.id = Utils::createUuid();
    // When the panel refuses its input, the command is dropped and the sequence stays as it is.
    // The identifier is set beforehand because the rows are tied to their commands by it.
    if (regAddWidget->getParameters(cmd))
        slotCmdUpdated(-1, cmd);
}

// Top-level row i shows record i, and the register and value pairs of a map hang below their
// command as child items. Clearing deletes the old items and row widgets, so no pointer to them
// may be kept across a call.
void ImgFlash2ddrWidget::reloadCmdData()
{
    treeWgt->clear();
    for (const Flash2DDRCommand &cmd : records) {
        auto *item = new QTreeWidgetItem;
        item->setData(0, Qt::UserRole, cmd.id);
        treeWgt->addTopLevelItem(item);
        // A kept unknown element has type DDRCmdNone and so none of the ten command names. It gets
        // a row of its own text, which lets the user see it and keeps rows and records in step.
        const QString name = cmd.isUnknown() ? tr("Unknown element, kept as loaded") : DDRCmdNameMap.value(cmd.type);
        auto *row = new TreeItemWidget(name, ddrCmdDesc(cmd), QString(), item);
        row->setObjectName(QStringLiteral("DDRSequenceRow"));
        initRow(row, cmd.id);
        item->setSizeHint(0, row->sizeHint());
        treeWgt->setItemWidget(item, 0, row);
        if (cmd.type == DDRCmdWriteRegMap) {
            // The bound i + 1 keeps the second index inside the list. With 4 texts i takes 0 and 2
            // and gives two children; with 5 texts it gives the same two, and the fifth text has
            // no child.
            for (int i = 0; i + 1 < cmd.params.size(); i += 2) {
                auto *child = new QTreeWidgetItem(item);
                child->setText(0, QStringLiteral("%1 = %2").arg(ddrRegisterText(cmd.params.at(i)), cmd.params.at(i + 1)));
            }
        }
    }
    updateAllSelectCBState();
}

QList<ListRows::Row> ImgFlash2ddrWidget::rows() const
{
    return ListRows::of(treeWgt);
}

int ImgFlash2ddrWidget::rowOf(QTreeWidgetItem *item) const
{
    // Null is sorted out first and gives -1. A pair below a register map is not a top-level item,
    // so it gives -1 too and is not mistaken for a command.
    return item == nullptr ? -1 : treeWgt->indexOfTopLevelItem(item);
}

void ImgFlash2ddrWidget::showCmdAddDlg(const Flash2DDRCommand &cmd, int index)
{
    ImgDDRRegAddDlg dialog(cmd, index);
    // The finished command arrives through this signal while exec is running, so a cancelled
    // dialog changes nothing and the result of exec is not needed.
    connect(&dialog, &ImgDDRRegAddDlg::signalCmdUpdated, this,
            [this](int updatedIndex, const Flash2DDRCommand &updated) { slotCmdUpdated(updatedIndex, updated); });
    DialogSeam::exec(&dialog);
}

void ImgFlash2ddrWidget::slotUseTemplateCBClicked()
{
    // Unticking leaves the loaded commands in the list.
    if (!templateCB->isChecked())
        return;
    // With an empty list the question is skipped, as there is nothing to lose. An answer other
    // than Yes, closing the box included, keeps the commands and takes the tick back.
    if (!records.isEmpty() &&
        DialogSeam::warning(this, tr("Warn"),
                            tr("There exist command sequence in the list? Do you want to clear it at first?"),
                            QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes) {
        templateCB->setChecked(false);
        return;
    }
    loadKVN8A00DDR3Config();
}

// Both failures return before the records are touched, so a template that cannot be opened or
// parsed leaves the present sequence in place. On success the template replaces it.
void ImgFlash2ddrWidget::loadKVN8A00DDR3Config()
{
    QFile file(templatePath);
    if (!file.open(QIODevice::ReadOnly)) {
        qCritical().noquote() << QStringLiteral("Open kvn8a00_ddr3_config file failed!");
        DialogSeam::warning(nullptr, tr("Error"), tr("Open kvn8a00_ddr3_config file failed!"), QMessageBox::Ok);
        return;
    }
    QJsonArray sequence;
    QString reason;
    if (!ImageEditor::readJsonSequenceText(file.readAll(), &sequence, &reason)) {
        qCritical().noquote() << QStringLiteral("Parse json failed! Error: ") + reason;
        DialogSeam::warning(nullptr, tr("Error"), tr("Parse json failed! Error: ") + reason, QMessageBox::Ok);
        return;
    }
    loadJsonSequence(sequence);
    reloadCmdData();
}

void ImgFlash2ddrWidget::loadJsonSequence(const QJsonArray &array)
{
    // The selection belongs to the commands being replaced. The new ones get fresh identifiers
    // even when the same sequence is loaded twice, so old marks could not apply to them.
    selectMap.clear();
    QStringList warnings;
    // The namespace has to be written out: the member function of the same name hides the free
    // one, which is the one that takes the warnings list.
    records = ImageEditor::loadJsonSequence(array, &warnings);
    // Nothing loaded is dropped or changed without a word.
    for (const QString &warning : warnings)
        qWarning().noquote() << warning;
}

// An unticked page is a valid state: it returns true and leaves `info` as it came. A ticked page
// needs at least one command, and kept unknown elements count as such.
bool ImgFlash2ddrWidget::getImageInfo(QJsonObject &info)
{
    if (!isChecked())
        return true;
    if (records.isEmpty()) {
        DialogSeam::warning(this, tr("Warn"), tr("Please add register sequence!"), QMessageBox::Ok);
        return false;
    }
    // The builder refuses a map without pairs or with an address missing
    // its value, and then drops the rest of the sequence.
    for (int i = 0; i < records.size(); ++i) {
        const Flash2DDRCommand &cmd = records.at(i);
        // Zero texts pass the remainder test, since 0 % 2 is 0, so the empty map is asked for
        // separately. Three texts, an address, a value and a lone address, leave a remainder of 1
        // and are refused. Unknown elements have another type and pass through unchecked.
        if (cmd.type == DDRCmdWriteRegMap && (cmd.params.isEmpty() || cmd.params.size() % 2 != 0)) {
            DialogSeam::warning(this, tr("Warn"),
                                tr("The register map in row %1 needs pairs of address and value, but holds %2 "
                                   "texts! Please edit it at first.")
                                    .arg(i + 1)
                                    .arg(cmd.params.size()),
                                QMessageBox::Ok);
            return false;
        }
    }
    // Works on a copy so that the other entries of "boot_image" are kept, and puts it back below.
    // An earlier "device_config" is replaced as a whole.
    QJsonObject bootImage = info.value(QStringLiteral("boot_image")).toObject();
    bootImage.insert(QStringLiteral("device_config"),
                     QJsonArray{QJsonObject{{QStringLiteral("config_type"), QStringLiteral("config_register")},
                                            {QStringLiteral("sequences"), sequenceToJson(records)}}});
    info.insert(QStringLiteral("boot_image"), bootImage);
    return true;
}

void ImgFlash2ddrWidget::setImageInfo(const QJsonObject &info)
{
    const QJsonArray configs =
        info.value(QStringLiteral("boot_image")).toObject().value(QStringLiteral("device_config")).toArray();
    // Only the first configuration is looked at, matching the single one that getImageInfo writes.
    // When it is missing or no object, the present sequence stays.
    if (configs.isEmpty() || !configs.first().isObject())
        return;
    const QJsonObject first = configs.first().toObject();
    // A missing "config_type" reads as undefined, which does not equal the text, so it is turned
    // away like a foreign type. Once past this test the list is replaced, and "sequences" that is
    // no array empties it.
    if (first.value(QStringLiteral("config_type")) != QJsonValue(QStringLiteral("config_register")) ||
        !first.contains(QStringLiteral("sequences")))
        return;
    loadJsonSequence(first.value(QStringLiteral("sequences")).toArray());
    reloadCmdData();
}

}  // namespace ImageEditor
