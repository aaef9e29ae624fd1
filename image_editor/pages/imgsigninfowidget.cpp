/*
 * Gathers the signing choices from the page's fields into the image descriptor and fills the
 * fields again from a stored one. setImageInfo restores the certificate paths and then has
 * setBootHeaderImageInfo restore the header values; getImageInfo goes the other way and stops at
 * the first check that fails. The signature type combo steers much of the rest: its slot picks the
 * SRK set, shows or hides the synchronisation rows and announces the type. Keys made in the key
 * dialog arrive through slots, and sgkList keeps the signing keys so that the SRK index can choose
 * among them.
 */
#include "imgsigninfowidget.h"

#include "appfolder.h"
#include "appinfo.h"
#include "dialogseam.h"
#include "editorcommoninfo.h"
#include "editorconstants.h"
#include "editorfileselectwidget.h"
#include "fieldstyle.h"
#include "signingsettings.h"
#include "signkeyconfigdlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QRegExpValidator>
#include <QToolButton>
#include <QVBoxLayout>

namespace ImageEditor {

namespace {

// Compared with the item data of both the signature type and the SRK set combo. The comparison is
// case-sensitive, so it never matches the "None" that the SRK set combo displays.
const QString kNone = QStringLiteral("none");

QComboBox *makeCombo(QWidget *parent, const QString &name)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(name);
    // With a QListView of its own, the popup follows style sheet rules for its items, which the
    // default popup of some styles ignores.
    combo->setView(new QListView(combo));
    return combo;
}

QLabel *makeLabel(QWidget *parent, const QString &name = QStringLiteral("DescLabel"))
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    return label;
}

}  // namespace

ImgSignInfoWidget::ImgSignInfoWidget(QWidget *parent)
    : ImgBaseWidget(ItemSignature, parent)
{
    setObjectName(QStringLiteral("ImgSignInfoWidget"));
    initUi();
    // Has to follow initUi: adding the first item to a combo already emits currentIndexChanged,
    // and the signature type combo is filled before srkSetCombo exists, so an earlier connection
    // would make slotSignCbbIndexChanged use a null pointer.
    connectSignals();
    preventComboboxScroll();
    setCheckable(true);
    setChecked(false);
    // toggled is emitted on a change of state alone; the direct call hides the content whatever
    // state the box was in before.
    slotGroupboxToggled(false);
    // Needs the finished widgets, and also srkHashWordKnown from initSyncRows, which decides the
    // text of one note.
    retranslateUi();
}

void ImgSignInfoWidget::initUi()
{
    auto *pageLayout = new QVBoxLayout(this);
    pageLayout->setContentsMargins(20, 20, 20, 20);
    pageLayout->setSpacing(0);
    contentWidget = new QWidget(this);
    contentWidget->setObjectName(QStringLiteral("SignContentWidget"));
    pageLayout->addWidget(contentWidget);

    auto *contentLayout = new QVBoxLayout(contentWidget);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setSpacing(0);
    newKeyButton = new QToolButton(contentWidget);
    newKeyButton->setObjectName(QStringLiteral("NewBtn"));
    contentLayout->addWidget(newKeyButton, 0, Qt::AlignLeft);
    contentLayout->addSpacing(20);
    grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(15);
    contentLayout->addLayout(grid);
    contentLayout->addStretch();
    initGrid();
    initSyncRows();
}

void ImgSignInfoWidget::initGrid()
{
    // The root keys take grid rows 0 to 3, and the rows below are numbered by hand from 4. A
    // larger kRootKeyCount would put the fifth key on top of the SRK index row unless those
    // numbers move too.
    for (int i = 0; i < kRootKeyCount; ++i) {
        rootKeyLabels[i] = makeLabel(contentWidget);
        rootKeySelectors[i] = new FileSelectWidget(contentWidget);
        rootKeySelectors[i]->setObjectName(QStringLiteral("RootKey%1Select").arg(i));
        grid->addWidget(rootKeyLabels[i], i, 0);
        grid->addWidget(rootKeySelectors[i], i, 1, 1, 3);
    }

    srkIndexLabel = makeLabel(contentWidget);
    srkIndexCombo = makeCombo(contentWidget, QStringLiteral("SrkIndexComboBox"));
    // The index is stored as an int in the item data, which is what getBootHeaderImageInfo writes
    // and setBootHeaderImageInfo looks up.
    for (int i = 0; i < kRootKeyCount; ++i)
        srkIndexCombo->addItem(QString::number(i), i);
    signTypeLabel = makeLabel(contentWidget);
    signTypeCombo = makeCombo(contentWidget, QStringLiteral("SignatureTypeComboBox"));
    // The two lists are read in step: entry i of the first is the text on show, entry i of the
    // second the value that goes into the descriptor. They must keep the same order, and the
    // second must not be shorter.
    for (int i = 0; i < signature_type_keys.size(); ++i)
        signTypeCombo->addItem(signature_type_keys.at(i), signature_type_values.at(i));
    grid->addWidget(srkIndexLabel, 4, 0);
    grid->addWidget(srkIndexCombo, 4, 1);
    grid->addWidget(signTypeLabel, 4, 2, Qt::AlignRight);
    grid->addWidget(signTypeCombo, 4, 3);

    secondaryCheck = new QCheckBox(contentWidget);
    secondaryCheck->setObjectName(QStringLiteral("SecondaryCheckBox"));
    signingKeySelector = new FileSelectWidget(contentWidget);
    signingKeySelector->setObjectName(QStringLiteral("SigningKeySelect"));
    // Matches the unticked check box; from then on slotCheckBoxStateChanged keeps the two
    // together.
    signingKeySelector->setEnabled(false);
    grid->addWidget(secondaryCheck, 5, 0);
    grid->addWidget(signingKeySelector, 5, 1, 1, 3);

    // Kept out of sight: the page sets the SRK set itself, and both values
    // come back from a restored descriptor.
    srkSetLabel = makeLabel(contentWidget);
    srkSetCombo = makeCombo(contentWidget, QStringLiteral("SrkSetComboBox"));
    // The order of these items counts: the slots select "none" as index 0 and "oem" as index 2 by
    // number, so a new item belongs at the end.
    srkSetCombo->addItem(QStringLiteral("None"), kNone);
    srkSetCombo->addItem(QStringLiteral("Korvane"), QStringLiteral("korvane"));
    srkSetCombo->addItem(QStringLiteral("OEM"), QStringLiteral("oem"));
    grid->addWidget(srkSetLabel, 6, 0);
    grid->addWidget(srkSetCombo, 6, 1);
    revokeMaskLabel = makeLabel(contentWidget);
    revokeMaskEdit = new QLineEdit(contentWidget);
    revokeMaskEdit->setObjectName(QStringLiteral("RevokeMaskEdit"));
    // Demands a lower-case "0x" and hexadecimal digits but sets no upper bound;
    // getBootHeaderImageInfo checks the value's range.
    revokeMaskEdit->setValidator(
        new QRegExpValidator(QRegExp(QStringLiteral("^0x[0-9a-fA-F]+"), Qt::CaseSensitive), revokeMaskEdit));
    setPlaceholderColour(revokeMaskEdit, page_placeholder_color);
    grid->addWidget(revokeMaskLabel, 7, 0);
    grid->addWidget(revokeMaskEdit, 7, 1);
    for (QWidget *hidden : {static_cast<QWidget *>(srkSetLabel), static_cast<QWidget *>(srkSetCombo),
                            static_cast<QWidget *>(revokeMaskLabel), static_cast<QWidget *>(revokeMaskEdit)})
        hidden->hide();
}

void ImgSignInfoWidget::initSyncRows()
{
    srkHashSyncCheck = new QCheckBox(contentWidget);
    srkHashSyncCheck->setObjectName(QStringLiteral("SrkHashSyncCheckBox"));
    srkHashSyncNote = makeLabel(contentWidget, QStringLiteral("WarnDescLabel"));
    srkHashSyncNote->setWordWrap(true);
    blSyncCheck = new QCheckBox(contentWidget);
    blSyncCheck->setObjectName(QStringLiteral("BlfwSyncCheckBox"));
    blSyncNote = makeLabel(contentWidget, QStringLiteral("WarnDescLabel"));
    blSyncNote->setWordWrap(true);
    // The synchronisation rows start hidden. updateSignatureState shows them if the programming
    // tool launched the editor and a signature type other than "none" is chosen.
    grid->addWidget(srkHashSyncCheck, 8, 0, 1, 2);
    grid->addWidget(srkHashSyncNote, 8, 2, 1, 2);
    grid->addWidget(blSyncCheck, 9, 0, 1, 2);
    grid->addWidget(blSyncNote, 9, 2, 1, 2);
    for (QWidget *row : {static_cast<QWidget *>(srkHashSyncCheck), static_cast<QWidget *>(srkHashSyncNote),
                         static_cast<QWidget *>(blSyncCheck), static_cast<QWidget *>(blSyncNote)})
        row->hide();

    // The SRK hash goes into OTP fuses that cannot be written twice: a SoC
    // that does not name their word readably gets no synchronisation at all.
    srkHashWordKnown = SigningSettings::srkHashWord(CommonInfo::instance()->currentCommonSocInfo()).has_value();
    // Later code changes the visibility of this box but not its enabled state, so the decision
    // made here for the current SoC holds for the page's lifetime.
    srkHashSyncCheck->setEnabled(srkHashWordKnown);
    if (!srkHashWordKnown)
        srkHashSyncCheck->setChecked(false);
}

void ImgSignInfoWidget::connectSignals()
{
    // Ticking the group box and changing the type both end in updateSignatureState, so listeners
    // hear of the type by either way.
    connect(this, &QGroupBox::toggled, this, &ImgSignInfoWidget::slotGroupboxToggled);
    connect(newKeyButton, &QToolButton::clicked, this, &ImgSignInfoWidget::slotNewBtnClicked);
    connect(secondaryCheck, &QCheckBox::stateChanged, this, &ImgSignInfoWidget::slotCheckBoxStateChanged);
    for (FileSelectWidget *selector : rootKeySelectors)
        connect(selector, &FileSelectWidget::signalSelectBtnClicked, this,
                &ImgSignInfoWidget::slotFileSelectWgtClicked);
    connect(signingKeySelector, &FileSelectWidget::signalSelectBtnClicked, this,
            &ImgSignInfoWidget::slotFileSelectWgtClicked);
    connect(srkIndexCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ImgSignInfoWidget::slotSrkIndexCbbCurrentIndexChanged);
    connect(signTypeCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ImgSignInfoWidget::slotSignCbbIndexChanged);
}

void ImgSignInfoWidget::retranslateUi()
{
    // Texts are set here and not where the widgets are built, so that changeEvent can run this
    // again after a language change. Field contents and selections stay as they are.
    setTitle(tr("Do you want to get the signature of the image? Please check the checkbox if you want."));
    setAccessibleName(tr("Signature"));
    setGroupBoxToolTip(
        QStringList{tr("You can check the checkbox to use the Secure Boot function."),
                    tr("You can use the first-level certificates to do the signature verifycation which are "
                       "generated by CA."),
                    tr("And the total of the first-level certificates which is supported is four."),
                    tr("You can also use the second-level certificate which is signed by first-level certificates "
                       "to do the signauture verifycation."),
                    tr("The number of second-level certificate which is supported is one. When second-leverl "
                       "certificate is enabled, it is relevant with SRK Index."),
                    tr("If the certificate is generated by new super root dialog, the certifcate will be changed if "
                       "SRK Index is changed."),
                    tr("If the certificate is loaded by browsering or restored when run the tool, it can not be "
                       "relevant with SRK Index and needs to be changed manually.")}
            .join(QLatin1Char('\n')));
    newKeyButton->setText(tr("New Super Root Key"));
    newKeyButton->setAccessibleName(tr("New Super Root Key"));
    for (int i = 0; i < kRootKeyCount; ++i) {
        rootKeyLabels[i]->setText(tr("Root Key%1: ").arg(i));
        rootKeySelectors[i]->setAccessibleName(tr("Root Key%1").arg(i));
    }
    srkIndexLabel->setText(tr("SRK Index: "));
    srkIndexCombo->setAccessibleName(tr("SRK Index"));
    signTypeLabel->setText(tr("Signature Type: "));
    signTypeCombo->setAccessibleName(tr("Signature Type"));
    secondaryCheck->setText(tr("Secondary Root Key:"));
    secondaryCheck->setAccessibleName(tr("Secondary Root Key"));
    signingKeySelector->setAccessibleName(tr("Secondary Root Key"));
    srkSetLabel->setText(tr("SRK Set: "));
    srkSetCombo->setAccessibleName(tr("SRK Set"));
    revokeMaskLabel->setText(tr("SRK Revoke Mask(Optional): "));
    revokeMaskEdit->setAccessibleName(tr("SRK Revoke Mask"));
    revokeMaskEdit->setPlaceholderText(tr("Hexadecimal Format, less than 0xFU example: 0xFU"));
    srkHashSyncCheck->setText(tr("Sync SRK Hash OTP word to OTP Write View"));
    srkHashSyncCheck->setAccessibleName(tr("Sync SRK Hash OTP word to OTP Write View"));
    // Explains a disabled check box: without a known OTP word the note gives the reason instead of
    // the offer.
    srkHashSyncNote->setText(
        srkHashWordKnown
            ? tr("If you want copy SRK Hash to OTP Write View automatically, please select this checkbox.")
            : tr("The SoC names no OTP word for the SRK hash, so it can not be synchronized to OTP Write View."));
    blSyncCheck->setText(tr("Sync signing for boot loader firmware"));
    blSyncCheck->setAccessibleName(tr("Sync signing for boot loader firmware"));
    blSyncNote->setText(tr("If soc's life cyle is in secure mode, the boot loader firmware must be signed used the "
                           "same SRK, you can select this checkbox to create signed bootloader firmware and copy to "
                           "relative folder automatically."));
}

void ImgSignInfoWidget::changeEvent(QEvent *event)
{
    // Qt sends LanguageChange when a translator is installed or removed. The event still goes on
    // to the base class afterwards.
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    ImgBaseWidget::changeEvent(event);
}

QString ImgSignInfoWidget::signatureType() const
{
    // Returns the item data, the value used in the descriptor, and not the text on show.
    return signTypeCombo->currentData().toString();
}

bool ImgSignInfoWidget::syncRowsAllowed() const
{
    // Applies the same two conditions that make the rows visible. A box ticked earlier and then
    // hidden by changing the type to "none" therefore has no effect when the descriptor is
    // written.
    return AppInfo::instance()->getBootParameters().launchedByMfgTool && signatureType() != kNone;
}

// ---------------------------------------------------------------------------
// Slots
// ---------------------------------------------------------------------------

void ImgSignInfoWidget::slotGroupboxToggled(bool checked)
{
    // Hiding the content does not clear it: paths and selections are back when the page is ticked
    // again. The empty string sent on unticking tells listeners that no signature type applies.
    contentWidget->setVisible(checked);
    if (checked)
        updateSignatureState();
    else
        emit signalSignatureCbbIndexChanged(QString());
}

void ImgSignInfoWidget::updateSignatureState()
{
    // Without the programming tool the rows are left alone and stay hidden as initSyncRows left
    // them.
    if (AppInfo::instance()->getBootParameters().launchedByMfgTool) {
        const bool shown = signatureType() != kNone;
        for (QWidget *row : {static_cast<QWidget *>(srkHashSyncCheck), static_cast<QWidget *>(srkHashSyncNote),
                             static_cast<QWidget *>(blSyncCheck), static_cast<QWidget *>(blSyncNote)})
            row->setVisible(shown);
    }
    // The type can change while the page is unticked, for example from a restored descriptor.
    // Announcing it then would override the empty string that slotGroupboxToggled sent.
    if (isChecked())
        emit signalSignatureCbbIndexChanged(signatureType());
}

void ImgSignInfoWidget::slotSignCbbIndexChanged(int index)
{
    // The index is not needed because signatureType reads the combo itself. Any move between two
    // real types selects "oem" again, so a different SRK set is replaced at that point.
    Q_UNUSED(index)
    // Only a changed type picks the SRK set, so a set restored from a
    // descriptor survives ticking the page.
    srkSetCombo->setCurrentIndex(signatureType() != kNone ? 2 : 0);
    updateSignatureState();
}

void ImgSignInfoWidget::slotFileSelectWgtClicked(const QString &text)
{
    // The root key selectors and the signing key selector share this slot, and sender() tells
    // which one was clicked. It is null if the slot is called directly, and then no path is
    // stored.
    auto *sender = qobject_cast<FileSelectWidget *>(QObject::sender());
    const QString path = DialogSeam::getOpenFileName(this, tr("Select Key"), text, QStringLiteral("CERT(*.pem)"));
    // A cancelled dialog gives an empty path, which must not wipe the certificate chosen before.
    if (path.isEmpty() || sender == nullptr)
        return;
    sender->setText(path);
    // A certificate picked by hand selects "oem", index 2 in initGrid.
    srkSetCombo->setCurrentIndex(2);
}

void ImgSignInfoWidget::slotCheckBoxStateChanged(int state)
{
    // Disabling the selector keeps its path, but getImageInfo writes that path only while the box
    // is ticked.
    signingKeySelector->setEnabled(state == Qt::Checked);
}

void ImgSignInfoWidget::slotNewBtnClicked()
{
    SignKeyConfigDlg dialog;
    // The dialog lives on the stack, so these connections end with it and its results have to
    // arrive while exec runs. slotClearupPem empties the fields that the other two slots fill, so
    // its signal has to come before theirs.
    connect(&dialog, &SignKeyConfigDlg::signalPemUpdated, this, &ImgSignInfoWidget::slotClearupPem);
    connect(&dialog, &SignKeyConfigDlg::signalRootKeyPemUpdated, this, &ImgSignInfoWidget::slotRootKeyPemUpdated);
    connect(&dialog, &SignKeyConfigDlg::signalSGKPemUpdated, this, &ImgSignInfoWidget::slotSGKPemUpdated);
    DialogSeam::exec(&dialog);
}

void ImgSignInfoWidget::slotClearupPem(SignConfigModel model)
{
    for (FileSelectWidget *selector : rootKeySelectors)
        selector->setText(QString());
    signingKeySelector->setText(QString());
    // Must happen before the SRK index is reset. Going from index 2 to 0, say, runs
    // slotSrkIndexCbbCurrentIndexChanged, which would put an old signing key back into the field
    // just emptied if the list still held one.
    sgkList.clear();
    srkIndexCombo->setCurrentIndex(0);
    secondaryCheck->setChecked(false);
    // Digest type 0 selects "ECDSA_P256", 1 selects "SM2", and any other number selects "None".
    const QString type = model.digestType == 0   ? QStringLiteral("ECDSA_P256")
                         : model.digestType == 1 ? QStringLiteral("SM2")
                                                 : QStringLiteral("None");
    // Looks for the item by its displayed text, so these names must equal entries of
    // signature_type_keys; with no match the combo stays as it is. A real change also runs
    // slotSignCbbIndexChanged, which sets the SRK set.
    signTypeCombo->setCurrentText(type);
}

void ImgSignInfoWidget::slotRootKeyPemUpdated(QString path, int index)
{
    // The index comes from the dialog's signal and addresses a fixed array, so a number outside 0
    // to 3 is ignored.
    if (index >= 0 && index < kRootKeyCount)
        rootKeySelectors[index]->setText(path);
}

void ImgSignInfoWidget::slotSGKPemUpdated(QStringList list)
{
    // Entry i is the signing key that belongs to SRK index i. The list is kept so that a later
    // change of index can fetch its own key.
    sgkList = list;
    secondaryCheck->setChecked(true);
    // With index 2 and four keys the third path is shown; with two keys there is no entry 2 and
    // the field keeps its text.
    if (srkIndexCombo->currentIndex() < sgkList.size())
        signingKeySelector->setText(sgkList.at(srkIndexCombo->currentIndex()));
}

void ImgSignInfoWidget::slotSrkIndexCbbCurrentIndexChanged(int index)
{
    Q_UNUSED(index)
    const int srkIndex = srkIndexCombo->currentIndex();
    // The list stays empty until the dialog delivers signing keys, so a key chosen by hand or
    // restored from a descriptor is not replaced when the index changes.
    if (srkIndex < 0 || srkIndex >= sgkList.size())
        return;
    secondaryCheck->setChecked(true);
    signingKeySelector->setText(sgkList.at(srkIndex));
}

// ---------------------------------------------------------------------------
// Descriptor
// ---------------------------------------------------------------------------

void ImgSignInfoWidget::setImageInfo(const QJsonObject &info)
{
    const QJsonObject bootImage = info.value(QStringLiteral("boot_image")).toObject();
    // A descriptor without signing_info leaves the whole page as it is, header values included.
    if (!bootImage.contains(QStringLiteral("signing_info")))
        return;
    const QJsonObject signing = bootImage.value(QStringLiteral("signing_info")).toObject();
    const QJsonArray roots = signing.value(QStringLiteral("root_key_list")).toArray();
    // The root keys are restored as a full set or not at all: a list of three paths changes none
    // of the selectors.
    if (roots.size() == kRootKeyCount) {
        for (int i = 0; i < kRootKeyCount; ++i)
            rootKeySelectors[i]->setText(roots.at(i).toString());
    }
    if (signing.contains(QStringLiteral("signing_key_path"))) {
        signingKeySelector->setText(signing.value(QStringLiteral("signing_key_path")).toString());
        // Ticking the box also enables the selector through slotCheckBoxStateChanged.
        secondaryCheck->setChecked(true);
    }
    setBootHeaderImageInfo(info);
}

void ImgSignInfoWidget::setBootHeaderImageInfo(const QJsonObject &info)
{
    const QJsonObject bootImage = info.value(QStringLiteral("boot_image")).toObject();
    // Each header value is restored by itself: a key that is missing here, or a choice that its
    // combo does not offer, leaves that field unchanged.
    if (!bootImage.contains(QStringLiteral("header")))
        return;
    const QJsonObject header = bootImage.value(QStringLiteral("header")).toObject();
    // The signature type picks an SRK set of its own, so it comes first: a
    // restored set stays until the person changes the type or a key.
    if (header.contains(QStringLiteral("signature_type"))) {
        const int index = signTypeCombo->findData(header.value(QStringLiteral("signature_type")).toString());
        if (index >= 0) {
            signTypeCombo->setCurrentIndex(index);
            // setCurrentIndex emits nothing when the type is already selected, so this call makes
            // sure the rows and the listeners follow the restored type in that case too.
            updateSignatureState();
        }
    }
    if (header.contains(QStringLiteral("srk_set"))) {
        const int index = srkSetCombo->findData(header.value(QStringLiteral("srk_set")).toString());
        if (index >= 0)
            srkSetCombo->setCurrentIndex(index);
    }
    if (header.contains(QStringLiteral("srk_index"))) {
        const int index = srkIndexCombo->findData(header.value(QStringLiteral("srk_index")).toInt());
        if (index >= 0)
            srkIndexCombo->setCurrentIndex(index);
    }
    // The descriptor holds the mask as a number; the field shows it with at least two hexadecimal
    // digits, so 10 becomes "0x0a" and 0 becomes "0x00".
    if (header.contains(QStringLiteral("srk_revoke_mask")))
        revokeMaskEdit->setText(QStringLiteral("0x%1").arg(header.value(QStringLiteral("srk_revoke_mask")).toInt(),
                                                           2, 16, QLatin1Char('0')));
}

bool ImgSignInfoWidget::getImageInfo(QJsonObject &info)
{
    // An unticked page asks for no signature, which is not an error: the descriptor passes through
    // unchanged.
    if (isCheckable() && !isChecked())
        return true;
    QJsonArray roots;
    for (FileSelectWidget *selector : rootKeySelectors) {
        // All four paths are required, and the first empty one ends the check with a single
        // message.
        if (selector->text().isEmpty()) {
            DialogSeam::warning(nullptr, tr("Error"), tr("Please select the four root keys!"), QMessageBox::Ok);
            return false;
        }
        roots << selector->text();
    }
    QJsonObject signing{{QStringLiteral("root_key_list"), roots}};
    if (secondaryCheck->isChecked()) {
        if (signingKeySelector->text().isEmpty()) {
            DialogSeam::warning(nullptr, tr("Error"), tr("Please select the sign key!"), QMessageBox::Ok);
            return false;
        }
        signing.insert(QStringLiteral("signing_key_path"), signingKeySelector->text());
    }

    // Everything is checked on a copy, so a refusal leaves the descriptor
    // as it was.
    QJsonObject updated = info;
    QJsonObject bootImage = updated.value(QStringLiteral("boot_image")).toObject();
    // QJsonObject hands out nested objects as copies, so boot_image has to be put back. This comes
    // before getBootHeaderImageInfo, which reads boot_image again and adds the header to it.
    bootImage.insert(QStringLiteral("signing_info"), signing);
    updated.insert(QStringLiteral("boot_image"), bootImage);
    if (!getBootHeaderImageInfo(updated))
        return false;
    // Comes last because it may ask the person a question, which is pointless if an earlier check
    // has already refused the input.
    if (syncRowsAllowed() && blSyncCheck->isChecked() && !syncBootLoader(updated))
        return false;
    info = updated;
    return true;
}

bool ImgSignInfoWidget::getBootHeaderImageInfo(QJsonObject &info)
{
    QJsonObject bootImage = info.value(QStringLiteral("boot_image")).toObject();
    // Starts from the header already there, so keys this page does not manage survive.
    QJsonObject header = bootImage.value(QStringLiteral("header")).toObject();
    const QString srkSet = srkSetCombo->currentData().toString();
    // "none" is expressed by leaving srk_set out, and removing it clears a value from an earlier
    // run.
    if (srkSet != kNone)
        header.insert(QStringLiteral("srk_set"), srkSet);
    else
        header.remove(QStringLiteral("srk_set"));
    header.insert(QStringLiteral("srk_index"), srkIndexCombo->currentData().toInt());
    const std::optional<uint> mask = SigningSettings::revokeMask(revokeMaskEdit->text());
    // Refuses text that yields no mask as well as one above the limit. Until this point only local
    // copies were changed, so info is still untouched.
    if (!mask || *mask > SigningSettings::kMaxRevokeMask) {
        DialogSeam::warning(nullptr, tr("Error"), tr("SRK Revoke Mask is out of range!"), QMessageBox::Ok);
        return false;
    }
    header.insert(QStringLiteral("srk_revoke_mask"), int(*mask));
    header.insert(QStringLiteral("signature_type"), signatureType());
    bootImage.insert(QStringLiteral("header"), header);
    info.insert(QStringLiteral("boot_image"), bootImage);

    const std::optional<int> word = SigningSettings::srkHashWord(CommonInfo::instance()->currentCommonSocInfo());
    const bool sync = syncRowsAllowed() && srkHashSyncCheck->isChecked() && word.has_value();
    // The request goes to AppInfo and not into the descriptor. False is stored as well, so
    // unticking the box withdraws an earlier request.
    AppInfo::instance()->setSrkHashSyncEnabled(sync);
    // sync is true only if word has a value, which makes reading it here valid.
    if (sync)
        AppInfo::instance()->setSrkHashAddress(*word);
    return true;
}

bool ImgSignInfoWidget::syncBootLoader(QJsonObject &info)
{
    const QString prefix = SigningSettings::blfwPathPrefix(AppFolder::path(), CommonInfo::instance()->getCurrentSocName());
    // The prefix is a folder plus the beginning of a file name: "signed.bin" is appended directly
    // to it, and its last part names the firmware in the question below.
    const QFileInfo prefixInfo(prefix);
    QDir().mkpath(prefixInfo.absolutePath());
    if (QFileInfo::exists(prefix + QStringLiteral("signed.bin"))) {
        const QMessageBox::StandardButton answer = DialogSeam::warning(
            this, tr("Warning"),
            prefixInfo.fileName() + tr(" is exist in bl_fw folder and will be overrided if you generate new signed "
                                       "boot loader firmware! Do you want to remove the old one and continue?"),
            QMessageBox::Yes | QMessageBox::No);
        // Refusing to replace the old firmware makes getImageInfo fail as a whole. This method
        // itself deletes nothing.
        if (answer != QMessageBox::Yes)
            return false;
    }
    const QString rootKey0 = rootKeySelectors[0]->text();
    const QDir crts = QFileInfo(rootKey0).absoluteDir();
    // The folder of root key 0 stands for the whole key set; the other selectors are not looked
    // at.
    if (!crts.absolutePath().endsWith(QLatin1String("crts"))) {
        DialogSeam::warning(this, tr("Warning"),
                            rootKey0 + tr(" is not standard certificate folder. Thus bootloader firmware can not be "
                                          "synchronized!"),
                            QMessageBox::Ok);
        // Unlike the refusal above, this lets the image go ahead: the two entries below are left
        // out, so the descriptor carries no firmware request from this call.
        return true;
    }
    info.insert(QStringLiteral("sign_blfw_path"), prefix);
    // Goes one level up from the certificate folder: for root key "/keys/crts/a.pem", crts is
    // "/keys/crts" and the stored path is "/keys".
    info.insert(QStringLiteral("sign_srk_path"), QFileInfo(crts.absolutePath()).absolutePath());
    return true;
}

}  // namespace ImageEditor
