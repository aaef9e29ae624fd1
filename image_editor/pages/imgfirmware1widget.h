#pragma once

// The firmware 1 page: the optional firmware of the second core, typed by
// hand; its file is never probed.

#include "imgbasewidget.h"

class QLabel;

namespace ImageEditor {

class FileSelectWidget;
class FWInfoTableWidget;

class ImgFirmware1Widget : public ImgBaseWidget
{
    Q_OBJECT
public:
    explicit ImgFirmware1Widget(QWidget *parent = nullptr);

    void setFirmwarePath(const QString &path);
    QString firmwarePath() const;
    FWInfoTableWidget *firmwareTable() const { return fwInfoTable; }

    // Firmware 1 is never restored from a descriptor.
    void setImageInfo(const QJsonObject &info) override;
    bool getImageInfo(QJsonObject &info) override;

signals:
    void signalSignatureCbbIndexChanged(const QString &algo);

public slots:
    // Shows the content while ticked and starts the table afresh; the base
    // reports the item.
    void slotGroupBoxToggled(bool isChecked);
    void slotFirmwareSelectClicked();

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslateUi();

    QWidget *contentWidget = nullptr;
    QLabel *firmwareLabel = nullptr;
    FileSelectWidget *fileSelector = nullptr;
    FWInfoTableWidget *fwInfoTable = nullptr;
};

}  // namespace ImageEditor
