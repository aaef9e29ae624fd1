/*
 * Offers the series names of the SoC database in a combo box and writes the pick back to that same
 * database reader. The constructor builds the widgets first, since the connections, texts and
 * style set after them all use those widgets. The choice leaves only through OK, which stores the
 * name before it accepts, so a caller that sees Accepted finds the SoC already current. A language
 * change while the dialog is open sets the texts again and touches nothing else.
 */
#include "socselectdlg.h"

#include "dialogbuttons.h"
#include "dialogseam.h"
#include "editorcommoninfo.h"
#include "stylesheet.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace ImageEditor {

SocSelectDlg::SocSelectDlg(QWidget *parent)
    : QDialog(parent)
{
    initUi();
    connectSignals();
    retranslateUi();
    loadQss();
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
}

void SocSelectDlg::initUi()
{
    setObjectName(QStringLiteral("SocSelectDlg"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(40);

    auto *socRow = new QHBoxLayout;
    socRow->setContentsMargins(0, 0, 0, 0);
    socRow->setSpacing(20);
    descLabel = new QLabel(this);
    descLabel->setObjectName(QStringLiteral("DescLabel"));
    socComboBox = new QComboBox(this);
    socComboBox->setObjectName(QStringLiteral("SocComboBox"));
    socComboBox->setView(new QListView(socComboBox));
    socComboBox->addItems(CommonInfo::instance()->socNameList());
    // An empty name list leaves the combo without a selection (-1).
    socComboBox->setCurrentIndex(socComboBox->count() > 0 ? 0 : -1);
    descLabel->setBuddy(socComboBox);
    socRow->addWidget(descLabel);
    socRow->addWidget(socComboBox, 1);
    layout->addLayout(socRow);

    // Sets okButton and cancelButton through the pointers passed, so connectSignals and
    // retranslateUi must come after it.
    QHBoxLayout *buttons =
        DialogButtons::make(this, &okButton, &cancelButton, DialogButtons::Shape().okFirst().centred().spacing(20));
    layout->addLayout(buttons);
}

void SocSelectDlg::connectSignals()
{
    connect(okButton, &QToolButton::clicked, this, &SocSelectDlg::slotOkBtnClicked);
    connect(cancelButton, &QToolButton::clicked, this, &SocSelectDlg::slotCancelBtnClicked);
}

void SocSelectDlg::retranslateUi()
{
    setWindowTitle(tr("SoC Select Dialog"));
    descLabel->setText(tr("Select SoC:"));
    socComboBox->setAccessibleName(tr("SoC"));
    DialogButtons::setTexts(okButton, tr("OK"), cancelButton, tr("Cancel"));
}

void SocSelectDlg::loadQss()
{
    StyleSheet::apply(this, QStringLiteral(":/qss/socselectdlg.qss"));
    // Measured once the style sheet is on, because its font and padding decide how much room the
    // names have.
    fitComboToNames();
}

// The longest series name ("KVN7A00/KVN7B00") reads whole in the list's
// field. The list's own size hint leaves out the style sheet's padding, so
// the field's room is measured in the style and the list made wide enough.
void SocSelectDlg::fitComboToNames()
{
    // The combo has not been shown yet; polishing now gives it the style sheet's font, without
    // which the names would be measured in another one.
    socComboBox->ensurePolished();
    int longest = 0;
    for (int i = 0; i < socComboBox->count(); ++i)
        longest = std::max(longest, socComboBox->fontMetrics().horizontalAdvance(socComboBox->itemText(i)));
    QStyleOptionComboBox option;
    option.initFrom(socComboBox);
    const int room =
        socComboBox->style()
            ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, socComboBox)
            .width();
    // Width less room is what the frame, padding and arrow take. With a width of 100, a field of
    // 70 and a longest name of 120, the minimum becomes 150.
    socComboBox->setMinimumWidth(socComboBox->width() - room + longest);
}

void SocSelectDlg::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

void SocSelectDlg::slotOkBtnClicked()
{
    CommonInfo::instance()->setCurrentSocName(socComboBox->currentText());
    accept();
}

void SocSelectDlg::slotCancelBtnClicked()
{
    DialogSeam::warning(this, tr("Warning"), tr("KVN Image Helper will not be run because you didn't select SoC!"));
    reject();
}

}  // namespace ImageEditor
