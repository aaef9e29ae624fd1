/*
 * Takes the output path, offers the button that asks for generation and shows the log. The page
 * builds nothing itself: the click is passed on as signalGenerateBtnClicked, getImageInfo stores
 * the path under output_path, and text comes back through two slots. Both append to the same log
 * view and repeat the text to Qt's logging, slotAddLogs under the default category and
 * slotAddBuilderOutput under a separate one.
 */
#include "imgoutputwidget.h"

#include "custommessagehandler.h"
#include "dialogseam.h"
#include "editorfileselectwidget.h"
#include "plaintextbrowser.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QJsonValue>
#include <QLabel>
#include <QLoggingCategory>
#include <QToolButton>
#include <QVBoxLayout>

namespace ImageEditor {

namespace {

// A category of its own lets a message handler or a filter rule tell the builder's output from the
// application's other messages.
Q_LOGGING_CATEGORY(builderOutput, MessageLog::kChildOutputCategory)

}  // namespace

ImgOutputWidget::ImgOutputWidget(QWidget *parent)
    : ImgBaseWidget(ItemOutput, parent)
{
    setObjectName(QStringLiteral("ImgOutputWidget"));
    initUi();
    connectSignals();
    retranslateUi();
}

void ImgOutputWidget::initUi()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(10);

    auto *pathRow = new QHBoxLayout;
    pathRow->setContentsMargins(0, 0, 0, 0);
    pathRow->setSpacing(0);
    descLabel = new QLabel(this);
    descLabel->setObjectName(QStringLiteral("DescLabel"));
    fileSelectWidget = new FileSelectWidget(this);
    fileSelectWidget->setObjectName(QStringLiteral("OutputPathSelect"));
    pathRow->addWidget(descLabel);
    pathRow->addWidget(fileSelectWidget);
    pathRow->addSpacing(10);
    layout->addLayout(pathRow);

    generateButton = new QToolButton(this);
    generateButton->setObjectName(QStringLiteral("GenerateBtn"));
    layout->addWidget(generateButton, 0, Qt::AlignHCenter);
    layout->addSpacing(10);
    logBrowser = new PlainTextBrowser(this);
    logBrowser->setObjectName(QStringLiteral("OutputLogBrowser"));
    layout->addWidget(logBrowser);
}

void ImgOutputWidget::connectSignals()
{
    connect(fileSelectWidget, &FileSelectWidget::signalSelectBtnClicked, this,
            &ImgOutputWidget::slotFileSelectBtnClicked);
    // The click is forwarded without looking at the path; an empty path is refused only when
    // getImageInfo is called.
    connect(generateButton, &QToolButton::clicked, this, &ImgOutputWidget::signalGenerateBtnClicked);
}

void ImgOutputWidget::retranslateUi()
{
    descLabel->setText(tr("Select output bin path: "));
    generateButton->setText(tr("Generate"));
    generateButton->setAccessibleName(tr("Generate"));
    logBrowser->setAccessibleName(tr("Output"));
    setTitle(tr("Generate Configuration"));
    setAccessibleName(tr("Generate Configuration"));
    setGroupBoxToolTip(tr("The finial image will be written to the selected output path.") + QLatin1Char('\n') +
                       tr("And the information of the final image will be displayed in the output panel."));
}

void ImgOutputWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    ImgBaseWidget::changeEvent(event);
}

QString ImgOutputWidget::getOutputpath() const
{
    return fileSelectWidget->text();
}

bool ImgOutputWidget::getImageInfo(QJsonObject &info)
{
    const QString path = getOutputpath();
    // Both checks come before the insert, so a refused path leaves info unchanged. Whether the
    // folder exists or can be written to is not tested here.
    if (path.isEmpty()) {
        DialogSeam::warning(nullptr, tr("Error"), tr("Ouput file path is empty!"));
        return false;
    }
    // Each character is refused on its own, so a lone carriage return is caught as well as a
    // Windows line ending.
    if (path.contains(QLatin1Char('\n')) || path.contains(QLatin1Char('\r'))) {
        DialogSeam::warning(nullptr, tr("Error"), tr("Output file path must not contain a line break!"));
        return false;
    }
    info.insert(QStringLiteral("output_path"), path);
    return true;
}

void ImgOutputWidget::setImageInfo(const QJsonObject &info)
{
    const QJsonValue value = info.value(QStringLiteral("output_path"));
    // An explicit JSON null keeps the path already shown.
    if (value.isNull())
        return;
    fileSelectWidget->setText(value.toString());
}

void ImgOutputWidget::slotAddLogs(const QString &log)
{
    logBrowser->appendPlainText(log);
    // Without noquote, QDebug would put the text in quotation marks and escape its line breaks.
    qInfo().noquote() << log;
}

void ImgOutputWidget::slotAddBuilderOutput(const QString &output)
{
    logBrowser->appendPlainText(output);
    qCInfo(builderOutput).noquote() << output;
}

void ImgOutputWidget::slotFileSelectBtnClicked()
{
    // The dialog proposes untitled.bin each time, whatever path is set. Cancelling gives an empty
    // result, which must not overwrite that path.
    const QString path = DialogSeam::getSaveFileName(this, tr("Save File"), QStringLiteral("untitled.bin"),
                                                     tr("Bin File (*.bin);;All Files (*.*)"));
    if (!path.isEmpty())
        fileSelectWidget->setText(path);
}

}  // namespace ImageEditor
