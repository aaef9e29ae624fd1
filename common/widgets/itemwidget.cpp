/*
 * Builds selectable row cards and fits their texts to the space available. The two free functions
 * hold the layout and eliding that row cards share; ItemWidget adds a check box in front and its
 * buttons behind. The full name and description live in the widget, and each paint derives the
 * shown label texts from them, so the setters must update the stored copy as well as the label.
 */
#include "itemwidget.h"

#include <QCheckBox>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

void elideRowLabels(QLabel *titleLabel, const QString &name, QLabel *descLabel, const QString &description)
{
    // Each label shows as much of its full text as its own width holds: the
    // row's buttons and icon take what they need first.
    for (const auto &[label, text] : {std::make_pair(descLabel, description), std::make_pair(titleLabel, name)}) {
        // Either label may be null; it is skipped and the other is still handled.
        if (label == nullptr)
            continue;
        const QString shown =
            QFontMetrics(label->font()).elidedText(text, Qt::ElideRight, label->contentsRect().width());
        // This runs on every paint, so the label is touched only when the elided text differs from
        // what it already shows.
        if (label->text() != shown)
            label->setText(shown);
    }
}

// Hands the two new labels back through the reference parameters, since the caller needs them
// later for eliding and text changes. The row becomes parent of the widgets created here, so Qt
// deletes them with it. The returned layout ends with a gap, and whatever the caller adds lands to
// the right of the texts.
QHBoxLayout *buildRowCard(QWidget *row, QWidget *lead, const QString &iconPath, int iconSize, const QString &name,
                          const QString &description, QLabel *&titleLabel, QLabel *&descLabel)
{
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 5, 0, 5);
    layout->setSpacing(0);
    layout->addWidget(lead);
    if (!iconPath.isEmpty()) {
        auto *iconLabel = new QLabel(row);
        iconLabel->setObjectName(QStringLiteral("IconLabel"));
        iconLabel->setAccessibleName(QStringLiteral("Icon"));
        // The fixed square with scaled contents makes an image of whatever size fill the same
        // area, so titles line up from row to row.
        iconLabel->setFixedSize(iconSize, iconSize);
        iconLabel->setScaledContents(true);
        iconLabel->setPixmap(QPixmap(iconPath));
        layout->addWidget(iconLabel);
    }
    layout->addSpacing(10);

    titleLabel = new QLabel(name, row);
    titleLabel->setObjectName(QStringLiteral("TitleLabel"));
    titleLabel->setAccessibleName(QStringLiteral("Title"));
    descLabel = new QLabel(description, row);
    descLabel->setObjectName(QStringLiteral("DescLabel"));
    descLabel->setAccessibleName(QStringLiteral("Description"));
    descLabel->setMinimumWidth(100);
    // The texts take the room the other parts of the row leave, whatever
    // their length: they are elided to it, never cut.
    for (QLabel *label : {titleLabel, descLabel})
        label->setSizePolicy(QSizePolicy::Ignored, label->sizePolicy().verticalPolicy());
    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(0);
    texts->addWidget(titleLabel);
    texts->addWidget(descLabel);
    // The stretch factor gives the text column the spare width of the row.
    layout->addLayout(texts, 1);
    layout->addSpacing(20);
    return layout;
}

ItemWidget::ItemWidget(const QString &name, const QString &description, const QString &iconPath,
                       bool withRefresh, QWidget *parent)
    : QWidget(parent)
    , itemName(name)
    , itemDescription(description)
    , iconPath(iconPath)
    , withRefresh(withRefresh)
{
    // The buttons must exist before retranslateUi, which uses menuButton without a null test.
    initUi();
    retranslateUi();
}

void ItemWidget::initUi()
{
    setObjectName(QStringLiteral("ItemWidget"));
    // The holder's sheet draws the card's border (the line between rows).
    setAttribute(Qt::WA_StyledBackground);
    setAccessibleName(itemName);
    // Keeps the whole description readable when the label is elided.
    setToolTip(itemDescription);

    selectCheckBox = new QCheckBox(this);
    selectCheckBox->setObjectName(QStringLiteral("SelectCheckBox"));
    selectCheckBox->setAccessibleName(QStringLiteral("Select"));
    selectCheckBox->setCheckable(true);

    QHBoxLayout *layout = buildRowCard(this, selectCheckBox, iconPath, 50, itemName, itemDescription, titleLabel,
                                       descLabel);

    // refreshButton stays null when no refresh is wanted, so code using it has to test it first.
    if (withRefresh) {
        refreshButton = new QToolButton(this);
        refreshButton->setObjectName(QStringLiteral("refreshButton"));
        layout->addWidget(refreshButton);
        layout->addSpacing(5);
    }
    menuButton = new QToolButton(this);
    menuButton->setObjectName(QStringLiteral("menuButton"));
    layout->addWidget(menuButton);
    layout->addSpacing(10);
}

void ItemWidget::retranslateUi()
{
    menuButton->setToolTip(tr("Settings"));
    menuButton->setAccessibleName(tr("Settings"));
    if (refreshButton)
        refreshButton->setAccessibleName(QStringLiteral("Refresh"));
}

// Updates the stored name, from which later paints elide, as well as the label; changing only the
// label would be undone at the next paint.
void ItemWidget::setName(const QString &name)
{
    itemName = name;
    setAccessibleName(name);
    titleLabel->setText(name);
}

void ItemWidget::setDescription(const QString &description)
{
    itemDescription = description;
    descLabel->setText(description);
    setToolTip(description);
}

bool ItemWidget::isSelected() const
{
    return selectCheckBox->isChecked();
}

void ItemWidget::setSelected(bool selected)
{
    selectCheckBox->setChecked(selected);
}

void ItemWidget::paintEvent(QPaintEvent *event)
{
    // Done at paint time, when the layout has given the labels their current width.
    elideRowLabels(titleLabel, itemName, descLabel, itemDescription);
    QWidget::paintEvent(event);
}

void ItemWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}
