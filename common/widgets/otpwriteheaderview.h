#pragma once

#include <QHeaderView>

class QCheckBox;

// A header view with an "Address" check box child and a first section 40
// pixels wider than its contents need, to leave room for the box.
class OTPWriteHeaderView : public QHeaderView
{
    Q_OBJECT
public:
    explicit OTPWriteHeaderView(Qt::Orientation orientation, QWidget *parent = nullptr);

    QCheckBox *checkBox() const { return addressCheckBox; }

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;

private:
    QCheckBox *addressCheckBox = nullptr;
};
