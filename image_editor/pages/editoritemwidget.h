#pragma once

// Rows of the editor's command lists: a check box for multiple selection, an
// optional icon, a title, a description and a menu button; a row the current
// image type will drop is struck through. ListItemWidget and TreeItemWidget
// bind a row to its list or tree item, so that their signals name the row.

#include <QString>
#include <QWidget>

class QCheckBox;
class QLabel;
class QListWidgetItem;
class QToolButton;
class QTreeWidgetItem;

namespace ImageEditor {

class ItemWidget : public QWidget
{
    Q_OBJECT
public:
    ItemWidget(const QString &name, const QString &description, const QString &iconPath, QWidget *parent = nullptr);

    void setName(const QString &text);
    QString getName() const { return name; }
    void setDescription(const QString &text);
    QString getDescription() const { return description; }

    bool isSelected() const;
    void setSelected(bool selected);
    // The list shows the check boxes only in its multiple-delete mode.
    void setSelectVisible(bool visible);
    // Strikes the row through (in orange) or restores it.
    void setDeleteLineVisible(bool on);

protected:
    void paintEvent(QPaintEvent *event) override;

    QCheckBox *selectCheckBox = nullptr;
    QToolButton *menuButton = nullptr;

private:
    void initUi();

    QString name;
    QString description;
    QString iconPath;
    QLabel *iconLabel = nullptr;
    QLabel *titleLabel = nullptr;
    QLabel *descLabel = nullptr;
};

class ListItemWidget : public ItemWidget
{
    Q_OBJECT
public:
    ListItemWidget(const QString &name, const QString &description, const QString &iconPath, QListWidgetItem *item,
                   QWidget *parent = nullptr);

signals:
    void signalMenuBtnClicked(QListWidgetItem *item);
    void signalCheckStateChanged(QListWidgetItem *item, int state);

private:
    QListWidgetItem *listItem;
};

class TreeItemWidget : public ItemWidget
{
    Q_OBJECT
public:
    TreeItemWidget(const QString &name, const QString &description, const QString &iconPath, QTreeWidgetItem *item,
                   QWidget *parent = nullptr);

signals:
    void signalMenuBtnClicked(QTreeWidgetItem *item);
    void signalCheckStateChanged(QTreeWidgetItem *item, int state);

private:
    QTreeWidgetItem *treeItem;
};

}  // namespace ImageEditor
