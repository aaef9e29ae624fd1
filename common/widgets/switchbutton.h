#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class QEvent;
class QMouseEvent;
class QPaintEvent;

// A round, self-painted two-state push button (the production view's
// START/STOP). It toggles on a left-button release inside itself that follows
// a press inside; other releases change nothing, so a press that is dragged off
// the button does not start or stop a run. clicked() toggles directly.
class SwitchButton : public QWidget
{
    Q_OBJECT
public:
    explicit SwitchButton(QWidget *parent = nullptr);

    void setUncheckedText(const QString &text) { uncheckedText = text; }
    void setCheckedText(const QString &text) { checkedText = text; }
    void setUncheckedTextColor(const QColor &color) { uncheckedTextColor = color; }
    void setCheckedTextColor(const QColor &color) { checkedTextColor = color; }

    void setCheckedNormalColorStart(const QColor &color) { checkedNormalStart = color; }
    void setCheckedNormalColorEnd(const QColor &color) { checkedNormalEnd = color; }
    // These two also set the current fill, which the next paint works out anew.
    void setUncheckedNormalColorStart(const QColor &color) { uncheckedNormalStart = currentFillStart = color; }
    void setUncheckedNormalColorEnd(const QColor &color) { uncheckedNormalEnd = currentFillEnd = color; }
    void setDisabledNormalColorStart(const QColor &color) { disabledNormalStart = color; }
    void setDisabledNormalColorEnd(const QColor &color) { disabledNormalEnd = color; }
    void setCheckedHoverColorStart(const QColor &color) { checkedHoverStart = color; }
    void setCheckedHoverColorEnd(const QColor &color) { checkedHoverEnd = color; }
    void setUncheckedHoverColorStart(const QColor &color) { uncheckedHoverStart = color; }
    void setUncheckedHoverColorEnd(const QColor &color) { uncheckedHoverEnd = color; }

    void setBorderOutColorStart(const QColor &color) { borderOutStart = color; }
    void setBorderOutColorEnd(const QColor &color) { borderOutEnd = color; }
    void setDisableBorderInColorStart(const QColor &color) { disabledBorderInStart = color; }
    void setDisableBorderInColorEnd(const QColor &color) { disabledBorderInEnd = color; }
    void setUncheckedBorderInColorStart(const QColor &color) { uncheckedBorderInStart = color; }
    void setUncheckedBorderInColorEnd(const QColor &color) { uncheckedBorderInEnd = color; }
    void setCheckedBorderInColorStart(const QColor &color) { checkedBorderInStart = color; }
    void setCheckedBorderInColorEnd(const QColor &color) { checkedBorderInEnd = color; }

    void setFontSize(int pixelSize) { fontSize = pixelSize; }
    void setOutBorderWidth(int width) { outBorderWidth = width; }
    void setInBorderWidth(int width) { inBorderWidth = width; }

    // Inverts the state and emits signalClicked(bool) with it; nothing while
    // disabled.
    void clicked();

    // For views and tests: the state and the fill the next paint uses.
    bool isChecked() const { return checked; }
    bool isHovered() const { return hover; }
    QColor fillStart() const { return currentFillStart; }
    QColor fillEnd() const { return currentFillEnd; }

    // The geometry one paint uses for a widget of the given size and borders.
    struct Geometry {
        QPoint centre;
        int outerRadius = 0;   // r
        int borderRadius = 0;  // r - outer border width
        int faceRadius = 0;    // r - both border widths
        int textHalf = 0;      // r - 2 x both widths: text square from -h to h - 1
    };
    static Geometry geometryFor(const QSize &size, int outBorder, int inBorder);

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void signalClicked(bool checked);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void onHoverEntered(QObject *watched, QEvent *event);
    void onHoverLeaved(QObject *watched, QEvent *event);
    void updateForegroundColor();

    QString uncheckedText;
    QString checkedText;
    QColor uncheckedTextColor{255, 255, 255};
    QColor checkedTextColor{255, 255, 255};
    QColor currentFillStart;
    QColor currentFillEnd;
    QColor checkedNormalStart;
    QColor checkedNormalEnd;
    QColor uncheckedNormalStart;
    QColor uncheckedNormalEnd;
    QColor disabledNormalStart;
    QColor disabledNormalEnd;
    QColor checkedHoverStart;
    QColor checkedHoverEnd;
    QColor uncheckedHoverStart;
    QColor uncheckedHoverEnd;
    QColor borderOutStart{255, 255, 255};
    QColor borderOutEnd{133, 133, 133};
    QColor disabledBorderInStart;
    QColor disabledBorderInEnd;
    QColor uncheckedBorderInStart;
    QColor uncheckedBorderInEnd;
    QColor checkedBorderInStart;
    QColor checkedBorderInEnd;
    int fontSize = 20;  // the one user always sets its own size
    int outBorderWidth = 0;
    int inBorderWidth = 0;
    bool checked = false;
    bool hover = false;
    bool pressedInside = false;
};
