/*
 * Builds a checkable group box that collects a second firmware by hand: a file path and a
 * parameter table inside one content widget. Ticking the box shows the content, unticking hides
 * it, and both reset the table. When the descriptor is gathered, a ticked page appends one entry
 * to the firmware array already in the JSON object, so a page whose firmware belongs before it
 * must have run first. An unticked page adds nothing and still reports success.
 */
#include "imgfirmware1widget.h"

#include "dialogseam.h"
#include "editorfileselectwidget.h"
#include "fwinfotablewidget.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QVBoxLayout>

namespace ImageEditor {

ImgFirmware1Widget::ImgFirmware1Widget(QWidget *parent)
    : ImgBaseWidget(ItemFirmware1, parent)
{
    setObjectName(QStringLiteral("ImgFirmware1Widget"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(0);
    contentWidget = new QWidget(this);
    contentWidget->setObjectName(QStringLiteral("Firmware1Content"));
    layout->addWidget(contentWidget);
    auto *contentLayout = new QVBoxLayout(contentWidget);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setSpacing(20);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(20);
    firmwareLabel = new QLabel(contentWidget);
    firmwareLabel->setObjectName(QStringLiteral("DescLabel"));
    fileSelector = new FileSelectWidget(contentWidget);
    fileSelector->setObjectName(QStringLiteral("Firmware1FileSelect"));
    row->addWidget(firmwareLabel);
    row->addWidget(fileSelector);
    contentLayout->addLayout(row);
    fwInfoTable = new FWInfoTableWidget(false, contentWidget);
    fwInfoTable->setTitle(
        tr("You must input the parameters manually because the image will not be detected automatically!"));
    contentLayout->addWidget(fwInfoTable);

    // This connection has to stand before setChecked(false) below: making the box checkable leaves
    // it ticked, so unticking it emits toggled(false), which hides the content for the first
    // display.
    connect(this, &QGroupBox::toggled, this, &ImgFirmware1Widget::slotGroupBoxToggled);
    // The page's own signal is relayed to the table, so a sender needs to know only the page.
    connect(this, &ImgFirmware1Widget::signalSignatureCbbIndexChanged, fwInfoTable,
            &FWInfoTableWidget::slotSignatureCbbIndexChanged);
    connect(fileSelector, &FileSelectWidget::signalSelectBtnClicked, this,
            &ImgFirmware1Widget::slotFirmwareSelectClicked);
    preventComboboxScroll();
    setCheckable(true);
    setChecked(false);
    retranslateUi();
}

void ImgFirmware1Widget::retranslateUi()
{
    firmwareLabel->setText(tr("Firmware: "));
    fileSelector->setAccessibleName(tr("Firmware 1 file"));
    setTitle(tr("Do you want to add other firmware? Please check the checkbox if you want."));
    setAccessibleName(tr("Do you want to add other firmware? Please check the checkbox if you want."));
    setGroupBoxToolTip(
        QStringList({tr("In the scene of signle core boot, the firmware 0 is required."),
                     tr("In the scene of multiple core boot, the firmware 0 is the master firmware and the firmware 1 "
                        "is the slave firmware."),
                     tr("You need to input the parameters manually because the informations in firmware 1 will not "
                        "be detected.")})
            .join(QLatin1Char('\n')));
}

void ImgFirmware1Widget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    ImgBaseWidget::changeEvent(event);
}

void ImgFirmware1Widget::setFirmwarePath(const QString &path)
{
    fileSelector->setText(path);
}

QString ImgFirmware1Widget::firmwarePath() const
{
    return fileSelector->text();
}

void ImgFirmware1Widget::slotGroupBoxToggled(bool isChecked)
{
    // The table is reset in both directions, so parameters typed before unticking are gone after
    // ticking again, while the file path stays in its selector.
    contentWidget->setVisible(isChecked);
    fwInfoTable->resetData();
}

void ImgFirmware1Widget::slotFirmwareSelectClicked()
{
    const QString path =
        DialogSeam::getOpenFileName(this, tr("Select Bin File"), fileSelector->text(), QStringLiteral("File(*.bin)"));
    // A cancelled dialog gives an empty path, and the earlier choice is then kept.
    if (!path.isEmpty())
        fileSelector->setText(path);
}

void ImgFirmware1Widget::setImageInfo(const QJsonObject &info)
{
    Q_UNUSED(info)
}

bool ImgFirmware1Widget::getImageInfo(QJsonObject &info)
{
    if (!isChecked())
        return true;
    // Values read from a QJsonObject are copies, so the longer array goes back into boot_image and
    // boot_image back into info below; without either insert the entry would be lost. With one
    // entry already present this firmware gets index 1; with no array yet, toArray gives an empty
    // one and it gets index 0.
    QJsonObject bootImage = info.value(QStringLiteral("boot_image")).toObject();
    QJsonArray firmwares = bootImage.value(QStringLiteral("firmware_info")).toArray();
    if (fileSelector->text().isEmpty()) {
        DialogSeam::warning(nullptr, tr("Error"), tr("Firmware 1 path is empty!"), QMessageBox::Ok);
        return false;
    }
    // A table that yields no record stops the gathering before info is changed.
    std::optional<ImgEditFirmwareInfo> record = fwInfoTable->getInfo();
    if (!record)
        return false;
    record->binaryPath = fileSelector->text();
    firmwares.append(firmwareEntry(*record));
    bootImage.insert(QStringLiteral("firmware_info"), firmwares);
    info.insert(QStringLiteral("boot_image"), bootImage);
    return true;
}

}  // namespace ImageEditor
