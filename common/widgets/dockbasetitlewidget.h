#pragma once

// Title bar of a dock: its title, a stretch, then the Float and (unless the
// owner does without) Close buttons. The buttons have no text or icon of
// their own; a window's style sheet gives them their icons by object name
// ("FloatBtn", "CloseBtn") and styles the bar by "DockBaseTitle".

#include <QSize>
#include <QString>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QToolButton;

namespace DevelopViews {

class DockBaseTitleWidget : public QWidget
{
    Q_OBJECT
public:
    explicit DockBaseTitleWidget(const QString &title, QWidget *parent = nullptr, bool hasCloseButton = true);

    void setTitle(const QString &title);
    QString title() const;

    // A fixed preferred size, width and height swapped when the dock that
    // holds the bar shows its title bar vertically.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void signalFloatBtnClicked();
    void signalCloseBtnClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

    // Puts a button of a derived bar just before the Float button.
    void insertButtonBeforeFloat(QToolButton *button);

private:
    void initUi(bool hasCloseButton);
    void retranslateUi();

    QHBoxLayout *m_layout = nullptr;
    QLabel *m_titleLabel = nullptr;
    QToolButton *m_floatBtn = nullptr;
    QToolButton *m_closeBtn = nullptr;
};

}  // namespace DevelopViews
