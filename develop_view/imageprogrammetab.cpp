#include "imageprogrammetab.h"

namespace DevelopViews {

ImageProgrammeTab::ImageProgrammeTab(QWidget *parent)
    : PlaceholderTab(QStringLiteral("ImageProgrammeTab"), parent)
{
    retranslateUi();
}

QString ImageProgrammeTab::titleText() const
{
    return tr("Image Program");
}

void ImageProgrammeTab::reloadConfiguration()
{
    note(QStringLiteral("reloadConfiguration"));
}

void ImageProgrammeTab::slotMenuImageEditClicked()
{
    note(QStringLiteral("slotMenuImageEditClicked"));
}

}  // namespace DevelopViews
