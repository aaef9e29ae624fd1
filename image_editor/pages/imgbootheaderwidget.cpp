/*
 * Edits the container offset and the software and fuse versions, and exchanges them with the
 * "header" object inside the descriptor's "boot_image". setData fills the form from a header read
 * from an image, setImageInfo from a descriptor, and resetData with defaults; getImageInfo checks
 * the texts and writes them back. titleState remembers which title applies, and retranslateUi
 * turns it into text, so the state must be set before that call.
 */
#include "imgbootheaderwidget.h"

#include "descriptorfieldcheck.h"
#include "dialogseam.h"
#include "editorconstants.h"
#include "fieldstyle.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QJsonValue>
#include <QLabel>
#include <QLineEdit>
#include <QRegExpValidator>
#include <QVBoxLayout>

namespace ImageEditor {

ImgBootHeaderWidget::ImgBootHeaderWidget(bool containerMode, QWidget *parent)
    : QGroupBox(parent)
    , containerMode(containerMode)
{
    // initUi must come first because the other steps use its widgets. resetData comes last and
    // puts in the starting values, with the title for manual input when not in container mode.
    initUi();
    for (QLineEdit *e : {offsetEdit, swVersionEdit, fuseVersionEdit})
        connect(e, &QLineEdit::editingFinished, this, &ImgBootHeaderWidget::slotLineEditFinished);
    retranslateUi();
    resetData();
}

void ImgBootHeaderWidget::initUi()
{
    setObjectName(QStringLiteral("ImgBootHeaderWidget"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(20, 20, 20, 20);
    outer->setSpacing(0);
    auto *grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(20);
    outer->addLayout(grid);
    outer->addStretch();

    offsetLabel = new QLabel(this);
    offsetLabel->setObjectName(QStringLiteral("DescLabel"));
    offsetEdit = new QLineEdit(this);
    offsetEdit->setObjectName(QStringLiteral("HeaderOffsetEdit"));
    offsetEdit->setValidator(new QRegExpValidator(QRegExp(QStringLiteral("^(0|0x[0-9a-fA-F]+)")), offsetEdit));
    setPlaceholderColour(offsetEdit, page_placeholder_color);
    grid->addWidget(offsetLabel, 0, 0);
    grid->addWidget(offsetEdit, 0, 1);

    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    swVersionLabel = new QLabel(this);
    swVersionLabel->setObjectName(QStringLiteral("DescLabel"));
    swVersionEdit = new QLineEdit(this);
    swVersionEdit->setObjectName(QStringLiteral("SoftwareVersionEdit"));
    // Without a range this accepts any int, negative ones too; the limits are applied in
    // getImageInfo.
    swVersionEdit->setValidator(new QIntValidator(swVersionEdit));
    setPlaceholderColour(swVersionEdit);
    fuseVersionLabel = new QLabel(this);
    fuseVersionLabel->setObjectName(QStringLiteral("DescLabel"));
    fuseVersionEdit = new QLineEdit(this);
    fuseVersionEdit->setObjectName(QStringLiteral("FuseVersionEdit"));
    fuseVersionEdit->setValidator(new QIntValidator(fuseVersionEdit));
    setPlaceholderColour(fuseVersionEdit);
    row->addWidget(swVersionLabel);
    row->addSpacing(5);
    row->addWidget(swVersionEdit);
    row->addSpacing(20);
    row->addWidget(fuseVersionLabel);
    row->addSpacing(5);
    row->addWidget(fuseVersionEdit);
    // The row with both versions spans the two grid columns, so its fields do not line up with the
    // offset field above.
    grid->addLayout(row, 1, 0, 1, 2);
}

void ImgBootHeaderWidget::retranslateUi()
{
    offsetLabel->setText(tr("The offset value which firmware container address substract image address: "));
    offsetEdit->setPlaceholderText(tr("Hexadecimal Format, example: 0x1000"));
    offsetEdit->setAccessibleName(tr("Firmware container offset"));
    swVersionLabel->setText(tr("Software Version(Optional):"));
    swVersionEdit->setPlaceholderText(tr("Please input integer"));
    swVersionEdit->setAccessibleName(tr("Software Version(Optional):"));
    fuseVersionLabel->setText(tr("FUSE Version(Optional):"));
    fuseVersionEdit->setPlaceholderText(tr("Please input integer"));
    fuseVersionEdit->setAccessibleName(tr("FUSE Version(Optional):"));
    // 1 stands for nothing detected, 2 for everything detected, and 3 for versions detected while
    // the offset is the default one. Any other value gives the plain title.
    switch (titleState) {
    case 1:
        setTitle(tr("The offset can not be detected and you must input it manually!"));
        break;
    case 2:
        setTitle(tr("The offset, software and fuse version have been detected and filled in the form automatically!"));
        break;
    case 3:
        setTitle(tr("The software and fuse version have been detected and filled in the form automatically!"));
        break;
    default:
        setTitle(tr("Firmware Container Configuration"));
    }
    setAccessibleName(tr("Firmware Container Configuration"));
}

void ImgBootHeaderWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QGroupBox::changeEvent(event);
}

// An empty version field also counts as not in use here, whereas getImageInfo accepts it and
// leaves its key out.
void ImgBootHeaderWidget::checkWhetherItemEnabled()
{
    const bool enabled =
        !offsetEdit->text().isEmpty() && !swVersionEdit->text().isEmpty() && !fuseVersionEdit->text().isEmpty();
    emit signalItemEnabled(ItemContainerHeader, enabled);
}

void ImgBootHeaderWidget::slotLineEditFinished()
{
    checkWhetherItemEnabled();
}

// Replaces the offset, even one the user typed, with the default of the new type. The type is
// remembered for resetData; for other types the offset text stays.
void ImgBootHeaderWidget::slotImageTypeUpdated(EImageType type)
{
    imageType = type;
    if (type == FlashImage)
        offsetEdit->setText(QStringLiteral("0x1000"));
    else if (type == SerialBootImage)
        offsetEdit->setText(QStringLiteral("0"));
}

void ImgBootHeaderWidget::setOffset(const QString &text)
{
    offsetEdit->setText(text);
}

// Writes at least four hexadecimal digits: 0x400 becomes "0x0400" and 0 becomes "0x0000".
void ImgBootHeaderWidget::setOffset(uint32_t offset)
{
    offsetEdit->setText(QStringLiteral("0x%1").arg(offset, 4, 16, QLatin1Char('0')));
}

void ImgBootHeaderWidget::resetData()
{
    if (!containerMode) {
        titleState = 1;
        retranslateUi();
    }
    // Uses the type last given to slotImageTypeUpdated; with any other type the offset keeps its
    // present text.
    if (imageType == FlashImage)
        offsetEdit->setText(QStringLiteral("0x1000"));
    else if (imageType == SerialBootImage)
        offsetEdit->setText(QStringLiteral("0"));
    swVersionEdit->setText(QStringLiteral("0"));
    fuseVersionEdit->setText(QStringLiteral("0"));
    checkWhetherItemEnabled();
}

// Takes the offset at which the header was found in the file and the header itself. The title
// state is settled together with the offset, and only then does retranslateUi show it.
void ImgBootHeaderWidget::setData(uint32_t offset, const boot_image_hdr_t &header)
{
    if (!containerMode)
        titleState = 2;
    if (AppInfo::instance()->getImageType() == FlashImage && offset == 0) {
        // The file starts with the header; the image puts it behind the
        // flash configuration block.
        titleState = 3;
        offsetEdit->setText(QStringLiteral("0x1000"));
    } else {
        setOffset(offset);
    }
    retranslateUi();
    swVersionEdit->setText(QString::number(header.software_version));
    fuseVersionEdit->setText(QString::number(header.fuse_version));
    checkWhetherItemEnabled();
}

// Returns false so that getImageInfo can show the warning and leave in one statement.
bool ImgBootHeaderWidget::refuse(const QString &text)
{
    DialogSeam::warning(nullptr, tr("Error"), text, QMessageBox::Ok);
    return false;
}

// All checks come before the first change to info, so a refusal leaves the descriptor as it was.
// An empty version is allowed, an empty offset is not.
bool ImgBootHeaderWidget::getImageInfo(QJsonObject &info)
{
    const QString offset = offsetEdit->text();
    if (offset.isEmpty())
        return refuse(tr("Please input offset!"));
    // The builder reads "010" as octal and refuses a bare "0x".
    if (!DescriptorFieldCheck::isAddressText(offset))
        return refuse(tr("Firmware container offset \"%1\" is not 0 or a hexadecimal number such as 0x1000!")
                          .arg(offset));
    const QString sw = swVersionEdit->text();
    if (!sw.isEmpty() && !DescriptorFieldCheck::isVersionText(sw, maxSoftwareVersion))
        return refuse(tr("Software Version \"%1\" must be an integer from 0 to %2!").arg(sw).arg(maxSoftwareVersion));
    const QString fuse = fuseVersionEdit->text();
    if (!fuse.isEmpty() && !DescriptorFieldCheck::isVersionText(fuse, maxFuseVersion))
        return refuse(tr("FUSE Version \"%1\" must be an integer from 0 to %2!").arg(fuse).arg(maxFuseVersion));

    // toObject gives a copy, so the changed object has to be inserted again at the end. Starting
    // from the existing "boot_image" keeps its other keys, while "header" is replaced as a whole.
    QJsonObject bootImage = info.value(QStringLiteral("boot_image")).toObject();
    QJsonObject header;
    // The offset stays a string and the versions become numbers: "0x1000", "1" and an empty fuse
    // version give an offset of "0x1000" and an sw_version of 1, with no fuse_version key.
    header.insert(QStringLiteral("offset"), offset);
    if (!sw.isEmpty())
        header.insert(QStringLiteral("sw_version"), sw.toInt());
    if (!fuse.isEmpty())
        header.insert(QStringLiteral("fuse_version"), fuse.toInt());
    bootImage.insert(QStringLiteral("header"), header);
    info.insert(QStringLiteral("boot_image"), bootImage);
    return true;
}

// Changes only the fields whose keys are present; without a "header" the form stays as it is. The
// offset must be a JSON string, since toString gives an empty text for a number, and a version
// that is not a number is shown as 0.
void ImgBootHeaderWidget::setImageInfo(const QJsonObject &info)
{
    const QJsonObject bootImage = info.value(QStringLiteral("boot_image")).toObject();
    if (!bootImage.contains(QStringLiteral("header")))
        return;
    const QJsonObject header = bootImage.value(QStringLiteral("header")).toObject();
    if (header.contains(QStringLiteral("offset")))
        offsetEdit->setText(header.value(QStringLiteral("offset")).toString());
    if (header.contains(QStringLiteral("sw_version")))
        swVersionEdit->setText(QString::number(header.value(QStringLiteral("sw_version")).toInt()));
    if (header.contains(QStringLiteral("fuse_version")))
        fuseVersionEdit->setText(QString::number(header.value(QStringLiteral("fuse_version")).toInt()));
}

}  // namespace ImageEditor
