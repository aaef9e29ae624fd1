#pragma once

#include <QMetaType>

namespace ImageEditor {

// The parts of an image: the numbering of the editor's pages and of the
// boxes of the image layout view. A page reports with it whether its part of
// the image is in use.
enum EImageItem : int {
    ItemUserGuide = 0,          // image type page
    ItemExip = 1,               // EXIP key blob and settings
    ItemXpiFlash = 2,           // flash configuration words
    ItemFirmwareBlob = 3,       // firmware key blob
    ItemFirmwareContainer = 4,  // the whole firmware container
    ItemContainerHeader = 5,    // boot header
    ItemFirmwareInfoTable = 6,  // firmware information table
    ItemDeviceConfig = 7,       // device configuration block
    ItemSignature = 8,          // signature block
    ItemFirmware0 = 9,
    ItemFirmware1 = 10,
    ItemUserData = 11,           // custom data
    ItemOutput = 12,             // output file
    ItemFirmwareType = 13,       // firmware type page
    ItemCommandsContainer = 14,  // commands container page
    ItemFlash2Ddr = 15,          // flash-to-DDR device configuration
};

}  // namespace ImageEditor

Q_DECLARE_METATYPE(ImageEditor::EImageItem)
