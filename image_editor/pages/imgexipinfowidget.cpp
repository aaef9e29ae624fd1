/*
 * Builds the encryption form, checks it and moves its values to and from the descriptor's
 * "exip_image_info" object. setImageInfo fills the fields from a descriptor; getImageInfo gathers
 * them through input(), lets ExipSettings::check judge them and merges the result back. The OTP
 * choices take another road: they go into AppInfo, and just when syncBox exists, so a null syncBox
 * is how the methods know that this part of the page is absent. Key and nonce fields share one
 * event filter that puts an input mask on at focus and takes it off when nothing was typed.
 * Construction runs in a fixed order: widgets, then start values, then signal connections.
 */
#include "imgexipinfowidget.h"

#include "appinfo.h"
#include "dialogseam.h"
#include "editorcommoninfo.h"
#include "editorconstants.h"
#include "editorutils.h"
#include "fieldstyle.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QRegExpValidator>
#include <QToolButton>
#include <QVBoxLayout>

namespace ImageEditor {

namespace {

// H stands for one hexadecimal digit, the commas are fixed separators, and the part after the
// semicolon makes '-' the sign shown for a position not yet typed. The key mask takes four groups
// of 8, so 32 digits, and the nonce mask two groups, so 16.
const QString kKeyMask = QStringLiteral("HHHHHHHH,HHHHHHHH,HHHHHHHH,HHHHHHHH;-");
const QString kNonceMask = QStringLiteral("HHHHHHHH,HHHHHHHH;-");

// Gives the bare digits of a masked field. QLineEdit::text() drops the blank positions but keeps
// the separators, so an untouched key field with its mask on reads ",,," and comes out empty here.
// A nonce "a3f09c1e,d7a65432" becomes "a3f09c1ed7a65432".
QString withoutCommas(const QLineEdit *edit)
{
    return edit->text().remove(QLatin1Char(','));
}

}  // namespace

// The order matters: initStatus and connectSignals dereference the widgets made by initContentUi,
// and initStatus runs before the connections so that filling the lists fires no slot of this page.
// The page starts unticked and folded.
ImgExipInfoWidget::ImgExipInfoWidget(QWidget *parent)
    : ImgBaseWidget(ItemExip, parent)
{
    setObjectName(QStringLiteral("ImgExipInfoWidget"));
    initContentUi();
    initStatus();
    connectSignals();
    preventComboboxScroll();
    setCheckable(true);
    setChecked(false);
    // QGroupBox emits toggled just on a change of state, so the folding is also applied directly
    // and does not depend on which state the box had before.
    slotGroupboxToggled(false);
    retranslateUi();
}

// Puts all fields into contentWidget instead of the page itself, so that slotGroupboxToggled can
// fold the form by hiding a single widget. regionsBox and syncBox have to exist before their
// helper methods run, because those use them as parents.
void ImgExipInfoWidget::initContentUi()
{
    auto *pageLayout = new QVBoxLayout(this);
    pageLayout->setContentsMargins(20, 20, 20, 20);
    pageLayout->setSpacing(0);
    contentWidget = new QWidget(this);
    contentWidget->setObjectName(QStringLiteral("ExipContentWidget"));
    pageLayout->addWidget(contentWidget);
    auto *contentLayout = new QVBoxLayout(contentWidget);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setSpacing(0);

    auto *grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(20);
    kekLabel = new QLabel(contentWidget);
    kekLabel->setObjectName(QStringLiteral("DescLabel"));
    auto *kekRow = new QHBoxLayout;
    kekRow->setContentsMargins(0, 0, 0, 0);
    kekRow->setSpacing(0);
    kekEdit = new QLineEdit(contentWidget);
    kekEdit->setObjectName(QStringLiteral("KekLineEdit"));
    setPlaceholderColour(kekEdit, page_placeholder_color);
    kekEdit->installEventFilter(this);
    kekRandomButton = new QToolButton(contentWidget);
    kekRandomButton->setObjectName(QStringLiteral("RandomBtn"));
    kekRow->addWidget(kekEdit);
    kekRow->addSpacing(10);
    kekRow->addWidget(kekRandomButton);
    grid->addWidget(kekLabel, 0, 0);
    grid->addLayout(kekRow, 0, 1);
    flashBaseLabel = new QLabel(contentWidget);
    flashBaseLabel->setObjectName(QStringLiteral("DescLabel"));
    flashBaseCombo = new QComboBox(contentWidget);
    flashBaseCombo->setObjectName(QStringLiteral("FlashBaseComboBox"));
    flashBaseCombo->setView(new QListView(flashBaseCombo));
    grid->addWidget(flashBaseLabel, 1, 0);
    grid->addWidget(flashBaseCombo, 1, 1);
    contentLayout->addLayout(grid);

    contentLayout->addSpacing(20);
    regionsBox = new QGroupBox(contentWidget);
    regionsBox->setObjectName(QStringLiteral("RegionsGroupBox"));
    auto *regionGrid = new QGridLayout(regionsBox);
    regionGrid->setContentsMargins(10, 10, 10, 10);
    regionGrid->setVerticalSpacing(10);
    regionGrid->setHorizontalSpacing(2);
    // The check box column takes no share of the spare width. The other four columns divide it as
    // 3:2:6:4, so of 15 parts the AES key column, with the longest text, gets 6 and the byte
    // length 2.
    const int stretches[] = {0, 3, 2, 6, 4};
    for (int column = 0; column < 5; ++column)
        regionGrid->setColumnStretch(column, stretches[column]);
    // There are four headings for five columns: column 0 holds the check boxes, so heading 0 goes
    // to grid column 1 and heading 3 to column 4.
    for (int column = 0; column < 4; ++column) {
        headingLabels[column] = new QLabel(regionsBox);
        headingLabels[column]->setObjectName(QStringLiteral("EncryptDescLabel"));
        regionGrid->addWidget(headingLabels[column], 0, column + 1, Qt::AlignCenter);
    }
    initEncryptRegions(regionGrid);
    contentLayout->addWidget(regionsBox);

    contentLayout->addSpacing(20);
    // The OTP part is created just for a start by the programming tool. Otherwise syncBox and the
    // widgets inside it stay null, so code that touches them has to test syncBox first, as
    // initStatus, connectSignals, retranslateUi and getImageInfo do.
    if (AppInfo::instance()->getBootParameters().launchedByMfgTool) {
        syncBox = new QGroupBox(contentWidget);
        syncBox->setObjectName(QStringLiteral("SyncKekGroupBox"));
        syncBox->setCheckable(true);
        syncBox->setChecked(true);
        initSyncKekUi();
        contentLayout->addWidget(syncBox);
    }
    contentLayout->addStretch();
}

// Fills one grid row per region below the headings in row 0, so region 0 sits in row 1. The ticks
// set here are provisional; initStatus decides which regions start enabled.
void ImgExipInfoWidget::initEncryptRegions(QGridLayout *layout)
{
    for (int i = 0; i < ExipSettings::kRegionCount; ++i) {
        const int row = i + 1;
        regionChecks[i] = new QCheckBox(QStringLiteral("%1:").arg(i), regionsBox);
        regionChecks[i]->setObjectName(QStringLiteral("Region%1CheckBox").arg(i));
        regionChecks[i]->setChecked(true);
        layout->addWidget(regionChecks[i], row, 0);

        startEdits[i] = new QLineEdit(regionsBox);
        lengthEdits[i] = new QLineEdit(regionsBox);
        // The start address takes "0x" and at most 8 digits, which covers 32 bits; a bare "0x"
        // still matches. The length needs at least one digit after "0x" and has no upper limit.
        // The x must be lower case, the digits may be either. The validators limit typing, not
        // setText, so values loaded by setImageInfo bypass them.
        const QString patterns[] = {QStringLiteral("^0x[0-9a-fA-F]{,8}"), QStringLiteral("^0x[0-9a-fA-F]+")};
        QLineEdit *edits[] = {startEdits[i], lengthEdits[i]};
        for (int k = 0; k < 2; ++k) {
            edits[k]->setObjectName(QStringLiteral("EncryptRegionLineEdit"));
            // With the horizontal policy Ignored the size hint of the field does not count, so the
            // column stretches set in initContentUi decide its width.
            edits[k]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            edits[k]->setValidator(new QRegExpValidator(QRegExp(patterns[k], Qt::CaseSensitive), edits[k]));
            setPlaceholderColour(edits[k], page_placeholder_color);
            layout->addWidget(edits[k], row, k + 1);
        }
        keyEdits[i] = initLineEditWithRandomBtn(i, false, regionsBox);
        nonceEdits[i] = initLineEditWithRandomBtn(i, true, regionsBox);
        layout->addWidget(keyEdits[i], row, 3);
        layout->addWidget(nonceEdits[i], row, 4);
    }
}

// Makes a line edit that carries its button inside: the layout belongs to the edit itself, and the
// stretch in front pushes the button to the right end. The edit is returned for the caller to
// store, while the button is stored here, in the array that isNonce selects, at the region's
// index.
QLineEdit *ImgExipInfoWidget::initLineEditWithRandomBtn(int index, bool isNonce, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QStringLiteral("RandomLineEdit"));
    setPlaceholderColour(edit, page_placeholder_color);
    // Lets eventFilter see focus changes of the field. An event that arrives before the caller has
    // stored the returned pointer matches no entry of keyEdits or nonceEdits and simply passes
    // through.
    edit->installEventFilter(this);
    auto *layout = new QHBoxLayout(edit);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(5);
    auto *button = new QToolButton(edit);
    button->setObjectName(QStringLiteral("RegionRandomBtn"));
    layout->addStretch();
    layout->addWidget(button);
    layout->addSpacing(3);
    if (isNonce) {
        nonceRandomButtons[index] = button;
        // clicked does not tell which region it belongs to, so the lambda holds the index by
        // value.
        connect(button, &QToolButton::clicked, this, [this, index] { slotRegionNonceRandomClicked(index); });
    } else {
        keyRandomButtons[index] = button;
        connect(button, &QToolButton::clicked, this, [this, index] { slotRegionAesKeyRandomClicked(index); });
    }
    return edit;
}

// Needs syncBox to be set, as it is the parent of each widget made here. The row 3 note spans both
// columns and stays hidden until initStatus finds that there are no KEK words.
void ImgExipInfoWidget::initSyncKekUi()
{
    auto *grid = new QGridLayout(syncBox);
    grid->setContentsMargins(20, 20, 20, 20);
    grid->setSpacing(10);
    grid->setColumnStretch(0, 0);
    grid->setColumnStretch(1, 2);
    kekWordLabel = new QLabel(syncBox);
    kekWordLabel->setObjectName(QStringLiteral("DescLabel"));
    kekWordCombo = new QComboBox(syncBox);
    kekWordCombo->setObjectName(QStringLiteral("KekWordComboBox"));
    kekWordCombo->setView(new QListView(kekWordCombo));
    grid->addWidget(kekWordLabel, 0, 0);
    grid->addWidget(kekWordCombo, 0, 1);
    enableCheck = new QCheckBox(syncBox);
    enableCheck->setObjectName(QStringLiteral("EnableExipCheckBox"));
    enableNote = new QLabel(syncBox);
    enableNote->setObjectName(QStringLiteral("WarnDescLabel"));
    enableNote->setWordWrap(true);
    grid->addWidget(enableCheck, 1, 0);
    grid->addWidget(enableNote, 1, 1);
    hideCheck = new QCheckBox(syncBox);
    hideCheck->setObjectName(QStringLiteral("HideKekCheckBox"));
    hideNote = new QLabel(syncBox);
    hideNote->setObjectName(QStringLiteral("WarnDescLabel"));
    hideNote->setWordWrap(true);
    grid->addWidget(hideCheck, 2, 0);
    grid->addWidget(hideNote, 2, 1);
    noKekWordNote = new QLabel(syncBox);
    noKekWordNote->setObjectName(QStringLiteral("WarnDescLabel"));
    noKekWordNote->setWordWrap(true);
    noKekWordNote->hide();
    grid->addWidget(noKekWordNote, 3, 0, 1, 2);
}

// Loads the start values from the current SoC and from AppInfo. As no signal is connected yet, it
// calls the slots for the regions and the flash base itself; without those calls the fields would
// not match the ticks and the start addresses would have no example.
void ImgExipInfoWidget::initStatus()
{
    const CommonSocInfo &soc = CommonInfo::instance()->currentCommonSocInfo();
    flashBaseCombo->clear();
    // The user sees the name, while the address travels as item data. input() reads that data and
    // setImageInfo searches by it, so the two must keep the same text form.
    for (const MemoryItemInfo &memory : soc.flashMemory)
        flashBaseCombo->addItem(memory.name, memory.address);
    regionChecks[0]->setChecked(true);
    for (int i = 1; i < ExipSettings::kRegionCount; ++i)
        regionChecks[i]->setChecked(false);
    for (int i = 0; i < ExipSettings::kRegionCount; ++i)
        slotRegionStateChanged(i);

    if (syncBox != nullptr) {
        kekWordCombo->clear();
        // The first part of the pair is shown and the second is the OTP word, which getImageInfo
        // later turns into a number.
        for (const auto &word : ExipSettings::kekWords(soc))
            kekWordCombo->addItem(word.first, word.second);
        // Kept until getImageInfo, which copies it into the EXIP parameters when the enable bit is
        // wanted.
        exipEnableLocation = ExipSettings::enableLocation(soc);
        const ExipParameters exip = AppInfo::instance()->getExipInfo();
        enableCheck->setChecked(exip.encryptXipEnabled);
        hideCheck->setChecked(exip.kekHardLockEnabled);
        // The KEK goes into OTP fuses that cannot be written twice: without a
        // word named by the SoC there is nothing to synchronise to.
        const bool hasWords = kekWordCombo->count() > 0;
        if (!hasWords)
            syncBox->setChecked(false);
        syncBox->setEnabled(hasWords);
        noKekWordNote->setVisible(!hasWords);
    }
    slotFlashAddrCbbIndexChanged();
}

// Runs once, after initStatus. The region boxes use stateChanged, which also fires for setChecked,
// so regions ticked by setImageInfo get their fields enabled too.
void ImgExipInfoWidget::connectSignals()
{
    connect(this, &QGroupBox::toggled, this, &ImgExipInfoWidget::slotGroupboxToggled);
    connect(flashBaseCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ImgExipInfoWidget::slotFlashAddrCbbIndexChanged);
    if (syncBox != nullptr) {
        // clicked comes from the user's action and not from setChecked. The values set in
        // initStatus and the tick restored by confirmUntick therefore open no warning.
        connect(enableCheck, &QCheckBox::clicked, this, &ImgExipInfoWidget::slotKeKEnableCBClicked);
        connect(hideCheck, &QCheckBox::clicked, this, &ImgExipInfoWidget::slotKekHidCBClicked);
    }
    connect(kekRandomButton, &QToolButton::clicked, this, &ImgExipInfoWidget::slotKekRandomClicked);
    for (int i = 0; i < ExipSettings::kRegionCount; ++i)
        connect(regionChecks[i], &QCheckBox::stateChanged, this, [this, i] { slotRegionStateChanged(i); });
}

// Sets the visible texts, both at construction and after a language change, so it may run
// repeatedly and must not touch values the user typed. The examples in the start address fields
// are missing here because slotFlashAddrCbbIndexChanged derives them from the flash base.
void ImgExipInfoWidget::retranslateUi()
{
    setTitle(tr("Do you want to encrypt the image? Please check the checkbox if you want."));
    setAccessibleName(tr("Encrypt XIP"));
    setGroupBoxToolTip(
        QStringList{tr("BootROM supports Encrypt XiP by XPI NOR. You need to check the checkbox to enable it."),
                    tr("You need to set the key of encryption key and select at least one region to encrypt."),
                    tr("The content after the firmware container such as the firmware can be encrypted, and the "
                       "start address and size of region must be aligned to 1KB."),
                    tr("You also need to synchronize the EXIP_KEK and other OTP words to OTP to enable this "
                       "function.")}
            .join(QLatin1Char('\n')));
    // Shared by the placeholders and tool tips of the fields. A placeholder appears just while the
    // field's text is empty, and the commas of a mask count as text, hence the handling of masks
    // in eventFilter.
    const QString keyExample = tr("32 hexadecimal numbers, example: a3f09c1e,5b7d2846,e1c0b9f8,d7a65432");
    const QString nonceExample = tr("16 hexadecimal numbers, example: a3f09c1e,d7a65432");
    kekLabel->setText(tr("Key of Encryption Key(KEK): "));
    kekEdit->setPlaceholderText(keyExample);
    kekEdit->setAccessibleName(tr("Key of Encryption Key(KEK)"));
    kekRandomButton->setText(tr("Random"));
    kekRandomButton->setAccessibleName(tr("Random KEK"));
    flashBaseLabel->setText(tr("Flash Base Address: "));
    flashBaseCombo->setAccessibleName(tr("Flash Base Address"));
    regionsBox->setTitle(tr("Regions of Encryption"));
    const QString headings[] = {tr("Start Address"), tr("Byte Length"), tr("AES Key(Optional)"),
                                tr("Nonce(Optional)")};
    for (int column = 0; column < 4; ++column)
        headingLabels[column]->setText(headings[column]);
    for (int i = 0; i < ExipSettings::kRegionCount; ++i) {
        regionChecks[i]->setAccessibleName(tr("Region %1").arg(i));
        startEdits[i]->setAccessibleName(tr("Region %1 start address").arg(i));
        lengthEdits[i]->setAccessibleName(tr("Region %1 byte length").arg(i));
        lengthEdits[i]->setPlaceholderText(QStringLiteral("example:0x400"));
        lengthEdits[i]->setToolTip(QStringLiteral("example:0x400"));
        keyEdits[i]->setAccessibleName(tr("Region %1 AES key").arg(i));
        keyEdits[i]->setPlaceholderText(keyExample);
        keyEdits[i]->setToolTip(keyExample);
        nonceEdits[i]->setAccessibleName(tr("Region %1 nonce").arg(i));
        nonceEdits[i]->setPlaceholderText(nonceExample);
        nonceEdits[i]->setToolTip(nonceExample);
        keyRandomButtons[i]->setText(tr("Random"));
        keyRandomButtons[i]->setAccessibleName(tr("Random AES key of region %1").arg(i));
        nonceRandomButtons[i]->setText(tr("Random"));
        nonceRandomButtons[i]->setAccessibleName(tr("Random nonce of region %1").arg(i));
    }
    if (syncBox != nullptr) {
        syncBox->setTitle(tr("Sync EXIP KEK OTP word to OTP Write View"));
        syncBox->setToolTip(tr("Synchronize EXIP KEK data to OTP writable tab."));
        syncBox->setAccessibleName(tr("Sync EXIP KEK OTP word to OTP Write View"));
        kekWordLabel->setText(tr("Select EXIP KEK: "));
        kekWordCombo->setAccessibleName(tr("Select EXIP KEK"));
        enableCheck->setText(tr("Enable Encrypt XIP"));
        enableCheck->setToolTip(tr("Enable Encrypt XIP"));
        enableCheck->setAccessibleName(tr("Enable Encrypt XIP"));
        enableNote->setText(tr("Encrypt XIP can only be enabled as long as this OTP bit is programmed! The OTP bit "
                               "can be synchronized to the OTP write view when the checkbox is selected."));
        hideCheck->setText(tr("Hide EXIP KEK"));
        hideCheck->setToolTip(tr("Set EXIP KEK Word Hard Lock"));
        hideCheck->setAccessibleName(tr("Hide EXIP KEK"));
        hideNote->setText(tr("The KEK value can not be read when the hard lock bit is set! The OTP bit can be "
                             "synchronized to the OTP write view when the checkbox is selected."));
        noKekWordNote->setText(tr("The SoC names no OTP word for the EXIP KEK, so the KEK can not be synchronized "
                                  "to OTP Write View."));
    }
}

// The margins follow retranslateUi because the translated button text can be wider or narrower
// than the one before. The event goes on to the base class in either case.
void ImgExipInfoWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        updateRandomButtonMargins();
    }
    ImgBaseWidget::changeEvent(event);
}

void ImgExipInfoWidget::showEvent(QShowEvent *event)
{
    ImgBaseWidget::showEvent(event);
    updateRandomButtonMargins();
}

// Reserves room at the right end of each key and nonce field. Of the 8 extra pixels, 3 match the
// spacing behind the button and 5 keep the text off it: a button 60 pixels wide gives a margin of
// 68.
void ImgExipInfoWidget::updateRandomButtonMargins()
{
    for (int i = 0; i < ExipSettings::kRegionCount; ++i) {
        keyEdits[i]->setTextMargins(0, 0, keyRandomButtons[i]->sizeHint().width() + 8, 0);
        nonceEdits[i]->setTextMargins(0, 0, nonceRandomButtons[i]->sizeHint().width() + 8, 0);
    }
}

// ---------------------------------------------------------------------------
// Slots
// ---------------------------------------------------------------------------

void ImgExipInfoWidget::slotGroupboxToggled(bool checked)
{
    // Hiding leaves the values in the fields, so ticking the page again brings them back as they
    // were.
    contentWidget->setVisible(checked);
}

// Renews the example start address for the chosen flash base. Just the placeholder and tool tip
// change; an address already typed stays, even if it belonged to another base. With an empty list
// the example is made from an empty text.
void ImgExipInfoWidget::slotFlashAddrCbbIndexChanged()
{
    const QString example = ExipSettings::startExample(flashBaseCombo->currentData().toString());
    for (QLineEdit *edit : startEdits) {
        edit->setPlaceholderText(example);
        edit->setToolTip(example);
    }
}

// Makes the four fields of a region follow its check box. Their text is kept when they are
// disabled, and input() passes it on together with the unticked state.
void ImgExipInfoWidget::slotRegionStateChanged(int index)
{
    // The slot is public and the index goes straight into arrays, so an index outside the regions
    // is ignored.
    if (index < 0 || index >= ExipSettings::kRegionCount)
        return;
    const bool enabled = regionChecks[index]->isChecked();
    for (QLineEdit *edit : {startEdits[index], lengthEdits[index], keyEdits[index], nonceEdits[index]})
        edit->setEnabled(enabled);
}

// Puts a value into a key or nonce field that may not have had its mask yet, for instance because
// it was never focused.
void ImgExipInfoWidget::setMasked(QLineEdit *edit, const QString &mask, const QString &text)
{
    if (edit->inputMask() != mask)
        edit->setInputMask(mask);
    // With the mask already in place, setText sorts the digits around the separators:
    // "a3f09c1ed7a65432" shows as "a3f09c1e,d7a65432". Set before the mask, the text would not be
    // replaced by this value in masked form.
    edit->setText(text);
    // The start of a key reads better than its end in a narrow field.
    edit->setCursorPosition(0);
}

// Replaces whatever was typed with kKeyDigits random digits, without asking. The mask is passed
// along because a click on the button need not have given the field focus.
void ImgExipInfoWidget::slotKekRandomClicked()
{
    setMasked(kekEdit, kKeyMask, ExipSettings::randomHexString(ExipSettings::kKeyDigits));
}

void ImgExipInfoWidget::slotRegionAesKeyRandomClicked(int index)
{
    if (index >= 0 && index < ExipSettings::kRegionCount)
        setMasked(keyEdits[index], kKeyMask, ExipSettings::randomHexString(ExipSettings::kKeyDigits));
}

// Works like the key variant, but with the shorter mask; kNonceMask and kNonceDigits have to
// describe the same number of digits, just as kKeyMask and kKeyDigits do.
void ImgExipInfoWidget::slotRegionNonceRandomClicked(int index)
{
    if (index >= 0 && index < ExipSettings::kRegionCount)
        setMasked(nonceEdits[index], kNonceMask, ExipSettings::randomHexString(ExipSettings::kNonceDigits));
}

// Called after the click has taken effect, so the box already shows its new state. Any answer but
// Ok, such as closing the dialog, restores the tick.
void ImgExipInfoWidget::confirmUntick(QCheckBox *box, const QString &explanation)
{
    // A box that is ticked now was just switched on, which needs no confirmation.
    if (box->isChecked())
        return;
    const QMessageBox::StandardButton answer =
        DialogSeam::warning(this, tr("Warning"), explanation + tr("Do you really want to unselect it?"),
                            QMessageBox::Ok | QMessageBox::Cancel);
    if (answer != QMessageBox::Ok)
        box->setChecked(true);
}

void ImgExipInfoWidget::slotKeKEnableCBClicked()
{
    confirmUntick(enableCheck, tr("The OTP bit must be programmed if you want to use Encrypt XIP, and it can be "
                                  "synchronized to OTP Write View automatically if this checkbox is selected!"));
}

void ImgExipInfoWidget::slotKekHidCBClicked()
{
    confirmUntick(hideCheck, tr("The KEK can be read normally if the KEK hard lock bit is not set! The KEK hard lock "
                                "bit can be synchronized to OTP Write View automatically if this checkbox is "
                                "selected!"));
}

// Adds and removes the input masks of the KEK, key and nonce fields and then hands the event to
// the base class, so nothing is swallowed here.
bool ImgExipInfoWidget::eventFilter(QObject *watched, QEvent *event)
{
    auto *edit = qobject_cast<QLineEdit *>(watched);
    bool masked = edit == kekEdit;
    bool nonce = false;
    // The search stops at the first match, which leaves nonce describing the matching field: for
    // nonceEdits[1] region 0 gives false and false, region 1 gives true and true. A watched object
    // that is no line edit gives a null edit and skips the loop.
    for (int i = 0; i < ExipSettings::kRegionCount && edit != nullptr && !masked; ++i) {
        masked = edit == keyEdits[i] || edit == nonceEdits[i];
        nonce = edit == nonceEdits[i];
    }
    if (masked) {
        // The mask waits for focus because a masked empty field would show separators instead of
        // its placeholder. A field left with some digits keeps its mask and its incomplete value.
        if (event->type() == QEvent::FocusIn && edit->inputMask().isEmpty()) {
            edit->setInputMask(nonce ? kNonceMask : kKeyMask);
        } else if (event->type() == QEvent::FocusOut && withoutCommas(edit).isEmpty()) {
            // Only the separators left: the field shows its placeholder again.
            edit->setInputMask(QString());
            edit->clear();
        }
    }
    return ImgBaseWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// Descriptor
// ---------------------------------------------------------------------------

ExipInput ImgExipInfoWidget::input() const
{
    // Unticked regions are included with checked set to false, so the position in values.regions
    // equals the region's number on the page.
    ExipInput values;
    values.kek = withoutCommas(kekEdit);
    values.baseText = flashBaseCombo->currentData().toString();
    for (int i = 0; i < ExipSettings::kRegionCount; ++i) {
        ExipRegionInput region;
        region.checked = regionChecks[i]->isChecked();
        region.start = startEdits[i]->text();
        region.length = lengthEdits[i]->text();
        region.key = withoutCommas(keyEdits[i]);
        region.nonce = withoutCommas(nonceEdits[i]);
        values.regions << region;
    }
    return values;
}

// Returns false just when the values are refused, after showing the reason and before info or
// AppInfo is changed. A page that is switched off counts as success and adds nothing.
bool ImgExipInfoWidget::getImageInfo(QJsonObject &info)
{
    if (isCheckable() && !isChecked())
        return true;
    const ExipInput values = input();
    const QString fault = ExipSettings::check(values);
    if (!fault.isEmpty()) {
        DialogSeam::warning(nullptr, tr("Error"), fault, QMessageBox::Ok);
        return false;
    }
    // The present "exip_image_info" object goes in as the starting point; if info has none,
    // toObject() yields an empty one.
    info.insert(QStringLiteral("exip_image_info"),
                ExipSettings::descriptor(info.value(QStringLiteral("exip_image_info")).toObject(), values));

    if (syncBox != nullptr) {
        // The flag is stored in both cases, so unticking the box withdraws an earlier choice.
        // Without a word in the list there is no target, whatever the tick says.
        const bool sync = syncBox->isChecked() && kekWordCombo->count() > 0;
        AppInfo::instance()->setKekSyncEnabled(sync);
        if (sync) {
            // Changes a copy of the stored parameters and writes it back, so members not named
            // here keep their values.
            ExipParameters exip = AppInfo::instance()->getExipInfo();
            // The item data is read as decimal text, so "24" becomes 24; text that is no decimal
            // number would give 0.
            exip.kekOtpWord = int(kekWordCombo->currentData().toString().toUInt());
            exip.encryptXipEnabled = enableCheck->isChecked();
            if (exip.encryptXipEnabled)
                exip.encryptXipEnableBit = exipEnableLocation;
            exip.kekHardLockEnabled = hideCheck->isChecked();
            AppInfo::instance()->setExipInfo(exip);
        }
    }
    return true;
}

// Fills the page from a descriptor. A missing key leaves its field as it was, and regions beyond
// the end of the array keep their fields and ticks. The page's own check box is not changed here.
void ImgExipInfoWidget::setImageInfo(const QJsonObject &info)
{
    if (!info.contains(QStringLiteral("exip_image_info")))
        return;
    const QJsonObject exip = info.value(QStringLiteral("exip_image_info")).toObject();
    if (exip.contains(QStringLiteral("kek")))
        setMasked(kekEdit, kKeyMask, exip.value(QStringLiteral("kek")).toString());
    if (exip.contains(QStringLiteral("mem_base_addr"))) {
        // The address is compared as text with the item data. If this SoC does not list it,
        // findData returns -1 and the present selection stays.
        const int index = flashBaseCombo->findData(exip.value(QStringLiteral("mem_base_addr")).toString());
        if (index >= 0)
            flashBaseCombo->setCurrentIndex(index);
    }
    if (!exip.contains(QStringLiteral("regions")))
        return;
    const QJsonArray regions = exip.value(QStringLiteral("regions")).toArray();
    // Each region is an array of start, length and, optionally, key and nonce. With kRegionCount
    // at 4 and six regions given, 0 to 3 are loaded and the warning below names 4 of 6.
    for (int i = 0; i < ExipSettings::kRegionCount && i < regions.size(); ++i) {
        // An entry that is no array reads as empty. It ends the loop like one with fewer than two
        // values, so the regions behind it are not loaded either.
        const QJsonArray region = regions.at(i).toArray();
        if (region.size() < 2)
            break;
        startEdits[i]->setText(Utils::hexFieldText(region.at(0)));
        lengthEdits[i]->setText(Utils::hexFieldText(region.at(1)));
        if (region.size() > 2)
            setMasked(keyEdits[i], kKeyMask, region.at(2).toString());
        if (region.size() > 3)
            setMasked(nonceEdits[i], kNonceMask, region.at(3).toString());
        // Fires stateChanged, and slotRegionStateChanged then enables the fields filled above;
        // setText works on them while they are still disabled.
        regionChecks[i]->setChecked(true);
    }
    if (regions.size() > ExipSettings::kRegionCount)
        qWarning().noquote() << QStringLiteral("Only the first %1 of the %2 EXIP regions were loaded")
                                    .arg(ExipSettings::kRegionCount)
                                    .arg(regions.size());
}

}  // namespace ImageEditor
