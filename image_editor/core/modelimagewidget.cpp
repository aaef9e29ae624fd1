/*
 * Builds the three pictures of the layout dock from tables of boxes. The base widget sets up the
 * legend, the description and a ModelImageView, and passes drawing and enabling on to that view.
 * Each derived constructor runs after the base has created the view, then hands its BoxSpec tables
 * to drawBoxes, which translates the captions and draws the boxes one by one. The flash and serial
 * boot pictures share containerBoxes and differ in the tops they pass and in the extra boxes above
 * the container.
 */
#include "modelimagewidget.h"

#include "modelimageview.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace ImageEditor {

namespace {

// One box of a picture.
struct BoxSpec {
    EImageItem item;
    // The untranslated source text. It is marked for the ModelImageWidget context in the tables
    // and looked up in that same context by drawBoxes, so the two have to agree.
    const char *text;
    EImageItemState state;
    // Top and height are in pixels of the view and do not scale with it; the width comes from the
    // level.
    int top;
    int height;
    int level;
    bool centred;
};

// The boxes of the firmware container and the firmware files, drawn the same
// in the flash and the serial boot picture from the given tops.
QVector<BoxSpec> containerBoxes(const int tops[7])
{
    // tops follows the order of this list: container, header, info table, device configuration,
    // signature, firmware 0, firmware 1. The container comes first because graphics items of equal
    // z value stack in the order they are added, and the four level 1 boxes have to lie over it.
    // Its height of 230 must reach past the signature block: with tops 10 and 190 the container
    // ends at 240 and the block at 230.
    return {
        {ItemFirmwareContainer, QT_TRANSLATE_NOOP("ImageEditor::ModelImageWidget", "Firmware Container"), RequisiteState,
         tops[0], 230, 0, false},
        {ItemContainerHeader, QT_TRANSLATE_NOOP("ImageEditor::ModelImageWidget", "Firmware Container Header"),
         RequisiteState, tops[1], 40, 1, true},
        {ItemFirmwareInfoTable, QT_TRANSLATE_NOOP("ImageEditor::ModelImageWidget", "Firmware Info Table"),
         RequisiteState, tops[2], 40, 1, true},
        {ItemDeviceConfig, QT_TRANSLATE_NOOP("ImageEditor::ModelImageWidget", "Device Configuration Info Block"),
         DisabledState, tops[3], 40, 1, true},
        {ItemSignature, QT_TRANSLATE_NOOP("ImageEditor::ModelImageWidget", "Signature Block"), OptionalState, tops[4],
         40, 1, true},
        {ItemFirmware0, QT_TRANSLATE_NOOP("ImageEditor::ModelImageWidget", "Firmware 0"), RequisiteState, tops[5], 40, 0,
         true},
        {ItemFirmware1, QT_TRANSLATE_NOOP("ImageEditor::ModelImageWidget", "Firmware 1"), OptionalState, tops[6], 40, 0,
         true},
    };
}

// The table order is the drawing order, and a later entry with the same item would replace the
// earlier box.
void drawBoxes(ModelImageWidget *picture, const QVector<BoxSpec> &boxes)
{
    for (const BoxSpec &box : boxes) {
        picture->drawImageItem(box.item, box.state,
                               QCoreApplication::translate("ImageEditor::ModelImageWidget", box.text), box.top,
                               box.height, box.level, box.centred);
    }
}

}  // namespace

ModelImageWidget::ModelImageWidget(EImageType imageType, QWidget *parent)
    : QWidget(parent)
    , type(imageType)
{
    // The widgets have to exist first, because retranslateUi sets texts on the labels and the view
    // without checking them for null.
    initUi();
    retranslateUi();
}

void ModelImageWidget::initUi()
{
    setMinimumWidth(400);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    legendWidget = new QWidget(this);
    legendWidget->setObjectName(QStringLiteral("LegendWidget"));
    auto *legend = new QHBoxLayout(legendWidget);
    legend->setContentsMargins(10, 10, 10, 10);
    optionLabel = new QLabel(legendWidget);
    optionLabel->setObjectName(QStringLiteral("OptionLabel"));
    requisiteLabel = new QLabel(legendWidget);
    requisiteLabel->setObjectName(QStringLiteral("RequisiteLabel"));
    disabledLabel = new QLabel(legendWidget);
    disabledLabel->setObjectName(QStringLiteral("DisabledLabel"));
    // This stretch and the one at the end share the spare width, which keeps the three labels in
    // the middle of the row.
    legend->addStretch();
    legend->addWidget(optionLabel);
    legend->addSpacing(20);
    legend->addWidget(requisiteLabel);
    legend->addSpacing(20);
    legend->addWidget(disabledLabel);
    legend->addStretch();
    layout->addWidget(legendWidget);

    layout->addSpacing(10);
    descLabel = new QLabel(this);
    descLabel->setObjectName(QStringLiteral("DescLabel"));
    layout->addWidget(descLabel, 0, Qt::AlignHCenter);
    layout->addSpacing(10);
    // Created here so that it is ready when the constructors of the derived pictures start to
    // draw.
    view = new ModelImageView(this);
    layout->addWidget(view);
}

void ModelImageWidget::retranslateUi()
{
    optionLabel->setText(tr("Optional"));
    requisiteLabel->setText(tr("Requisite"));
    disabledLabel->setText(tr("Disabled"));
    switch (type) {
    case FlashImage:
        descLabel->setText(tr("Flash Boot Image"));
        break;
    case SerialBootImage:
        descLabel->setText(tr("Serial Boot Image"));
        break;
    case UserDataImage:
        descLabel->setText(tr("Custom Data Image"));
        break;
    }
    // Taken from the description label, so it has to follow the switch to get the text of the
    // current language.
    view->setAccessibleName(descLabel->text());
}

void ModelImageWidget::changeEvent(QEvent *event)
{
    // Qt sends this event when a translator is installed or removed; the texts are then fetched
    // again through tr().
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}

void ModelImageWidget::drawImageItem(EImageItem item, EImageItemState state, const QString &text, int top, int height,
                                     int level, bool centred)
{
    view->drawImageItem(item, state, text, top, height, level, centred);
}

void ModelImageWidget::slotItemEnabled(EImageItem item, bool isEnabled)
{
    // The view maps the item to its box, so a report for a part this picture does not show has no
    // effect.
    view->slotItemEnabled(item, isEnabled);
}

FlashImageView::FlashImageView(QWidget *parent)
    : ModelImageWidget(FlashImage, parent)
{
    setObjectName(QStringLiteral("FlashImageView"));
    drawBoxes(this, {
                        {ItemExip, QT_TRANSLATE_NOOP("ImageEditor::ModelImageWidget", "EXIP BLOB"), OptionalState, 10, 40,
                         0, true},
                        {ItemXpiFlash, QT_TRANSLATE_NOOP("ImageEditor::ModelImageWidget", "XPI Flash"), RequisiteState,
                         60, 40, 0, true},
                        {ItemFirmwareBlob, QT_TRANSLATE_NOOP("ImageEditor::ModelImageWidget", "Firmware BLOB"),
                         DisabledState, 110, 40, 0, true},
                    });
    // These are the serial boot tops moved down by 150, the room taken by the three boxes above:
    // each is 40 high with a gap of 10. Firmware 0 at 400 starts 10 below the container, which
    // ends at 160 + 230 = 390.
    const int tops[7] = {160, 190, 240, 290, 340, 400, 450};
    drawBoxes(this, containerBoxes(tops));
}

SerialBootImageView::SerialBootImageView(QWidget *parent)
    : ModelImageWidget(SerialBootImage, parent)
{
    setObjectName(QStringLiteral("SerialBootImageView"));
    // With nothing above it the container starts at 10 and ends at 240, and firmware 0 follows at
    // 250.
    const int tops[7] = {10, 40, 90, 140, 190, 250, 300};
    drawBoxes(this, containerBoxes(tops));
}

UserDataView::UserDataView(QWidget *parent)
    : ModelImageWidget(UserDataImage, parent)
{
    setObjectName(QStringLiteral("UserDataView"));
    // The first box ends at 40 and the second runs from 50 to 210. Neither lies inside a
    // container, so both use level 0.
    drawBoxes(this, {
                        {ItemExip, QT_TRANSLATE_NOOP("ImageEditor::ModelImageWidget", "EXIP Info"), OptionalState, 0, 40,
                         0, true},
                        {ItemUserData, QT_TRANSLATE_NOOP("ImageEditor::ModelImageWidget", "User Data"), FilledState, 50,
                         160, 0, true},
                    });
}

}  // namespace ImageEditor
