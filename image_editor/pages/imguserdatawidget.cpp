/*
 * Edits the user_data entry of the image descriptor, which pairs a binary file with its offset.
 * setImageInfo fills the two fields from a descriptor, the file dialog or setUserDataPath can
 * replace the path, and getImageInfo checks both fields before it writes them back. The fields
 * themselves are the only storage, so the getters return whatever is typed at that moment, checked
 * or not.
 */
#include "imguserdatawidget.h"

#include "cmdparamtext.h"
#include "dialogseam.h"
#include "editorconstants.h"
#include "editorfileselectwidget.h"
#include "editorutils.h"
#include "fieldstyle.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegExpValidator>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace ImageEditor {

ImgUserDataWidget::ImgUserDataWidget(QWidget *parent)
    : ImgBaseWidget(ItemUserData, parent)
{
    setObjectName(QStringLiteral("ImgUserDataWidget"));
    // Creates fileSelector and the labels, which the connection and retranslateUi then use.
    initUi();
    connect(fileSelector, &FileSelectWidget::signalSelectBtnClicked, this, &ImgUserDataWidget::slotFileSelectClicked);
    retranslateUi();
}

void ImgUserDataWidget::initUi()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(0);
    auto *grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(20);
    offsetLabel = new QLabel(this);
    offsetLabel->setObjectName(QStringLiteral("DescLabel"));
    // The long question wraps, so the fields keep room for their hint and
    // a path at the window's first size.
    offsetLabel->setWordWrap(true);
    offsetEdit = new QLineEdit(this);
    offsetEdit->setObjectName(QStringLiteral("UserDataOffsetEdit"));
    // Accepts a lower-case "0x" and any number of hexadecimal digits; the limit of eight is
    // applied in getImageInfo.
    offsetEdit->setValidator(
        new QRegExpValidator(QRegExp(QStringLiteral("^0x[0-9a-fA-F]+"), Qt::CaseSensitive), offsetEdit));
    setPlaceholderColour(offsetEdit, page_placeholder_color);
    pathLabel = new QLabel(this);
    pathLabel->setObjectName(QStringLiteral("DescLabel"));
    fileSelector = new FileSelectWidget(this);
    fileSelector->setObjectName(QStringLiteral("UserDataFileSelect"));
    grid->addWidget(offsetLabel, 0, 0);
    grid->addWidget(offsetEdit, 0, 1);
    grid->addWidget(pathLabel, 1, 0);
    grid->addWidget(fileSelector, 1, 1);
    // Equal stretch factors share spare width evenly between the questions and the fields.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    layout->addStretch();
}

void ImgUserDataWidget::retranslateUi()
{
    setTitle(tr("Custom Data Configuration"));
    setAccessibleName(tr("Custom Data Configuration"));
    setGroupBoxToolTip(tr("You can program any user data in this way.") + QLatin1Char('\n') +
                       tr("You need select your data first and then input the offset of the image data."));
    offsetLabel->setText(tr("The offset value which user data address substract image address: "));
    offsetEdit->setPlaceholderText(tr("Hexadecimal Format, example: 0x400"));
    offsetEdit->setAccessibleName(tr("User data offset"));
    pathLabel->setText(tr("User Data Path: "));
    fileSelector->setAccessibleName(tr("User Data Path"));
}

void ImgUserDataWidget::changeEvent(QEvent *event)
{
    // Runs the text setup again when the application's translator changes; the typed offset and
    // path are not touched.
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    ImgBaseWidget::changeEvent(event);
}

void ImgUserDataWidget::setUserDataPath(const QString &path)
{
    // Takes the path unchecked; an empty one is refused later by getImageInfo.
    fileSelector->setText(path);
}

QString ImgUserDataWidget::userDataPath() const
{
    return fileSelector->text();
}

QString ImgUserDataWidget::offsetText() const
{
    return offsetEdit->text();
}

void ImgUserDataWidget::slotFileSelectClicked()
{
    const QString path =
        DialogSeam::getOpenFileName(this, tr("Select Bin File"), fileSelector->text(), QStringLiteral("File(*.bin)"));
    // Cancelling the dialog returns an empty path, and the earlier choice stays.
    if (!path.isEmpty())
        fileSelector->setText(path);
}

void ImgUserDataWidget::setImageInfo(const QJsonObject &info)
{
    // Without user_data both fields keep their contents, and within it a missing key leaves its
    // own field alone.
    if (!info.contains(QStringLiteral("user_data")))
        return;
    const QJsonObject data = info.value(QStringLiteral("user_data")).toObject();
    if (data.contains(QStringLiteral("offset")))
        offsetEdit->setText(Utils::hexFieldText(data.value(QStringLiteral("offset"))));
    if (data.contains(QStringLiteral("binary_path")))
        fileSelector->setText(data.value(QStringLiteral("binary_path")).toString());
}

bool ImgUserDataWidget::getImageInfo(QJsonObject &info)
{
    // Each refusal returns before info is changed, so the caller's descriptor stays intact.
    if (fileSelector->text().isEmpty()) {
        DialogSeam::warning(nullptr, tr("Error"), tr("User data file path is empty!"), QMessageBox::Ok);
        return false;
    }
    const QString offset = offsetEdit->text();
    if (offset.isEmpty()) {
        DialogSeam::warning(nullptr, tr("Error"), tr("User data offset is empty!"), QMessageBox::Ok);
        return false;
    }
    // The validator lets "0x" stand while typing; the builder would refuse it.
    static const QRegularExpression hex(QRegularExpression::anchoredPattern(CmdParamText::hexAddressPattern));
    // The anchored pattern must match the whole text: "0x400" passes, while "0x" and the nine
    // digits of "0x123456789" are refused.
    if (!hex.match(offset).hasMatch()) {
        DialogSeam::warning(nullptr, tr("Error"),
                            tr("User data offset must be \"0x\" followed by one to eight hexadecimal digits!"),
                            QMessageBox::Ok);
        return false;
    }
    // Begins with the entry already present, so other keys in it are kept. As this is a copy, it
    // has to be inserted into info again at the end.
    QJsonObject data = info.value(QStringLiteral("user_data")).toObject();
    // The offset is stored as the typed text, "0x400" and not the number 1024.
    data.insert(QStringLiteral("offset"), offset);
    data.insert(QStringLiteral("binary_path"), fileSelector->text());
    info.insert(QStringLiteral("user_data"), data);
    return true;
}

}  // namespace ImageEditor
