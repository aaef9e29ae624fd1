// Row widgets: file field, removable item, cards bound to tree items, radio
// rows, tab dots and the OTP header.
#include "fileselectwidget.h"
#include "itemremovewidget.h"
#include "itemwidget.h"
#include "otpwriteheaderview.h"
#include "qtprinters.h"
#include "tiptabbar.h"
#include "tiptabwidget.h"
#include "treeitemradiowidget.h"
#include "treeitemwidget.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QToolButton>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

namespace {

// Longer than the narrow widths used below, so it has to be elided there.
const QString kLongText = QStringLiteral("KVN7A00 series with a rather long name that never fits a narrow dock");

// Measures with the label's own font, so the expected text is right whatever fonts the machine
// has.
QString elided(const QLabel *label, const QString &text, int width)
{
    return QFontMetrics(label->font()).elidedText(text, Qt::ElideRight, width);
}

}  // namespace

TEST(FileSelectWidget, SetTextEmitsEachTimeAndTheButtonAsksForADialog)
{
    FileSelectWidget widget;
    QSignalSpy changed(&widget, &FileSelectWidget::signalTextChanged);
    QSignalSpy select(&widget, &FileSelectWidget::signalSelectBtnClicked);
    // The same path twice still counts as two changes: the field doesn't compare with what it
    // holds.
    widget.setText("/tmp/a.bin");
    widget.setText("/tmp/a.bin");
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(widget.text(), QString("/tmp/a.bin"));
    auto *field = widget.findChild<QLineEdit *>();
    EXPECT_TRUE(field->isReadOnly());
    EXPECT_EQ(field->toolTip(), QString("/tmp/a.bin"));
    // The click asks the holder to open a dialog and changes nothing by itself, so the count of
    // text changes stays at 2.
    widget.findChild<QToolButton *>("SelectButton")->click();
    EXPECT_EQ(select.count(), 1);
    EXPECT_EQ(changed.count(), 2);
}

TEST(ItemRemoveWidget, TrashButtonOnlyWhenRemovable)
{
    ItemRemoveWidget fixed("KVN7A00", false);
    // A fixed entry has no button at all, not a hidden one.
    EXPECT_EQ(fixed.findChild<QToolButton *>("TrashButton"), nullptr);

    ItemRemoveWidget removable("KVN7A00", true);
    QSignalSpy trash(&removable, &ItemRemoveWidget::signalTrashBtnClicked);
    auto *button = removable.findChild<QToolButton *>("TrashButton");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->toolTip(), QString("Delete"));
    button->click();
    EXPECT_EQ(trash.count(), 1);
}

TEST(ItemRemoveWidget, ElidesFromTheFullTextAtEachPaint)
{
    // Inside a holder, as in the device dock's list: the holder sets the width.
    QWidget holder;
    auto *widget = new ItemRemoveWidget(kLongText, true, &holder);
    auto *title = widget->findChild<QLabel *>("TitleLabel");
    widget->resize(200, 40);
    // grab() paints the widget into an image without showing it. The text is elided while
    // painting, so each new width needs a grab before the label is read.
    widget->grab();
    // The text gets the widget's width less 50 pixels: 200 leaves 150, and 1000 further down
    // leaves 950.
    EXPECT_EQ(title->text(), elided(title, kLongText, 150));
    EXPECT_NE(title->text(), kLongText);
    widget->resize(1000, 40);
    widget->grab();
    // Growing again is the real check: had the row elided what the label showed last, the lost
    // letters could not come back.
    EXPECT_EQ(title->text(), elided(title, kLongText, 950));
    EXPECT_EQ(widget->text(), kLongText);
    // The minimum width is measured with Arial at 18 pixels, not with the label's current font,
    // plus 60 pixels for what stands beside the text.
    QFont arial("Arial");
    arial.setPixelSize(18);
    EXPECT_EQ(widget->getMinWidth(), QFontMetrics(arial).horizontalAdvance(kLongText) + 60);
}

TEST(ItemWidget, ChildrenFollowIconAndRefreshChoices)
{
    ItemWidget plain("Erase", "erase-region 0x0", QString(), false);
    EXPECT_EQ(plain.findChild<QLabel *>("IconLabel"), nullptr);
    EXPECT_EQ(plain.findChild<QToolButton *>("refreshButton"), nullptr);
    ASSERT_NE(plain.findChild<QToolButton *>("menuButton"), nullptr);
    EXPECT_EQ(plain.findChild<QToolButton *>("menuButton")->toolTip(), QString("Settings"));
    // Counts all tool buttons, so with no refresh asked for, the menu button must be the single
    // one.
    EXPECT_EQ(plain.findChildren<QToolButton *>().size(), 1);

    ItemWidget folder("Images", "/data/images", ":/img/folder", true);
    auto *icon = folder.findChild<QLabel *>("IconLabel");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->size(), QSize(50, 50));
    EXPECT_NE(folder.findChild<QToolButton *>("refreshButton"), nullptr);
    // The description, not the name, is the tool tip.
    EXPECT_EQ(folder.toolTip(), QString("/data/images"));
}

TEST(ItemWidget, SettersAndSelectionAndElision)
{
    QWidget holder;
    auto *widget = new ItemWidget("Write", "short", QString(), false, &holder);
    // The constructor's texts are replaced before the first paint, so what is painted must come
    // from the setters.
    widget->setDescription(kLongText);
    widget->setName("Write memory");
    EXPECT_EQ(widget->toolTip(), kLongText);
    widget->setSelected(true);
    EXPECT_TRUE(widget->isSelected());
    // The selection is the check box's state, not a mark kept beside it.
    EXPECT_TRUE(widget->findChild<QCheckBox *>()->isChecked());

    widget->resize(300, 60);
    widget->grab();
    auto *desc = widget->findChild<QLabel *>("DescLabel");
    auto *title = widget->findChild<QLabel *>("TitleLabel");
    // Each text is elided to the width its label gets beside the row's
    // check box and button, so it ends in "…" and is never cut.
    EXPECT_EQ(desc->text(), elided(desc, kLongText, desc->contentsRect().width()));
    EXPECT_NE(desc->text(), kLongText);
    EXPECT_LE(desc->fontMetrics().horizontalAdvance(desc->text()), desc->contentsRect().width());
    EXPECT_EQ(title->text(), QString("Write memory"));

    // Wide enough, the whole text comes back.
    widget->resize(1200, 60);
    widget->grab();
    EXPECT_EQ(desc->text(), kLongText);
}

TEST(TreeItemWidget, SignalsCarryTheTreeItem)
{
    // Never put in a tree: the widget just hands the pointer back, so its address is all that
    // counts.
    QTreeWidgetItem item;
    TreeItemWidget widget("Images", "/data/images", ":/img/folder", true, &item);
    QSignalSpy menu(&widget, &TreeItemWidget::signalMenuBtnClicked);
    QSignalSpy check(&widget, &TreeItemWidget::signalCheckStateChanged);
    QSignalSpy refresh(&widget, &TreeItemWidget::signalRefreshBtnClicked);

    widget.findChild<QCheckBox *>()->setChecked(true);
    widget.findChild<QToolButton *>("menuButton")->click();
    widget.findChild<QToolButton *>("refreshButton")->click();
    // Clearing the selection from code reports a change just as ticking the box does, which makes
    // two check signals in all.
    widget.setSelected(false);

    ASSERT_EQ(check.count(), 2);
    // The first at() picks the emission, the second the argument: the tree item, then the check
    // state.
    EXPECT_EQ(check.at(0).at(0).value<QTreeWidgetItem *>(), &item);
    EXPECT_EQ(check.at(0).at(1).toInt(), int(Qt::Checked));
    EXPECT_EQ(check.at(1).at(1).toInt(), int(Qt::Unchecked));
    ASSERT_EQ(menu.count(), 1);
    EXPECT_EQ(menu.at(0).at(0).value<QTreeWidgetItem *>(), &item);
    ASSERT_EQ(refresh.count(), 1);
    EXPECT_EQ(refresh.at(0).at(0).value<QTreeWidgetItem *>(), &item);
}

TEST(TreeItemRadioWidget, RowsOfOneGroupExcludeEachOther)
{
    QTreeWidgetItem firstItem;
    QTreeWidgetItem secondItem;
    // Both rows carry the same extra text, so it is the tree item in the signal that tells them
    // apart.
    TreeItemRadioWidget first("a", "/img/a.bin", ":/img/binary", "id-1", &firstItem);
    TreeItemRadioWidget second("b", "/img/b.bin", ":/img/binary", "id-1", &secondItem);
    QButtonGroup group;
    first.setButtonGroup(&group);
    second.setButtonGroup(&group);
    // Done before the spies exist, so this first toggle isn't counted below.
    first.setChecked(true);

    QSignalSpy firstToggled(&first, &TreeItemRadioWidget::signalToggled);
    QSignalSpy secondToggled(&second, &TreeItemRadioWidget::signalToggled);
    // One click's worth of change gives two signals: the exclusive group switches the first row
    // off, and each row reports its own item with its new state.
    second.setChecked(true);
    EXPECT_FALSE(first.isChecked());
    ASSERT_EQ(firstToggled.count(), 1);
    ASSERT_EQ(secondToggled.count(), 1);
    EXPECT_EQ(firstToggled.at(0).at(0).value<QTreeWidgetItem *>(), &firstItem);
    EXPECT_FALSE(firstToggled.at(0).at(1).toBool());
    EXPECT_EQ(secondToggled.at(0).at(0).value<QTreeWidgetItem *>(), &secondItem);
    EXPECT_TRUE(secondToggled.at(0).at(1).toBool());
    EXPECT_EQ(first.findChild<QLabel *>("IconLabel")->size(), QSize(30, 30));
    EXPECT_EQ(first.extraText(), QString("id-1"));
}

TEST(TipTabBar, DotGeometry)
{
    // A 10 pixel square in the tab's top right corner: 100 + 80 - 10 = 170. The second case gives
    // 0 + 50 - 10 = 40 and keeps the tab's top at 5.
    EXPECT_EQ(TipTabBar::dotRect(QRect(100, 0, 80, 40)), QRect(170, 0, 10, 10));
    EXPECT_EQ(TipTabBar::dotRect(QRect(0, 5, 50, 30)), QRect(40, 5, 10, 10));
}

TEST(TipTabBar, DotShowsAtTheTopRightOfItsTabAndGoesAgain)
{
    TipTabWidget tabs;
    TipTabBar *bar = tabs.getTipTabBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(tabs.findChild<TipTabBar *>(), bar);
    tabs.addTab(new QWidget, "Image");
    tabs.addTab(new QWidget, "Memory");
    tabs.resize(400, 300);
    tabs.show();

    // Paints the bar afresh at each call and reads the pixel in the middle of where the tab's dot
    // belongs.
    auto pixelAtDot = [&](int index) {
        const QImage image = bar->grab().toImage();
        const QRect dot = TipTabBar::dotRect(bar->tabRect(index));
        return image.pixelColor(dot.center());
    };
    const QColor before = pixelAtDot(1);
    bar->setDotTipsVisible(1, true);
    EXPECT_TRUE(bar->isDotTipVisible(1));
    const QColor dotted = pixelAtDot(1);
    // Limits instead of an exact colour: clearly red is enough.
    EXPECT_GT(dotted.red(), 200);
    EXPECT_LT(dotted.green(), 60);
    EXPECT_NE(pixelAtDot(0), dotted);  // tab 0 stays plain
    bar->setDotTipsVisible(1, false);
    // The same pixel must return exactly, so hiding the dot has to repaint the tab without a
    // trace.
    EXPECT_EQ(pixelAtDot(1), before);
}

TEST(TipTabBar, ADotBeyondTheTabsShowsOnceTheTabExists)
{
    TipTabWidget tabs;
    TipTabBar *bar = tabs.getTipTabBar();
    tabs.addTab(new QWidget, "Image");
    // There is one tab so far, so index 3 doesn't exist yet. The mark must be kept for later,
    // neither refused nor dropped.
    bar->setDotTipsVisible(3, true);
    tabs.resize(600, 300);
    tabs.show();
    bar->grab();  // painting with a dot beyond the tabs is fine
    EXPECT_TRUE(bar->isDotTipVisible(3));
    // These become tabs 1, 2 and 3, so the dot set earlier belongs to the last of them.
    for (const char *name : {"Memory", "Batch", "OTP"})
        tabs.addTab(new QWidget, name);
    const QImage image = bar->grab().toImage();
    EXPECT_GT(image.pixelColor(TipTabBar::dotRect(bar->tabRect(3)).center()).red(), 200);
}

TEST(OTPWriteHeaderView, FirstSectionIsFortyPixelsWider)
{
    QStandardItemModel model(2, 3);
    model.setHorizontalHeaderLabels({"Address", "Word", "Value"});
    OTPWriteHeaderView header(Qt::Horizontal);
    // A plain header on the same model is the yardstick. Comparing with it leaves the 40 extra
    // pixels as the one difference, whatever the font or style.
    QHeaderView plain(Qt::Horizontal);
    header.setModel(&model);
    plain.setModel(&model);
    // sectionSizeHint asks the virtual sectionSizeFromContents.
    EXPECT_EQ(header.sectionSizeHint(0), plain.sectionSizeHint(0) + 40);
    EXPECT_EQ(header.sectionSizeHint(1), plain.sectionSizeHint(1));
    EXPECT_EQ(header.sectionSizeHint(2), plain.sectionSizeHint(2));
    auto *box = header.findChild<QCheckBox *>();
    ASSERT_NE(box, nullptr);
    // The check box in the header takes its text from the model's first column label.
    EXPECT_EQ(box->text(), QString("Address"));
}
