// The editor's file selector and list rows.
#include "editorfileselectwidget.h"
#include "editoritemwidget.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace ImageEditor;

TEST(EditorFileSelect, SetTextAlwaysAnnouncesAndTheButtonCarriesThePath)
{
    FileSelectWidget selector;
    // The spies are attached before the first setText() so that both announcements are counted.
    QSignalSpy changed(&selector, &FileSelectWidget::signalTextChanged);
    QSignalSpy clicked(&selector, &FileSelectWidget::signalSelectBtnClicked);
    auto *field = selector.findChild<QLineEdit *>();
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->isReadOnly());

    selector.setText(QStringLiteral("/tmp/a.bin"));
    selector.setText(QStringLiteral("/tmp/a.bin"));  // unchanged, announced again
    // The count is asserted first because at(1) below needs a second entry to exist.
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.at(1).at(0).toString(), "/tmp/a.bin");
    EXPECT_EQ(selector.text(), "/tmp/a.bin");
    EXPECT_EQ(field->toolTip(), "/tmp/a.bin");

    // click() runs the connected slots before it returns, so no event loop is needed. The signal
    // brings the current path along, which spares the receiver a call to text().
    selector.findChild<QToolButton *>(QStringLiteral("SelectButton"))->click();
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).toString(), "/tmp/a.bin");
}

TEST(EditorItemWidget, RowWithoutDescriptionStrikesOnlyTheTitle)
{
    ItemWidget row(QStringLiteral("Reset"), QString(), QString());
    // An empty description or icon path creates no label at all, so code that looks these labels
    // up must expect a null pointer.
    EXPECT_EQ(row.findChild<QLabel *>(QStringLiteral("DescLabel")), nullptr);
    EXPECT_EQ(row.findChild<QLabel *>(QStringLiteral("IconLabel")), nullptr);
    auto *title = row.findChild<QLabel *>(QStringLiteral("TitleLabel"));
    ASSERT_NE(title, nullptr);
    row.show();  // rows are styled while they are in a list

    row.setDeleteLineVisible(true);
    EXPECT_TRUE(title->font().strikeOut());
    // The style sheet is compared as an exact string, so a change of spacing or letter case in the
    // widget fails here even when the row looks the same.
    EXPECT_EQ(title->styleSheet(), "color:#EA5C11;text-decoration:line-through;");
    row.setDeleteLineVisible(false);
    EXPECT_FALSE(title->font().strikeOut());
    EXPECT_EQ(title->styleSheet(), "color:#E3E7Ed;");
}

TEST(EditorItemWidget, TextsAreElidedToTheRowButKeptWhole)
{
    // Two hundred characters cannot fit into a row of 100 pixels, so the title has to be shortened
    // whatever the font.
    const QString longName(200, QLatin1Char('n'));
    ItemWidget row(longName, QStringLiteral("Write the image"), QStringLiteral(":/img/folder"));
    EXPECT_NE(row.findChild<QLabel *>(QStringLiteral("IconLabel")), nullptr);
    EXPECT_EQ(row.toolTip(), "Write the image");
    row.resize(100, 60);  // narrower than the 130 px beside the texts
    // Grabbing renders the row into a pixmap without showing it, so the label's text is read after
    // a paint at the new size.
    row.grab();           // paints
    auto *title = row.findChild<QLabel *>(QStringLiteral("TitleLabel"));
    // The label holds the shortened text while getName() returns the full one, so code that needs
    // the name must not read it from the label.
    EXPECT_NE(title->text(), longName);
    EXPECT_EQ(row.getName(), longName);

    row.setDescription(QStringLiteral("Another"));
    EXPECT_EQ(row.toolTip(), "Another");
    row.setSelected(true);
    EXPECT_TRUE(row.isSelected());
}

TEST(EditorItemWidget, ListAndTreeRowsNameTheirItem)
{
    QListWidget list;
    // Passing the list as parent inserts the item and gives the list its ownership. The row just
    // keeps the pointer to name its item; it is never set as the item's widget, so it stays a
    // local object that is destroyed before the list.
    auto *listItem = new QListWidgetItem(&list);
    ListItemWidget listRow(QStringLiteral("a"), QStringLiteral("b"), QString(), listItem);
    QList<QListWidgetItem *> listMenu;
    QList<QPair<QListWidgetItem *, int>> listCheck;
    // Lambdas record the arguments with their C++ types, so the item pointers can be compared
    // directly instead of being unpacked from a QVariant.
    QObject::connect(&listRow, &ListItemWidget::signalMenuBtnClicked, [&](QListWidgetItem *item) { listMenu << item; });
    QObject::connect(&listRow, &ListItemWidget::signalCheckStateChanged,
                     [&](QListWidgetItem *item, int state) { listCheck << qMakePair(item, state); });
    listRow.findChild<QToolButton *>(QStringLiteral("menuButton"))->click();
    // Selecting from code announces the change too, with the Qt::CheckState as an int. The first
    // call reports Checked, which shows that the row starts unselected.
    listRow.setSelected(true);
    listRow.setSelected(false);
    EXPECT_EQ(listMenu, QList<QListWidgetItem *>({listItem}));
    const QList<QPair<QListWidgetItem *, int>> expectedList = {qMakePair(listItem, int(Qt::Checked)),
                                                                qMakePair(listItem, int(Qt::Unchecked))};
    EXPECT_EQ(listCheck, expectedList);

    // The tree row must behave like the list row, with a QTreeWidgetItem as the item it names.
    QTreeWidget tree;
    auto *treeItem = new QTreeWidgetItem(&tree);
    TreeItemWidget treeRow(QStringLiteral("a"), QString(), QString(), treeItem);
    QList<QTreeWidgetItem *> treeMenu;
    QList<QPair<QTreeWidgetItem *, int>> treeCheck;
    QObject::connect(&treeRow, &TreeItemWidget::signalMenuBtnClicked, [&](QTreeWidgetItem *item) { treeMenu << item; });
    QObject::connect(&treeRow, &TreeItemWidget::signalCheckStateChanged,
                     [&](QTreeWidgetItem *item, int state) { treeCheck << qMakePair(item, state); });
    treeRow.findChild<QToolButton *>(QStringLiteral("menuButton"))->click();
    treeRow.setSelected(true);
    EXPECT_EQ(treeMenu, QList<QTreeWidgetItem *>({treeItem}));
    EXPECT_EQ(treeCheck, (QList<QPair<QTreeWidgetItem *, int>>({qMakePair(treeItem, int(Qt::Checked))})));

    treeRow.setSelectVisible(false);
    // The row was never shown, so isVisible() would be false in either case. isHidden() tells
    // whether the check box itself was hidden.
    EXPECT_TRUE(treeRow.findChild<QCheckBox *>()->isHidden());
}
