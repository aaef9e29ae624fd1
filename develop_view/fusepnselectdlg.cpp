/*
 * Lets the user pick one part number column of a fuse grid and, where that column has random
 * words, tick the groups to be randomised. Loading scans the column titles and puts each part
 * number's column index on its list entry. A click on an entry turns that index into
 * partNumberIndex, enables OK and rebuilds the group list. The ticks in that list are the only
 * record of the chosen groups, and getRandomWordList collects their addresses from there.
 */
#include "fusepnselectdlg.h"

#include "dialogbuttons.h"
#include "stylesheet.h"

#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace DevelopViews {

namespace {
// kColumnRole is set on part number entries and holds a grid column; kAddrsRole is set on random
// group entries and holds the group's address list.
constexpr int kColumnRole = Qt::UserRole;
constexpr int kAddrsRole = Qt::UserRole + 1;
}  // namespace

FusePNSelectdlg::FusePNSelectdlg(const FuseListWorkbook::Grid &gridData, QWidget *parent)
    : QDialog(parent), grid(gridData)
{
    // initUi creates the widgets that all the following steps use, so it must stay first.
    initUi();
    connectSignals();
    retranslateUi();
    loadQss();
    loadPartNumbers();
}

void FusePNSelectdlg::initUi()
{
    setObjectName(QStringLiteral("fusePNSelectDlg"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    partNumberLabel = new QLabel(this);
    partNumberLabel->setObjectName(QStringLiteral("partNumberLabel"));
    partNumberList = new QListWidget(this);
    partNumberList->setObjectName(QStringLiteral("partNumberList"));
    partNumberList->setSelectionMode(QAbstractItemView::SingleSelection);
    // Every entry is one line: the list measures the first only, not each of
    // hundreds of titles that may be tens of thousands of characters long.
    partNumberList->setUniformItemSizes(true);

    randomSection = new QWidget(this);
    randomSection->setObjectName(QStringLiteral("randomSection"));
    randomDescLabel = new QLabel(randomSection);
    randomDescLabel->setObjectName(QStringLiteral("randomDescLabel"));
    randomDescLabel->setWordWrap(true);
    randomNoticeLabel = new QLabel(randomSection);
    randomNoticeLabel->setObjectName(QStringLiteral("randomNoticeLabel"));
    randomNoticeLabel->setWordWrap(true);
    randomList = new QListWidget(randomSection);
    randomList->setObjectName(QStringLiteral("randomList"));
    auto *randomLayout = new QVBoxLayout(randomSection);
    randomLayout->setContentsMargins(0, 0, 0, 0);
    randomLayout->addWidget(randomDescLabel);
    randomLayout->addWidget(randomNoticeLabel);
    randomLayout->addWidget(randomList);
    // Stays hidden until a part number with random groups is clicked.
    randomSection->hide();

    QHBoxLayout *buttons = DialogButtons::make(this, &okBtn, &cancelBtn);
    okBtn->setObjectName(QStringLiteral("okBtn"));
    cancelBtn->setObjectName(QStringLiteral("cancelBtn"));
    // OK is enabled only together with a valid partNumberIndex; slotPNListItemClicked keeps the
    // two in step.
    okBtn->setEnabled(false);
    okBtn->setDefault(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(partNumberLabel);
    layout->addWidget(partNumberList);
    layout->addWidget(randomSection);
    layout->addLayout(buttons);
    setMinimumWidth(420);
}

void FusePNSelectdlg::connectSignals()
{
    connect(partNumberList, &QListWidget::itemClicked, this, &FusePNSelectdlg::slotPNListItemClicked);
    connect(randomList, &QListWidget::itemClicked, this, &FusePNSelectdlg::slotRandomListItemClicked);
    connect(okBtn, &QPushButton::clicked, this, &FusePNSelectdlg::slotOkBtnClicked);
    connect(cancelBtn, &QPushButton::clicked, this, &FusePNSelectdlg::slotCancelBtnClicked);
}

// Holds the fixed texts apart from the widget creation, so changeEvent can run it again when the
// language changes.
void FusePNSelectdlg::retranslateUi()
{
    setWindowTitle(tr("Part Number Select Dialog"));
    partNumberLabel->setText(tr("Part Number Select"));
    randomNoticeLabel->setText(tr("Notice: UID will be locked in WORD 0 if you select."));
    DialogButtons::setTexts(okBtn, tr("OK"), cancelBtn, tr("Cancel"));
    partNumberList->setAccessibleName(tr("Part numbers"));
    randomList->setAccessibleName(tr("Random word groups"));
    randomDescLabel->setAccessibleName(tr("Random words"));
    randomNoticeLabel->setAccessibleName(tr("UID notice"));
    partNumberLabel->setAccessibleName(partNumberLabel->text());
}

void FusePNSelectdlg::loadQss()
{
    StyleSheet::apply(this, QStringLiteral(":/qss/partnumberdlg.qss"));
}

void FusePNSelectdlg::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

// The grid is a list of columns, and the first cell of each is its title. A column without cells
// yields an empty title through value(0) instead of failing. If the address or type title occurs
// twice, the last such column is used.
void FusePNSelectdlg::loadPartNumbers()
{
    for (int c = 0; c < grid.size(); ++c) {
        const QString title = grid.at(c).value(0);
        if (title == EXCEL_TITLE_ADDR) {
            addrColumn = c;
        } else if (title == EXCEL_TITLE_TYPE) {
            typeColumn = c;
        } else if (FuseListWorkbook::isPartNumberTitle(title)) {
            auto *item = new QListWidgetItem(title, partNumberList);
            // The list row cannot stand in for the column, since other columns are skipped: with
            // address and type in columns 0 and 1 and part numbers in 2 and 3, list rows 0 and 1
            // carry 2 and 3.
            item->setData(kColumnRole, c);
        }
    }
}

// Clearing the list also drops its ticks, so getRandomWordList returns nothing while the section
// is hidden. adjustSize then gives the dialog a size fitting what is left.
void FusePNSelectdlg::hideRandomSection()
{
    randomList->clear();
    randomSection->hide();
    adjustSize();
}

void FusePNSelectdlg::slotPNListItemClicked(QListWidgetItem *item)
{
    // A click can also deselect the entry, for example with Ctrl held. That withdraws the choice:
    // the index returns to -1 and OK is disabled.
    if (item == nullptr || !item->isSelected()) {
        partNumberIndex = -1;
        okBtn->setEnabled(false);
        hideRandomSection();
        return;
    }
    okBtn->setEnabled(true);
    bool ok = false;
    partNumberIndex = item->data(kColumnRole).toInt(&ok);
    // An entry without a usable column number, or one outside the grid, is treated like no
    // selection, so an index other than -1 left by this slot lies within the grid.
    if (!ok || partNumberIndex < 0 || partNumberIndex >= grid.size()) {
        partNumberIndex = -1;
        okBtn->setEnabled(false);
        hideRandomSection();
        return;
    }
    const QMap<QString, QStringList> groups = FuseListWorkbook::randomGroups(grid, partNumberIndex);
    // Ticks belong to one part number; the old groups go before the new ones are listed.
    randomList->clear();
    if (groups.isEmpty()) {
        hideRandomSection();
        return;
    }
    for (auto it = groups.cbegin(); it != groups.cend(); ++it) {
        // A group with key A and addresses 0x10 and 0x11 reads "A (word:0x10,0x11)". Both texts go
        // in through one arg call, so a percent sign in the key is not taken for a placeholder.
        auto *entry = new QListWidgetItem(QStringLiteral("%1 (word:%2)").arg(it.key(), it.value().join(QLatin1Char(','))),
                                          randomList);
        // Entries can be ticked but not selected, which leaves the check state as the single mark
        // of a choice and lets several groups be chosen together.
        entry->setFlags((entry->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsSelectable);
        entry->setCheckState(Qt::Unchecked);
        entry->setData(kAddrsRole, it.value());
    }
    randomDescLabel->setText(QStringLiteral("<font color='#ACBE0C'>") + item->text() + QStringLiteral("</font>")
                             + tr(" has random words! If you check this option, the random value will be "
                                  "automatically generated for burning during each programming session."));
    randomSection->show();
}

void FusePNSelectdlg::slotRandomListItemClicked(QListWidgetItem *)
{
}

void FusePNSelectdlg::slotOkBtnClicked()
{
    accept();
}

void FusePNSelectdlg::slotCancelBtnClicked()
{
    reject();
}

// Joins the addresses of all ticked groups into one flat list in display order: ticked groups of
// two and one addresses give three entries. Group boundaries are lost and repeated addresses are
// kept. With nothing ticked the list is empty.
QStringList FusePNSelectdlg::getRandomWordList() const
{
    QStringList addrs;
    for (int i = 0; i < randomList->count(); ++i) {
        const QListWidgetItem *entry = randomList->item(i);
        if (entry->checkState() == Qt::Checked)
            addrs << entry->data(kAddrsRole).toStringList();
    }
    return addrs;
}

}  // namespace DevelopViews
