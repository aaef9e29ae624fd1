/*
 * Shows a chosen path and reports clicks on its button, without opening a dialog itself. A click
 * sends the current path out, and the owner answers by calling setText, which shows the new path
 * and announces it. The line edit holds the only copy of the path, so text() reads it from there.
 */
#include "editorfileselectwidget.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

namespace ImageEditor {

FileSelectWidget::FileSelectWidget(QWidget *parent)
    : QWidget(parent)
{
    initUi();
    retranslateUi();
    connect(selectButton, &QToolButton::clicked, this, [this] { emit signalSelectBtnClicked(pathLineEdit->text()); });
}

void FileSelectWidget::initUi()
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    pathLineEdit = new QLineEdit(this);
    pathLineEdit->setObjectName(QStringLiteral("PathLineEdit"));
    pathLineEdit->setReadOnly(true);
    selectButton = new QToolButton(this);
    selectButton->setObjectName(QStringLiteral("SelectButton"));
    layout->addWidget(pathLineEdit);
    layout->addSpacing(10);
    layout->addWidget(selectButton);
}

void FileSelectWidget::retranslateUi()
{
    pathLineEdit->setAccessibleName(tr("Path"));
    selectButton->setAccessibleName(tr("Select file"));
}

void FileSelectWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}

QString FileSelectWidget::text() const
{
    return pathLineEdit->text();
}

void FileSelectWidget::setText(const QString &text)
{
    pathLineEdit->setText(text);
    pathLineEdit->setToolTip(text);
    // Emitted here and not forwarded from the line edit, whose own textChanged stays silent when
    // the text is the same.
    emit signalTextChanged(text);
}

}  // namespace ImageEditor
