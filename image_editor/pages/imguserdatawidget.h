#pragma once

// The page of a custom data image: the data file and its offset in the
// image, written as the descriptor's "user_data". The EXIP page, always
// ticked for this image type, encrypts the data.

#include "imgbasewidget.h"

class QLabel;
class QLineEdit;

namespace ImageEditor {

class FileSelectWidget;

class ImgUserDataWidget : public ImgBaseWidget
{
    Q_OBJECT
public:
    explicit ImgUserDataWidget(QWidget *parent = nullptr);

    // The data file given on the command line.
    void setUserDataPath(const QString &path);
    QString userDataPath() const;
    QString offsetText() const;

    void setImageInfo(const QJsonObject &info) override;
    bool getImageInfo(QJsonObject &info) override;

public slots:
    void slotFileSelectClicked();

protected:
    void changeEvent(QEvent *event) override;

private:
    void initUi();
    void retranslateUi();

    QLabel *offsetLabel = nullptr;
    QLineEdit *offsetEdit = nullptr;
    QLabel *pathLabel = nullptr;
    FileSelectWidget *fileSelector = nullptr;
};

}  // namespace ImageEditor
