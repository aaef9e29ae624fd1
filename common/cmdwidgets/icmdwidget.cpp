#include "icmdwidget.h"

#include "dialogseam.h"

#include <QVBoxLayout>

ICmdWidget::ICmdWidget(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    contentWidget = new QWidget(this);
    contentWidget->setObjectName(QStringLiteral("ContentWidget"));
    layout->addWidget(contentWidget);
}

bool ICmdWidget::refuse(const QString &message)
{
    DialogSeam::warning(this, tr("Error"), message, QMessageBox::Ok);
    return false;
}
