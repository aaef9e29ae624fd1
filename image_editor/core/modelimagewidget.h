/*
 * Declares the base picture, which holds the shared layout and forwards drawing to its view, and
 * three subclasses that add only a constructor choosing the image type and the boxes.
 */
#pragma once

// The pictures of the layout dock, one per image type: a legend row, a
// caption and the boxes of the image's parts (ModelImageView).

#include "appinfo.h"
#include "imagegraphicsitem.h"

#include <QWidget>

class QLabel;

namespace ImageEditor {

class ModelImageView;

class ModelImageWidget : public QWidget
{
    Q_OBJECT
public:
    ModelImageWidget(EImageType imageType, QWidget *parent = nullptr);

    EImageType imageType() const { return type; }
    ModelImageView *imageView() const { return view; }

    // Passes straight to the view, where an item already drawn is replaced. The derived
    // constructors fill their pictures through this call.
    void drawImageItem(EImageItem item, EImageItemState state, const QString &text, int top, int height, int level,
                       bool centred);

public slots:
    void slotItemEnabled(ImageEditor::EImageItem item, bool isEnabled);

protected:
    void changeEvent(QEvent *event) override;

private:
    void initUi();
    void retranslateUi();

    // Set once by the constructor; it selects the description text each time the texts are
    // translated.
    EImageType type;
    QWidget *legendWidget = nullptr;
    // Created in initUi with this widget as its parent, so Qt deletes it together with the
    // picture.
    ModelImageView *view = nullptr;
    QLabel *descLabel = nullptr;
    QLabel *optionLabel = nullptr;
    QLabel *requisiteLabel = nullptr;
    QLabel *disabledLabel = nullptr;
};

class FlashImageView : public ModelImageWidget
{
    Q_OBJECT
public:
    explicit FlashImageView(QWidget *parent = nullptr);
};

class SerialBootImageView : public ModelImageWidget
{
    Q_OBJECT
public:
    explicit SerialBootImageView(QWidget *parent = nullptr);
};

class UserDataView : public ModelImageWidget
{
    Q_OBJECT
public:
    explicit UserDataView(QWidget *parent = nullptr);
};

}  // namespace ImageEditor
