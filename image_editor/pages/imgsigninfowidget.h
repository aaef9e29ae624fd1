#pragma once

// The signing page: four super-root-key certificates, an optional signing key
// certificate, the SRK index and the signature type, written into the
// descriptor's "signing_info" and boot header. The signature type also picks
// the firmware tables' hash type (signalSignatureCbbIndexChanged, relayed by
// the dock). Started by the programming tool, the page offers to send the
// SRK hash to its OTP write view and to sign the SoC's boot-loader firmware
// with the same keys (the dock and the builder run do both; the page only
// names the paths).

#include "imgbasewidget.h"
#include "signconfigmodel.h"

#include <QStringList>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QToolButton;

namespace ImageEditor {

class FileSelectWidget;

class ImgSignInfoWidget : public ImgBaseWidget
{
    Q_OBJECT
public:
    static constexpr int kRootKeyCount = 4;

    explicit ImgSignInfoWidget(QWidget *parent = nullptr);

    void setImageInfo(const QJsonObject &info) override;
    bool getImageInfo(QJsonObject &info) override;
    void setBootHeaderImageInfo(const QJsonObject &info);
    bool getBootHeaderImageInfo(QJsonObject &info);

signals:
    // The signature type's value while the page is ticked, else empty.
    void signalSignatureCbbIndexChanged(const QString &algo);

public slots:
    void slotGroupboxToggled(bool checked);
    void slotNewBtnClicked();
    void slotCheckBoxStateChanged(int state);
    void slotFileSelectWgtClicked(const QString &text);
    void slotClearupPem(ImageEditor::SignConfigModel model);
    void slotRootKeyPemUpdated(QString path, int index);
    void slotSGKPemUpdated(QStringList sgkList);
    void slotSignCbbIndexChanged(int index);
    void slotSrkIndexCbbCurrentIndexChanged(int index);

protected:
    void changeEvent(QEvent *event) override;

private:
    void initUi();
    void initGrid();
    void initSyncRows();
    void connectSignals();
    void retranslateUi();
    QString signatureType() const;
    // Shows the sync rows for the signature type and tells the firmware
    // tables about it.
    void updateSignatureState();
    bool syncRowsAllowed() const;
    // Names the boot-loader firmware and the certificate folder for the dock;
    // false when the person keeps an earlier signed firmware.
    bool syncBootLoader(QJsonObject &info);

    QWidget *contentWidget = nullptr;
    QToolButton *newKeyButton = nullptr;
    QCheckBox *secondaryCheck = nullptr;
    QGridLayout *grid = nullptr;
    QLabel *rootKeyLabels[kRootKeyCount] = {};
    FileSelectWidget *rootKeySelectors[kRootKeyCount] = {};
    FileSelectWidget *signingKeySelector = nullptr;
    QLabel *srkSetLabel = nullptr;
    QComboBox *srkSetCombo = nullptr;
    QLabel *srkIndexLabel = nullptr;
    QComboBox *srkIndexCombo = nullptr;
    QLabel *revokeMaskLabel = nullptr;
    QLineEdit *revokeMaskEdit = nullptr;
    QLabel *signTypeLabel = nullptr;
    QComboBox *signTypeCombo = nullptr;
    QCheckBox *srkHashSyncCheck = nullptr;
    QLabel *srkHashSyncNote = nullptr;
    QCheckBox *blSyncCheck = nullptr;
    QLabel *blSyncNote = nullptr;
    QStringList sgkList;
    // The SoC names the OTP word of the SRK hash readably.
    bool srkHashWordKnown = false;
};

}  // namespace ImageEditor
