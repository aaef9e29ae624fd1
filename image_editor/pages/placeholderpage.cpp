/*
 * Builds a titled page with a single note in it; the constructor sets everything up, and a
 * language change only rewrites the note, so the title stays as it was passed in.
 */
#include "placeholderpage.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace ImageEditor {

PlaceholderPage::PlaceholderPage(EImageItem item, const QString &title, bool optional, QWidget *parent)
    : ImgBaseWidget(item, parent)
{
    // The item number makes the object name differ between pages of different items.
    setObjectName(QStringLiteral("PlaceholderPage%1").arg(static_cast<int>(item)));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    noteLabel = new QLabel(this);
    noteLabel->setObjectName(QStringLiteral("DescLabel"));
    layout->addWidget(noteLabel);
    // Only optional pages get a tick box.
    if (optional) {
        setCheckable(true);
        setChecked(false);
    }
    setTitle(title);
    setAccessibleName(title);
    retranslateUi();
}

void PlaceholderPage::retranslateUi()
{
    noteLabel->setText(tr("The settings of this part are not available yet."));
}

void PlaceholderPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    ImgBaseWidget::changeEvent(event);
}

}  // namespace ImageEditor
