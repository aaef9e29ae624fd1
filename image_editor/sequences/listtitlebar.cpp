/*
 * One bar serves both modes: the constructor creates all its widgets once, and
 * setMultiRemoveVisible switches between them by visibility alone, so the layout order and the
 * tick of the select-all box survive a switch. The bar connects none of its buttons; its user does
 * that through the public pointers. Button texts are renewed here on a language change, whereas
 * the title comes from outside through setTitle.
 */
#include "listtitlebar.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QStyleOption>
#include <QToolButton>

namespace ImageEditor {

namespace {

QToolButton *toolButton(QWidget *parent, const QString &objectName)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setIcon(QIcon(QStringLiteral(":/img/trash")));
    button->setIconSize(QSize(20, 20));
    return button;
}

}  // namespace

ListTitleBar::ListTitleBar(const QString &objectName, const QString &deleteButtonName, QToolButton *ownButton,
                           int ownSpacing, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(objectName);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 5, 5, 5);
    layout->setSpacing(0);
    selectAllBox = new QCheckBox(this);
    selectAllBox->setObjectName(QStringLiteral("SelectAllCheckBox"));
    titleLabel = new QLabel(this);
    titleLabel->setObjectName(QStringLiteral("CmdContainerTitleLbl"));
    multiDeleteButton = toolButton(this, deleteButtonName);
    confirmButton = toolButton(this, QStringLiteral("MultiRemoveOkButton"));
    cancelButton = toolButton(this, QStringLiteral("MultiRemoveCancelButton"));
    layout->addWidget(selectAllBox);
    layout->addSpacing(10);
    layout->addWidget(titleLabel);
    layout->addStretch();
    // Reparenting makes the bar the owner of the caller's button, which is then deleted with it.
    // The mode switch does not touch this button. With null, its spacing is left out too.
    if (ownButton != nullptr) {
        ownButton->setParent(this);
        layout->addWidget(ownButton);
        layout->addSpacing(ownSpacing);
    }
    layout->addWidget(multiDeleteButton);
    layout->addWidget(confirmButton);
    layout->addSpacing(5);
    layout->addWidget(cancelButton);
    retranslateUi();
    // Sets the starting mode; without it the widgets of both modes would appear together.
    setMultiRemoveVisible(false);
}

// Label and box carry the same text because only one of them is shown at a time. A language change
// does not repeat this call, so the caller has to set a translated title again.
void ListTitleBar::setTitle(const QString &title)
{
    titleLabel->setText(title);
    selectAllBox->setText(title);
    selectAllBox->setAccessibleName(title);
    titleLabel->setAccessibleName(title);
}

void ListTitleBar::setMultiRemoveVisible(bool on)
{
    multiRemoveMode = on;
    multiDeleteButton->setVisible(!on);
    titleLabel->setVisible(!on);
    selectAllBox->setVisible(on);
    confirmButton->setVisible(on);
    cancelButton->setVisible(on);
}

void ListTitleBar::retranslateUi()
{
    multiDeleteButton->setText(tr("Multi-delete"));
    multiDeleteButton->setAccessibleName(tr("Multi-delete"));
    confirmButton->setText(tr("Confirm Deletion"));
    confirmButton->setAccessibleName(tr("Confirm Deletion"));
    cancelButton->setText(tr("Cancel Deletion"));
    cancelButton->setAccessibleName(tr("Cancel Deletion"));
}

void ListTitleBar::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}

void ListTitleBar::paintEvent(QPaintEvent *event)
{
    // A plain QWidget subclass does not paint a style sheet's background or border by itself;
    // drawing PE_Widget through the style does.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}

}  // namespace ImageEditor
