#pragma once

// Picks one part-number column of a fuse-list workbook and the groups of its
// random words that get a fresh random value at each programming.

#include "fuselistworkbook.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QWidget;

namespace DevelopViews {

class FusePNSelectdlg : public QDialog
{
    Q_OBJECT

public:
    FusePNSelectdlg(const FuseListWorkbook::Grid &grid, QWidget *parent = nullptr);

    int getPartNumberIndex() const { return partNumberIndex; }
    QStringList getRandomWordList() const;

public slots:
    void slotPNListItemClicked(QListWidgetItem *item);
    void slotRandomListItemClicked(QListWidgetItem *item);
    void slotOkBtnClicked();
    void slotCancelBtnClicked();

protected:
    void changeEvent(QEvent *event) override;

private:
    void initUi();
    void connectSignals();
    void retranslateUi();
    void loadQss();
    void loadPartNumbers();
    void hideRandomSection();

    FuseListWorkbook::Grid grid;
    int addrColumn = -1;
    int typeColumn = -1;
    int partNumberIndex = -1;

    QLabel *partNumberLabel = nullptr;
    QListWidget *partNumberList = nullptr;
    QWidget *randomSection = nullptr;
    QLabel *randomDescLabel = nullptr;
    QLabel *randomNoticeLabel = nullptr;
    QListWidget *randomList = nullptr;
    QPushButton *cancelBtn = nullptr;
    QPushButton *okBtn = nullptr;
};

}  // namespace DevelopViews
