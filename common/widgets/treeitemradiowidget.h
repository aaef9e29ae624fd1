#pragma once

#include "treeitemmetatype.h"

#include <QWidget>

class QButtonGroup;
class QLabel;
class QRadioButton;

// A radio-button row bound to a tree item: one row per image file under an
// image folder of the batch tab; the rows of one folder share a button group.
class TreeItemRadioWidget : public QWidget
{
    Q_OBJECT
public:
    TreeItemRadioWidget(const QString &name, const QString &description, const QString &iconPath,
                        const QString &extra, QTreeWidgetItem *item, QWidget *parent = nullptr);
    ~TreeItemRadioWidget() override;

    void setChecked(bool checked);
    bool isChecked() const;
    // Adds the radio button to the group with an automatic id.
    void setButtonGroup(QButtonGroup *group);

    QTreeWidgetItem *treeItem() const { return item; }
    QString extraText() const { return extra; }

signals:
    void signalToggled(QTreeWidgetItem *item, bool checked);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void initUi();

    QTreeWidgetItem *item = nullptr;  // not owned
    QString itemName;
    QString itemDescription;
    QString iconPath;
    QString extra;  // kept for the holder
    QRadioButton *radioButton = nullptr;
    QLabel *titleLabel = nullptr;
    QLabel *descLabel = nullptr;
};
