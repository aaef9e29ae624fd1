#include "ddrcmdwidgets.h"

#include "boot_image.h"
#include "cmdpanelui.h"
#include "dialogseam.h"
#include "editorconstants.h"
#include "fieldstyle.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace ImageEditor {

IDDRCmdWidget::IDDRCmdWidget(QWidget *parent) : QWidget(parent)
{
    contentWidget = CmdPanelUi::contentWidget(this);
}

DDRBitMaskWidget::DDRBitMaskWidget(EDDRWidgetValueType valueType, QWidget *parent) : IDDRCmdWidget(parent)
{
    setObjectName(valueType == DDRValueBit ? QStringLiteral("DDRBitWidget") : QStringLiteral("DDRMaskWidget"));
    auto *layout = new QVBoxLayout(contentWidget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    configWidget = new DDRBaseConfigWidget(tr("Register Address: "),
                                           valueType == DDRValueBit ? tr("Register Bit: ") : tr("Mask: "), valueType,
                                           contentWidget);
    layout->addWidget(configWidget);
    layout->addStretch();
}

void DDRBitMaskWidget::setParameters(const Flash2DDRCommand &cmd)
{
    configWidget->setParameters(cmd);
}

bool DDRBitMaskWidget::getParameters(Flash2DDRCommand &cmd)
{
    return configWidget->getParameters(cmd);
}

DDRDelayUsWidget::DDRDelayUsWidget(QWidget *parent) : IDDRCmdWidget(parent)
{
    setObjectName(QStringLiteral("DDRDelayUsWidget"));
    auto *grid = new QGridLayout(contentWidget);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(20);
    delayLabel = new QLabel(contentWidget);
    delayLabel->setObjectName(QStringLiteral("DescLabel"));
    delayEdit = CmdPanelUi::lineEdit(contentWidget, QStringLiteral("DelayUsEdit"), QString(), QString(), QString());
    delayEdit->setValidator(new QIntValidator(delayEdit));
    setPlaceholderColour(delayEdit, page_placeholder_color);
    grid->addWidget(delayLabel, 1, 0);
    grid->addWidget(delayEdit, 1, 1);
    grid->setColumnStretch(1, 1);
    retranslateUi();
}

void DDRDelayUsWidget::retranslateUi()
{
    delayLabel->setText(tr("Delay(us): "));
    delayEdit->setPlaceholderText(tr("Decimal Number"));
    delayEdit->setAccessibleName(CmdPanelUi::accessibleNameOf(delayLabel->text()));
}

void DDRDelayUsWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    IDDRCmdWidget::changeEvent(event);
}

void DDRDelayUsWidget::setParameters(const Flash2DDRCommand &cmd)
{
    if (cmd.params.size() == 1)
        delayEdit->setText(cmd.params.first());
}

bool DDRDelayUsWidget::getParameters(Flash2DDRCommand &cmd)
{
    const QString text = delayEdit->text();
    if (text.isEmpty()) {
        DialogSeam::warning(nullptr, tr("Error"), tr("Please input the value!"), QMessageBox::Ok);
        return false;
    }
    // The builder keeps the microseconds in 24 bits.
    bool ok = false;
    const uint microseconds = text.toUInt(&ok, 10);
    if (!ok || microseconds > BootImage::kRegDelayMaxMicroseconds) {
        DialogSeam::warning(nullptr, tr("Error"),
                            tr("The delay \"%1\" is not a number of microseconds from 0 to %2!")
                                .arg(text)
                                .arg(BootImage::kRegDelayMaxMicroseconds),
                            QMessageBox::Ok);
        return false;
    }
    cmd.params << text;
    return true;
}

}  // namespace ImageEditor
