#pragma once

#include <QWidget>

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QToolButton;

// A selectable row card: check box, optional icon, title above description,
// optional refresh button and a menu button. Title and description take the
// room the rest of the row leaves and are elided to it at each paint from the
// full texts.
class ItemWidget : public QWidget
{
    Q_OBJECT
public:
    ItemWidget(const QString &name, const QString &description, const QString &iconPath, bool withRefresh,
               QWidget *parent = nullptr);

    void setName(const QString &name);
    void setDescription(const QString &description);
    QString name() const { return itemName; }
    QString description() const { return itemDescription; }
    bool isSelected() const;
    void setSelected(bool selected);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

    QCheckBox *selectCheckBox = nullptr;
    QToolButton *refreshButton = nullptr;
    QToolButton *menuButton = nullptr;

private:
    void initUi();
    void retranslateUi();

    QString itemName;
    QString itemDescription;
    QString iconPath;
    bool withRefresh = false;
    QLabel *titleLabel = nullptr;
    QLabel *descLabel = nullptr;
};

// Elides a row card's labels from the full texts: the description, then the
// title, each to its label's own width in its label's font.
void elideRowLabels(QLabel *titleLabel, const QString &name, QLabel *descLabel, const QString &description);

// Lays out the part every row card shares on row: lead (its check or radio
// button), the icon of iconPath at iconSize pixels square when there is one,
// and the title above the description, which take the width the row's other
// parts leave. Returns the row's layout for any trailing buttons.
QHBoxLayout *buildRowCard(QWidget *row, QWidget *lead, const QString &iconPath, int iconSize, const QString &name,
                          const QString &description, QLabel *&titleLabel, QLabel *&descLabel);
