#pragma once

#include <QTableView>
#include <QVector>

class HexViewModel;
class QItemSelectionModel;

// The table view of a HexViewModel it owns. Selecting a byte's hex cell also
// selects its character cell and the other way round.
class HexViewWidget : public QTableView
{
    Q_OBJECT
public:
    explicit HexViewWidget(QWidget *parent = nullptr);

    void setInitialInfo(const QString &startAddress, int length);
    void appendData(const QVector<unsigned char> &data, const QVector<unsigned int> &marks);
    void clearData();

    HexViewModel *hexModel() const { return hexViewModel; }

public slots:
    void slotSelectItemChanged();

protected:
    void changeEvent(QEvent *event) override;

private:
    // The narrowest a column may get: a two-digit cell in the view's font.
    void updateMinimumSectionSize();

    HexViewModel *hexViewModel = nullptr;
    QItemSelectionModel *selection = nullptr;
};
