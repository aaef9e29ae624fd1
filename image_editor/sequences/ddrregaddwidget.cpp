#include "ddrregaddwidget.h"

#include "combowheelfilter.h"
#include "ddrcmdwidgets.h"
#include "ddrwriteregmapwidget.h"
#include "dialogseam.h"
#include "editorutils.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QListView>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace ImageEditor {

DDRRegAddWidget::DDRRegAddWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DDRRegAddWidget"));
    qRegisterMetaType<Flash2DDRCommand>("ImageEditor::Flash2DDRCommand");
    initUi();
    for (auto it = DDRCmdNameMap.cbegin(); it != DDRCmdNameMap.cend(); ++it)
        cmdCombo->addItem(it.value(), int(it.key()));
    cmdCombo->setCurrentIndex(-1);
    connect(cmdCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &DDRRegAddWidget::slotCmdCbbCurrentIndexChanged);
    preventComboboxScroll();
    retranslateUi();
}

void DDRRegAddWidget::initUi()
{
    auto *mainLayout = new QVBoxLayout(this);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->setSpacing(0);
    auto *grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(5);
    selectLabel = new QLabel(this);
    selectLabel->setObjectName(QStringLiteral("DescLabel"));
    cmdCombo = new QComboBox(this);
    cmdCombo->setObjectName(QStringLiteral("DDRCommandComboBox"));
    cmdCombo->setView(new QListView(cmdCombo));
    editorStack = new QStackedWidget(this);
    editorStack->setObjectName(QStringLiteral("DDREditorStack"));
    grid->addWidget(selectLabel, 0, 0);
    grid->addWidget(cmdCombo, 0, 1, 1, 3);
    grid->addWidget(editorStack, 1, 0, 1, 4);
    grid->setColumnStretch(1, 1);
    mainLayout->addLayout(grid);
    initStackWidgetUi();
}

void DDRRegAddWidget::initStackWidgetUi()
{
    editors = {new DDRSetBitWidget(editorStack),      new DDRClearBitWidget(editorStack),
               new DDRWaitBitSetWidget(editorStack),  new DDRWaitBitClearWidget(editorStack),
               new DDRSetMaskWidget(editorStack),     new DDRClearMaskWidget(editorStack),
               new DDRWaitMaskSetWidget(editorStack), new DDRWaitMaskClearWidget(editorStack),
               new DDRWriteRegMapWidget(editorStack), new DDRDelayUsWidget(editorStack)};
    for (IDDRCmdWidget *widget : editors) {
        editorStack->addWidget(widget);
        widget->contentWidget->hide();
    }
    auto *mapEditor = static_cast<DDRWriteRegMapWidget *>(editor(DDRCmdWriteRegMap));
    connect(mapEditor, &DDRWriteRegMapWidget::signalWriteRegWgtShowPanel, this, [this, mapEditor] {
        // Hidden and shown again, so that its size is computed anew.
        mapEditor->hide();
        mapEditor->show();
        emit signalWriteRegWgtShowPanel();
    });
}

void DDRRegAddWidget::retranslateUi()
{
    selectLabel->setText(tr("Select Commands: "));
    cmdCombo->setAccessibleName(tr("Select Commands"));
}

void DDRRegAddWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}

IDDRCmdWidget *DDRRegAddWidget::editor(int type) const
{
    return type >= DDRCmdSetBit && type <= DDRCmdDelayUs ? editors.at(type - 1) : nullptr;
}

void DDRRegAddWidget::preventComboboxScroll()
{
    auto *filter = new ComboWheelFilter(this);
    for (QComboBox *combo : findChildren<QComboBox *>())
        filter->watch(combo);
}

void DDRRegAddWidget::slotCmdCbbCurrentIndexChanged(int index)
{
    for (IDDRCmdWidget *widget : editors)
        widget->contentWidget->hide();
    const int type = index >= 0 ? cmdCombo->itemData(index).toInt() : DDRCmdNone;
    if (IDDRCmdWidget *chosen = editor(type)) {
        editorStack->setCurrentWidget(chosen);
        chosen->contentWidget->show();
    }
    emit signalCmdCbbCurrentIndexChanged(index);
}

bool DDRRegAddWidget::getParameters(Flash2DDRCommand &cmd)
{
    if (cmdCombo->currentIndex() < 0) {
        DialogSeam::warning(this, tr("Warning"), tr("Please select a command at first!"), QMessageBox::Ok);
        return false;
    }
    cmd.type = static_cast<EFlash2DDRCmdType>(cmdCombo->currentData().toInt());
    return editor(cmd.type)->getParameters(cmd);
}

void DDRRegAddWidget::setParameters(const Flash2DDRCommand &cmd)
{
    if (cmd.id.isEmpty())
        return;
    const int index = cmdCombo->findData(int(cmd.type));
    if (index != cmdCombo->currentIndex())
        cmdCombo->setCurrentIndex(index);
    else
        slotCmdCbbCurrentIndexChanged(index);
    if (IDDRCmdWidget *chosen = editor(cmd.type))
        chosen->setParameters(cmd);
}

// ---------------------------------------------------------------------------

ImgDDRRegAddDlg::ImgDDRRegAddDlg(const Flash2DDRCommand &cmd, int index, QWidget *parent)
    : RecordAddDlg(parent), cmdId(cmd.id), cmdIndex(index)
{
    setObjectName(QStringLiteral("ImgDDRRegAddDlg"));
    initUi();
    initStatus(cmd);
    setMinimumWidth(800);
    setWindowTitle(tr("Command Dialog"));
    setAccessibleName(tr("Command Dialog"));
}

void ImgDDRRegAddDlg::initUi()
{
    regAddWidget = new DDRRegAddWidget(this);
    mainLayout->addWidget(regAddWidget);
    mainLayout->addSpacing(20);
    mainLayout->addStretch();
    initBottomUi();
    connect(regAddWidget, &DDRRegAddWidget::signalCmdCbbCurrentIndexChanged, this, [this] { adjustSize(); });
    connect(regAddWidget, &DDRRegAddWidget::signalWriteRegWgtShowPanel, this, [this] { adjustSize(); });
}

void ImgDDRRegAddDlg::initStatus(const Flash2DDRCommand &cmd)
{
    regAddWidget->setParameters(cmd);
}

void ImgDDRRegAddDlg::slotOkBtnClicked()
{
    Flash2DDRCommand cmd;
    cmd.id = cmdId.isEmpty() ? Utils::createUuid() : cmdId;
    if (!regAddWidget->getParameters(cmd))
        return;
    emit signalCmdUpdated(cmdIndex, cmd);
    accept();
}

}  // namespace ImageEditor
