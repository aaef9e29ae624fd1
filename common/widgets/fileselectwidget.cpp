/*
 * Pairs a line edit that shows a path with a button that asks for a new one. A click goes out as a
 * signal, and the path comes back in through setText; the line edit is the only store, so text
 * reads from it.
 */
#include "fileselectwidget.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

FileSelectWidget::FileSelectWidget(QWidget *parent)
    : QWidget(parent)
{
    initUi();
    connectSignals();
}

void FileSelectWidget::initUi()
{
    setObjectName(QStringLiteral("FileSelectWidget"));
    setAccessibleName(QStringLiteral("File selection"));
    pathLineEdit = new QLineEdit(this);
    pathLineEdit->setObjectName(QStringLiteral("PathLineEdit"));
    pathLineEdit->setAccessibleName(QStringLiteral("Path"));
    // Typing is blocked, so the path changes only through setText and signalTextChanged
    // accompanies each change.
    pathLineEdit->setReadOnly(true);
    selectButton = new QToolButton(this);
    selectButton->setObjectName(QStringLiteral("SelectButton"));
    selectButton->setAccessibleName(QStringLiteral("Select"));

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pathLineEdit);
    layout->addSpacing(10);
    layout->addWidget(selectButton);
}

void FileSelectWidget::connectSignals()
{
    connect(selectButton, &QToolButton::clicked, this, &FileSelectWidget::signalSelectBtnClicked);
}

void FileSelectWidget::setText(const QString &text)
{
    pathLineEdit->setText(text);
    // The tool tip shows the whole path where the field is too narrow for it.
    pathLineEdit->setToolTip(text);
    emit signalTextChanged();
}

QString FileSelectWidget::text() const
{
    return pathLineEdit->text();
}
