#pragma once

// The form "Firmware Information Table": offset, hash type, load address and
// entry point of one entry of the descriptor's firmware list. Embedded by the
// firmware pages and, showing only hash type and offset, by the commands
// container page.

#include "appinfo.h"
#include "boot_image.h"
#include "imageitem.h"
#include "editorimgeditfirmwareinfo.h"

#include <QGroupBox>
#include <QStringList>

#include <optional>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace ImageEditor {

class FWInfoTableWidget : public QGroupBox
{
    Q_OBJECT
public:
    explicit FWInfoTableWidget(bool containerMode, QWidget *parent = nullptr);

    // The record, or nothing after a warning that names the refused field.
    std::optional<ImgEditFirmwareInfo> getInfo();
    void setInfo(const ImgEditFirmwareInfo &record);
    // Fills the form from an entry read from a file.
    void setData(const firmware_info_t &entry, bool isXip);
    void resetData();
    void setImageType(EImageType type);

signals:
    void signalItemEnabled(ImageEditor::EImageItem item, bool isEnabled);

public slots:
    void slotSignatureCbbIndexChanged(const QString &algo);
    void slotLineEditFinished();
    void slotFirmwareTypeCurrentIndexChanged(int index);

protected:
    void changeEvent(QEvent *event) override;

private:
    void initUi();
    void connectSignals();
    void retranslateUi();
    void checkWhetherItemEnabled();
    void updateHashTypeByImgValue();
    bool refuse(const QString &text);

    bool containerMode = false;
    QVBoxLayout *mainLayout = nullptr;
    QComboBox *firmwareTypeCbb = nullptr;
    QLabel *firmwareTypeLabel = nullptr;
    QLabel *hashTypeLabel = nullptr;
    QLabel *offsetLabel = nullptr;
    QLineEdit *offsetEdit = nullptr;
    QComboBox *hashTypeCbb = nullptr;
    QLabel *loadAddressLabel = nullptr;
    QLineEdit *loadAddressEdit = nullptr;
    QLabel *entryPointLabel = nullptr;
    QLineEdit *entryPointEdit = nullptr;
    ImgEditFirmwareInfo info;
    int imageHashType = 0;
    // Which title the form shows: 0 the plain one, 1 detected, 2 manual.
    int titleState = 0;
};

}  // namespace ImageEditor
