#pragma once

// The firmware 0 page: the firmware of the first (or only) core, with its
// firmware information table, the flash form and the boot header form. A
// chosen file is probed: a boot image fills the forms itself, a raw binary
// leaves them for the user.

#include "imgbasewidget.h"

class QLabel;

namespace ImageEditor {

class FileSelectWidget;
class FWInfoTableWidget;
class ImgBootHeaderWidget;
class ImgFlashWidget;

class ImgFirmware0Widget : public ImgBaseWidget
{
    Q_OBJECT
public:
    explicit ImgFirmware0Widget(QWidget *parent = nullptr);

    void setFirmwarePath(const QString &path);
    QString firmwarePath() const;

    void setImageInfo(const QJsonObject &info) override;
    bool getImageInfo(QJsonObject &info) override;

    FWInfoTableWidget *firmwareTable() const { return fwInfoTable; }
    ImgFlashWidget *flashForm() const { return flashWidget; }
    ImgBootHeaderWidget *headerForm() const { return bootHeaderWidget; }

signals:
    void signalSignatureCbbIndexChanged(const QString &algo);
    void signalFlashFirmwareUpdate(bool isFlashImage);

public slots:
    void slotImageTypeUpdated();
    void slotFirmwareSelectClicked();
    void slotFirmwareChanged(const QString &text);

protected:
    void changeEvent(QEvent *event) override;

private:
    void initUi();
    void connectSignals();
    void retranslateUi();
    void setSubWidgetVisible(bool visible);
    // Shows why the file was refused and clears the path.
    void refuseFile(const QString &title, const QString &text);

    QLabel *firmwareLabel = nullptr;
    FileSelectWidget *fileSelector = nullptr;
    ImgFlashWidget *flashWidget = nullptr;
    FWInfoTableWidget *fwInfoTable = nullptr;
    ImgBootHeaderWidget *bootHeaderWidget = nullptr;
    bool isFlashImage = false;
};

}  // namespace ImageEditor
