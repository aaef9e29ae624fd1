#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

// A one-line text with an optional trash button (the SoC list entries of the
// device dock). The text is elided to the widget's width at each paint, from
// the full text, so widening brings it back.
class ItemRemoveWidget : public QWidget
{
    Q_OBJECT
public:
    ItemRemoveWidget(const QString &text, bool removable, QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const { return fullText; }
    // Horizontal advance of the text in 18-pixel Arial, plus 60.
    int getMinWidth() const;

signals:
    void signalTrashBtnClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void initUi();
    void retranslateUi();

    QString fullText;
    bool removable = false;
    QLabel *titleLabel = nullptr;
    QToolButton *trashButton = nullptr;
};
