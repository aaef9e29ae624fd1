/*
 * Takes the path of an image file and carries it to and from a command. The file selector reports
 * a click on its button, and the panel answers by opening the file dialog and writing the chosen
 * path back into the selector. setParameters and getParameters use that same text, so the selector
 * is the single place the path is kept.
 */
#include "cmdloadimagewidget.h"

#include "cmdpanelui.h"
#include "dialogseam.h"
#include "fileselectwidget.h"

#include <QLabel>
#include <QGridLayout>

CmdLoadImageWidget::CmdLoadImageWidget(QWidget *parent) : ICmdWidget(parent)
{
    initUi();
    initStatus();
}

void CmdLoadImageWidget::initUi()
{
    setObjectName(QStringLiteral("CmdLoadImageWidget"));
    QGridLayout *layout = CmdPanelUi::grid(contentWidget);
    const QString pathText = tr("Image Path: ");
    fileSelectWidget = new FileSelectWidget(contentWidget);
    fileSelectWidget->setObjectName(QStringLiteral("ImagePathSelectWidget"));
    fileSelectWidget->setAccessibleName(CmdPanelUi::accessibleNameOf(pathText));
    layout->addWidget(CmdPanelUi::label(contentWidget, pathText), 0, 0);
    layout->addWidget(fileSelectWidget, 0, 1);
    layout->setColumnStretch(1, 1);
    // The selector's button signal is handled here, so the dialog's title and its "*.bin" filter
    // are set by this panel.
    connect(fileSelectWidget, &FileSelectWidget::signalSelectBtnClicked, this,
            &CmdLoadImageWidget::slotFileSelectBtnClicked);
}

void CmdLoadImageWidget::slotFileSelectBtnClicked()
{
    const QString path =
        DialogSeam::getOpenFileName(this, tr("Select"), fileSelectWidget->text(), tr("Bin (*.bin)"));
    // A cancelled dialog gives an empty path; the test keeps the earlier choice.
    if (!path.isEmpty())
        fileSelectWidget->setText(path);
}

bool CmdLoadImageWidget::setParameters(DownloadCommand &cmd)
{
    // An empty path is stored too: the runner reports the missing file.
    cmd.params.insert(DownloadParamKey::imagePath, fileSelectWidget->text());
    return true;
}

void CmdLoadImageWidget::getParameters(const DownloadCommand &cmd)
{
    if (cmd.params.contains(DownloadParamKey::imagePath))
        fileSelectWidget->setText(cmd.params.value(DownloadParamKey::imagePath));
}
