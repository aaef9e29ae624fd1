#pragma once

// The form of the boot header settings: where the firmware container lies in
// the image and the optional software and fuse versions; it writes
// "boot_image"."header" of the descriptor.

#include "appinfo.h"
#include "boot_image.h"
#include "imageitem.h"

#include <QGroupBox>
#include <QJsonObject>

#include <optional>

class QLabel;
class QLineEdit;

namespace ImageEditor {

class ImgBootHeaderWidget : public QGroupBox
{
    Q_OBJECT
public:
    // The builder keeps the versions in 16 and 8 bits.
    static constexpr uint maxSoftwareVersion = 65535;
    static constexpr uint maxFuseVersion = 255;

    explicit ImgBootHeaderWidget(bool containerMode, QWidget *parent = nullptr);

    void resetData();
    // A boot header found at `offset` of the firmware file.
    void setData(uint32_t offset, const boot_image_hdr_t &header);
    void setOffset(const QString &text);
    void setOffset(uint32_t offset);

    bool getImageInfo(QJsonObject &info);
    void setImageInfo(const QJsonObject &info);

signals:
    void signalItemEnabled(ImageEditor::EImageItem item, bool isEnabled);

public slots:
    void slotImageTypeUpdated(ImageEditor::EImageType imageType);
    void slotLineEditFinished();

protected:
    void changeEvent(QEvent *event) override;

private:
    void initUi();
    void retranslateUi();
    void checkWhetherItemEnabled();
    bool refuse(const QString &text);

    bool containerMode = false;
    QLineEdit *offsetEdit = nullptr;
    QLineEdit *swVersionEdit = nullptr;
    QLineEdit *fuseVersionEdit = nullptr;
    QLabel *offsetLabel = nullptr;
    QLabel *swVersionLabel = nullptr;
    QLabel *fuseVersionLabel = nullptr;
    std::optional<EImageType> imageType;
    // 0 the plain title, 1 manual, 2 detected, 3 versions detected.
    int titleState = 0;
};

}  // namespace ImageEditor
