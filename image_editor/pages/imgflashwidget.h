#pragma once

// The form of the XPI flash configuration block of a flash boot image: its
// offset in the image and its words, from a typical set of the SoC, from a
// firmware file, or from the flash option dialog. It writes the top-level
// "flash_cfg" of the descriptor.

#include "imageitem.h"

#include <QGroupBox>
#include <QJsonObject>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace ImageEditor {

class ImgFlashWidget : public QGroupBox
{
    Q_OBJECT
public:
    // The offset the builder uses when the descriptor names none.
    static constexpr uint32_t defaultOffset = 0x400;

    explicit ImgFlashWidget(bool containerMode, QWidget *parent = nullptr);

    void setData(const QStringList &words, uint32_t offset);
    void resetData();
    void initStatus();
    void clearFlashwords();
    void clearOffset();
    void setFlashwords(const QString &words);
    void setFlashwords(const QStringList &words);
    void setOffset(uint32_t offset);

    QString flashwords() const;
    QString offsetText() const;

    bool getImageInfo(QJsonObject &info);
    void setImageInfo(const QJsonObject &info);

signals:
    void signalItemEnabled(ImageEditor::EImageItem item, bool isEnabled);

public slots:
    void slotWordBtnClicked();
    void slotSocEditUpdate(const QString &words);
    void slotOffsetLEEditFinished();
    void slotFlashTypeCbbCurrentIndexChanged(int index);

protected:
    void changeEvent(QEvent *event) override;

private:
    void initUi();
    void connectSignals();
    void retranslateUi();
    void checkWhetherItemEnabled();
    bool refuse(const QString &text);

    bool containerMode = false;
    QComboBox *flashTypeCbb = nullptr;
    QLineEdit *offsetLE = nullptr;
    QLineEdit *flashWordsLE = nullptr;
    QToolButton *wordBtn = nullptr;
    QLabel *typeLabel = nullptr;
    QLabel *addressLabel = nullptr;
    QLabel *wordsLabel = nullptr;
    QStringList flashWordsDemoValues;
    QStringList flashWordsDemoNames;
    int defaultDemoIndex = 0;
    // 0 the plain title, 1 detected, 2 manual.
    int titleState = 0;
};

}  // namespace ImageEditor
