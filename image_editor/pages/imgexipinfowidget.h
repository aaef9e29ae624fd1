#pragma once

// The EXIP page: the key-encryption key, the flash base and up to four
// regions of the flash image that the builder encrypts for execute in place,
// each with an optional key and nonce. Started by the programming tool, the
// page also chooses the OTP word that receives the KEK and whether the EXIP
// enable bit and the KEK hard lock are to be programmed; the dock turns those
// choices into editor message lines after the build. The page checks its
// values (ExipSettings) and encrypts nothing itself.

#include "exipsettings.h"
#include "imgbasewidget.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace ImageEditor {

class ImgExipInfoWidget : public ImgBaseWidget
{
    Q_OBJECT
public:
    explicit ImgExipInfoWidget(QWidget *parent = nullptr);

    void setImageInfo(const QJsonObject &info) override;
    bool getImageInfo(QJsonObject &info) override;

    // The values as typed (key and nonce without commas).
    ExipInput input() const;

public slots:
    void slotGroupboxToggled(bool checked);
    void slotFlashAddrCbbIndexChanged();
    void slotRegionStateChanged(int index);
    void slotRegionAesKeyRandomClicked(int index);
    void slotRegionNonceRandomClicked(int index);
    void slotKekRandomClicked();
    void slotKeKEnableCBClicked();
    void slotKekHidCBClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void initContentUi();
    void initEncryptRegions(QGridLayout *layout);
    QLineEdit *initLineEditWithRandomBtn(int index, bool isNonce, QWidget *parent);
    void initSyncKekUi();
    void initStatus();
    void connectSignals();
    void retranslateUi();
    // A confirmation before an OTP bit is left out; Cancel ticks it again.
    void confirmUntick(QCheckBox *box, const QString &explanation);
    // Keeps the typed text clear of the "Random" button inside the field;
    // the button's width is known once the style sheet has sized it.
    void updateRandomButtonMargins();
    static void setMasked(QLineEdit *edit, const QString &mask, const QString &text);

    QWidget *contentWidget = nullptr;
    QGroupBox *syncBox = nullptr;
    QCheckBox *enableCheck = nullptr;
    QString exipEnableLocation;
    QCheckBox *hideCheck = nullptr;
    QComboBox *kekWordCombo = nullptr;
    QLineEdit *kekEdit = nullptr;
    QComboBox *flashBaseCombo = nullptr;
    QCheckBox *regionChecks[ExipSettings::kRegionCount] = {};
    QLineEdit *startEdits[ExipSettings::kRegionCount] = {};
    QLineEdit *lengthEdits[ExipSettings::kRegionCount] = {};
    QLineEdit *keyEdits[ExipSettings::kRegionCount] = {};
    QLineEdit *nonceEdits[ExipSettings::kRegionCount] = {};
    QToolButton *keyRandomButtons[ExipSettings::kRegionCount] = {};
    QToolButton *nonceRandomButtons[ExipSettings::kRegionCount] = {};

    QLabel *kekLabel = nullptr;
    QToolButton *kekRandomButton = nullptr;
    QLabel *flashBaseLabel = nullptr;
    QGroupBox *regionsBox = nullptr;
    QLabel *headingLabels[4] = {};
    QLabel *kekWordLabel = nullptr;
    QLabel *enableNote = nullptr;
    QLabel *hideNote = nullptr;
    QLabel *noKekWordNote = nullptr;
};

}  // namespace ImageEditor
