/*
 * Lets the user pick a command type in a combo box and fill in the matching page of a stacked
 * widget. The pages are built first, because loading a command and switching types look them up
 * through editorOf. A changed selection swaps the visible page, and OK reads that page back into a
 * new command, which leaves through signalCmdUpdated. The image type is read while the dialog is
 * being built and decides whether a reset can be chosen.
 */
#include "imgcmdadddlg.h"

#include "appinfo.h"
#include "containercmdwidgets.h"
#include "editorutils.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QListView>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace ImageEditor {

ImgCmdAddDlg::ImgCmdAddDlg(const CmdContainerCommand &cmd, int index, QWidget *parent)
    : RecordAddDlg(parent), cmdId(cmd.id), insertIndex(index)
{
    setObjectName(QStringLiteral("ImgCmdAddDlg"));
    initUi();
    initStatus(cmd);
    setMinimumWidth(600);
    retranslateUi();
}

void ImgCmdAddDlg::initUi()
{
    auto *grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(20);
    selectLabel = new QLabel(this);
    selectLabel->setObjectName(QStringLiteral("DescLabel"));
    cmdCombo = new QComboBox(this);
    cmdCombo->setObjectName(QStringLiteral("CommandComboBox"));
    cmdCombo->setView(new QListView(cmdCombo));
    editorStack = new QStackedWidget(this);
    editorStack->setObjectName(QStringLiteral("EditorStack"));
    grid->addWidget(selectLabel, 0, 0);
    grid->addWidget(cmdCombo, 0, 1);
    grid->addWidget(editorStack, 3, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    mainLayout->addLayout(grid);
    initStackWidgetUi();
    mainLayout->addSpacing(20);
    mainLayout->addStretch();
    initBottomUi();
}

void ImgCmdAddDlg::initStackWidgetUi()
{
    configMemoryWidget = new CmdConfigMemoryWidget(editorStack);
    writeMemoryWidget = new CmdWriteMemoryWidget(editorStack);
    eraseRegionWidget = new CmdEraseRegionWidget(editorStack);
    editorStack->addWidget(configMemoryWidget);
    editorStack->addWidget(writeMemoryWidget);
    editorStack->addWidget(eraseRegionWidget);
    // A reset only means something in a flash image.
    if (AppInfo::instance()->getImageType() == FlashImage) {
        resetWidget = new CmdResetWidget(editorStack);
        editorStack->addWidget(resetWidget);
    }
    // A stacked widget sizes itself for its largest page, and hidden content takes no room in a
    // layout, so the contents start hidden and the slot shows the chosen one. The test covers the
    // reset, which has no editor outside a flash image.
    for (int type = ContainerCmdConfigureMemory; type <= ContainerCmdReset; ++type) {
        if (ICmdWidget *editor = editorOf(type))
            editor->contentWidget->hide();
    }
}

void ImgCmdAddDlg::initStatus(const CmdContainerCommand &cmd)
{
    const bool flash = AppInfo::instance()->getImageType() == FlashImage;
    for (auto it = CmdNameMap.cbegin(); it != CmdNameMap.cend(); ++it) {
        // Otherwise the combo box would offer a type that has no page behind it.
        if (it.key() == ContainerCmdReset && !flash)
            continue;
        cmdCombo->addItem(it.value(), int(it.key()));
    }
    // Connected after filling, because the first addItem already makes index 0 current. That
    // selection does not reach the slot, so the first page is shown by a direct call below.
    connect(cmdCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ImgCmdAddDlg::slotCmdCbbCurrentIndexChanged);
    if (cmd.id.isEmpty()) {
        slotCmdCbbCurrentIndexChanged(cmdCombo->currentIndex());
        return;
    }
    // currentIndexChanged is emitted on a real change alone. A command whose type sits at index 0,
    // which is already current, would show no page without the direct call, while one at index 2
    // gets there through the signal.
    const int index = cmdCombo->findData(int(cmd.type));
    if (index != cmdCombo->currentIndex())
        cmdCombo->setCurrentIndex(index);
    else
        slotCmdCbbCurrentIndexChanged(index);
    if (ICmdWidget *editor = editorOf(cmd.type))
        editor->setParameters(cmd);
    else
        cmdCombo->setCurrentIndex(-1);  // a reset outside a flash image: no type chosen
}

void ImgCmdAddDlg::retranslateUi()
{
    setWindowTitle(tr("Command Dialog"));
    setAccessibleName(tr("Command Dialog"));
    selectLabel->setText(tr("Select Commands: "));
    cmdCombo->setAccessibleName(tr("Select Commands"));
}

void ImgCmdAddDlg::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    RecordAddDlg::changeEvent(event);
}

ICmdWidget *ImgCmdAddDlg::editorOf(int type) const
{
    switch (type) {
    case ContainerCmdConfigureMemory:
        return configMemoryWidget;
    case ContainerCmdEraseRegion:
        return eraseRegionWidget;
    case ContainerCmdWriteMemory:
        return writeMemoryWidget;
    case ContainerCmdReset:
        return resetWidget;
    default:
        return nullptr;
    }
}

void ImgCmdAddDlg::slotCmdCbbCurrentIndexChanged(int index)
{
    for (int type = ContainerCmdConfigureMemory; type <= ContainerCmdReset; ++type) {
        if (ICmdWidget *editor = editorOf(type))
            editor->contentWidget->hide();
    }
    // An index of -1 means that nothing is selected. It becomes ContainerCmdNone, editorOf gives
    // null, and the contents hidden above stay hidden.
    const int type = index >= 0 ? cmdCombo->itemData(index).toInt() : ContainerCmdNone;
    if (ICmdWidget *editor = editorOf(type)) {
        editorStack->setCurrentWidget(editor);
        editor->contentWidget->show();
    }
    adjustSize();
}

void ImgCmdAddDlg::slotOkBtnClicked()
{
    CmdContainerCommand cmd;
    cmd.id = cmdId.isEmpty() ? Utils::createUuid() : cmdId;
    cmd.type = cmdCombo->currentIndex() >= 0
                   ? static_cast<ECommandContainerCmdType>(cmdCombo->currentData().toInt())
                   : ContainerCmdNone;
    ICmdWidget *editor = editorOf(cmd.type);
    // Without a chosen type, or when the editor turns its input down, the dialog stays open and
    // nothing is sent.
    if (editor == nullptr || !editor->getParameters(cmd))
        return;
    emit signalCmdUpdated(insertIndex, cmd);
    accept();
}

}  // namespace ImageEditor
