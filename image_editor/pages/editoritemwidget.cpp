/*
 * Builds a row with a check box, an optional icon, a title, an optional description and a menu
 * button. The base class keeps the full texts in members while the labels show shortened copies,
 * worked out again at each paint from the current width. The list and tree variants add only the
 * signals, which pass along the item the row stands for so that a receiver can tell the rows
 * apart.
 */
#include "editoritemwidget.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>

namespace ImageEditor {

namespace {

// Room the check box, icon, spacing and menu button take beside the texts.
constexpr int kReservedWidth = 130;

}  // namespace

ItemWidget::ItemWidget(const QString &name, const QString &description, const QString &iconPath, QWidget *parent)
    : QWidget(parent)
    , name(name)
    , description(description)
    , iconPath(iconPath)
{
    initUi();
    setToolTip(description);
}

void ItemWidget::initUi()
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 5, 0, 5);
    layout->setSpacing(0);

    selectCheckBox = new QCheckBox(this);
    selectCheckBox->setObjectName(QStringLiteral("SelectCheckBox"));
    selectCheckBox->setCheckable(true);
    selectCheckBox->setAccessibleName(tr("Select"));
    layout->addWidget(selectCheckBox);

    // Without a path there is no icon label and the texts move left.
    if (!iconPath.isEmpty()) {
        iconLabel = new QLabel(this);
        iconLabel->setObjectName(QStringLiteral("IconLabel"));
        iconLabel->setFixedSize(50, 50);
        iconLabel->setScaledContents(true);
        iconLabel->setPixmap(QPixmap(iconPath));
        layout->addWidget(iconLabel);
    }
    layout->addSpacing(10);

    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(0);
    titleLabel = new QLabel(name, this);
    titleLabel->setObjectName(QStringLiteral("TitleLabel"));
    texts->addWidget(titleLabel);
    // descLabel is made only here. A row built without a description keeps it null, which is why
    // the other methods test it.
    if (!description.isEmpty()) {
        descLabel = new QLabel(description, this);
        descLabel->setObjectName(QStringLiteral("DescLabel"));
        descLabel->setMinimumWidth(100);
        texts->addWidget(descLabel);
    }
    layout->addLayout(texts);
    layout->addSpacing(20);
    layout->addStretch();

    menuButton = new QToolButton(this);
    menuButton->setObjectName(QStringLiteral("menuButton"));
    menuButton->setToolTip(tr("Settings"));
    menuButton->setAccessibleName(tr("Settings"));
    layout->addWidget(menuButton);
    layout->addSpacing(10);
}

// The label gets the full text for now; the next paint shortens it to the row's width.
void ItemWidget::setName(const QString &text)
{
    name = text;
    titleLabel->setText(text);
}

// On a row built without a description only the tooltip changes, as no label is added later.
void ItemWidget::setDescription(const QString &text)
{
    description = text;
    if (descLabel != nullptr)
        descLabel->setText(text);
    setToolTip(text);
}

bool ItemWidget::isSelected() const
{
    return selectCheckBox->isChecked();
}

// Changing the state from code also fires the check box's stateChanged, and with it
// signalCheckStateChanged of the derived rows; setting the same state again fires nothing.
void ItemWidget::setSelected(bool selected)
{
    selectCheckBox->setChecked(selected);
}

void ItemWidget::setSelectVisible(bool visible)
{
    selectCheckBox->setVisible(visible);
}

// Marks the texts as struck out or puts them back to normal; the row itself stays visible and
// usable.
void ItemWidget::setDeleteLineVisible(bool on)
{
    for (QLabel *label : {descLabel, titleLabel}) {
        if (label == nullptr)
            continue;
        // The style sheet first: applying it sets the label's font again.
        label->setStyleSheet(on ? QStringLiteral("color:#EA5C11;text-decoration:line-through;")
                                : QStringLiteral("color:#E3E7Ed;"));
        // font() gives a copy, so the change takes effect only through setFont.
        QFont font = label->font();
        font.setStrikeOut(on);
        label->setFont(font);
    }
}

void ItemWidget::paintEvent(QPaintEvent *event)
{
    // The labels show as much of the full texts as the row's width allows.
    const int room = width() - kReservedWidth;
    // Shortened from the stored text and not from the label's own, so that a wider row brings back
    // what was cut. A row 400 wide leaves 270 for the texts. QLabel ignores a text equal to its
    // present one, so setting it while painting does not cause endless repaints.
    if (descLabel != nullptr)
        descLabel->setText(QFontMetrics(descLabel->font()).elidedText(description, Qt::ElideRight, room));
    titleLabel->setText(QFontMetrics(titleLabel->font()).elidedText(name, Qt::ElideRight, room));
    QWidget::paintEvent(event);
}

ListItemWidget::ListItemWidget(const QString &name, const QString &description, const QString &iconPath,
                               QListWidgetItem *item, QWidget *parent)
    : ItemWidget(name, description, iconPath, parent)
    , listItem(item)
{
    // The base constructor has already made the button and check box, so they can be connected
    // here. The item pointer is only passed on, not owned.
    connect(menuButton, &QToolButton::clicked, this, [this] { emit signalMenuBtnClicked(listItem); });
    // The state is a Qt::CheckState as a number: 2 when checked and 0 when not, so a receiver must
    // not compare it with 1.
    connect(selectCheckBox, &QCheckBox::stateChanged, this,
            [this](int state) { emit signalCheckStateChanged(listItem, state); });
}

TreeItemWidget::TreeItemWidget(const QString &name, const QString &description, const QString &iconPath,
                               QTreeWidgetItem *item, QWidget *parent)
    : ItemWidget(name, description, iconPath, parent)
    , treeItem(item)
{
    // Wired like the list row, but the signals carry the tree item.
    connect(menuButton, &QToolButton::clicked, this, [this] { emit signalMenuBtnClicked(treeItem); });
    connect(selectCheckBox, &QCheckBox::stateChanged, this,
            [this](int state) { emit signalCheckStateChanged(treeItem, state); });
}

}  // namespace ImageEditor
