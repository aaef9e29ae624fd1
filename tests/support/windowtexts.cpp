/*
 * Turns the object tree below a window into a map from place to shown text, and compares such maps
 * to tell whether a live language switch leaves the same texts as a fresh start. Places are paths
 * of object names or class ranks, so they match only between windows built alike. A comparison
 * takes the texts, triggers an action, delivers the posted events and takes the texts again.
 * Translators owned by the application are shared by its windows, so those a comparison window
 * adds are removed before the tested window is read again.
 */
#include "windowtexts.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTranslator>
#include <QTreeWidget>

namespace kvntest {

namespace {

// A widget's place: its object name, or its class and its rank among the
// unnamed siblings of that class.
QString step(const QObject *object)
{
    if (!object->objectName().isEmpty())
        return object->objectName();
    const char *kind = object->metaObject()->className();
    int rank = 0;
    // The second unnamed QLabel of a parent gives "QLabel#1"; named siblings do not count. Without
    // a parent the rank stays 0.
    if (const QObject *parent = object->parent()) {
        for (const QObject *sibling : parent->children()) {
            if (sibling == object)
                break;
            if (sibling->objectName().isEmpty() && qstrcmp(sibling->metaObject()->className(), kind) == 0)
                ++rank;
        }
    }
    return QStringLiteral("%1#%2").arg(QLatin1String(kind)).arg(rank);
}

QString place(const QObject *object, const QObject *root)
{
    QStringList steps;
    // The root adds no step, so its own key is empty and its tool tip stands under ":toolTip".
    for (const QObject *o = object; o && o != root; o = o->parent())
        steps.prepend(step(o));
    return steps.join(QLatin1Char('/'));
}

void addText(QMap<QString, QString> &texts, const QString &key, const QString &text)
{
    // An empty text leaves no entry, which textDifferences() treats the same as a missing one.
    if (!text.isEmpty())
        texts.insert(key, text);
}

void addHeader(QMap<QString, QString> &texts, const QString &key, const QAbstractItemModel *model,
               Qt::Orientation orientation)
{
    const int count = orientation == Qt::Horizontal ? model->columnCount() : model->rowCount();
    for (int i = 0; i < count; ++i)
        addText(texts, key + QStringLiteral(":header%1").arg(i), model->headerData(i, orientation).toString());
}

}  // namespace

QMap<QString, QString> windowTexts(QWidget *root)
{
    QMap<QString, QString> texts;
    QList<QObject *> objects = root->findChildren<QObject *>();
    // findChildren() gives descendants only, so the root is added by hand.
    objects.prepend(root);
    for (QObject *object : objects) {
        const QString key = place(object, root);
        if (auto *widget = qobject_cast<QWidget *>(object))
            addText(texts, key + QStringLiteral(":toolTip"), widget->toolTip());
        // The first cast that fits decides how an object is read; the tool tip above is taken for
        // any widget as well.
        if (auto *label = qobject_cast<QLabel *>(object)) {
            addText(texts, key, label->text());
        } else if (auto *button = qobject_cast<QAbstractButton *>(object)) {
            addText(texts, key, button->text());
        } else if (auto *edit = qobject_cast<QLineEdit *>(object)) {
            addText(texts, key + QStringLiteral(":placeholder"), edit->placeholderText());
        } else if (auto *tabs = qobject_cast<QTabBar *>(object)) {
            for (int i = 0; i < tabs->count(); ++i)
                addText(texts, key + QStringLiteral(":tab%1").arg(i), tabs->tabText(i));
        } else if (auto *group = qobject_cast<QGroupBox *>(object)) {
            addText(texts, key, group->title());
        } else if (auto *dock = qobject_cast<QDockWidget *>(object)) {
            addText(texts, key, dock->windowTitle());
        } else if (auto *menu = qobject_cast<QMenu *>(object)) {
            addText(texts, key, menu->title());
        } else if (auto *action = qobject_cast<QAction *>(object)) {
            addText(texts, key, action->text());
        } else if (auto *combo = qobject_cast<QComboBox *>(object)) {
            for (int i = 0; i < combo->count(); ++i)
                addText(texts, key + QStringLiteral(":item%1").arg(i), combo->itemText(i));
        } else if (auto *view = qobject_cast<QTableView *>(object)) {
            if (view->model())
                addHeader(texts, key, view->model(), Qt::Horizontal);
        } else if (auto *tree = qobject_cast<QTreeView *>(object)) {
            if (tree->model() && !tree->isHeaderHidden())
                addHeader(texts, key, tree->model(), Qt::Horizontal);
        }
    }
    return texts;
}

QMap<QString, QString> startedWindowTexts(const std::function<std::unique_ptr<QWidget>()> &make)
{
    // Remembered so that the translators already installed, such as those of the window under
    // test, survive the clean-up below.
    const QList<QTranslator *> before = qApp->findChildren<QTranslator *>();
    QMap<QString, QString> texts;
    {
        // The inner scope destroys the window before the translators it installed are deleted.
        const std::unique_ptr<QWidget> window = make();
        QCoreApplication::sendPostedEvents();
        texts = windowTexts(window.get());
    }
    // findChildren() returns a list of its own, so deleting children of the application does not
    // disturb the loop.
    for (QTranslator *translator : qApp->findChildren<QTranslator *>()) {
        if (!before.contains(translator)) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }
    // Removing a translator posts language changes to the windows still open; they must be handled
    // before anyone reads those windows' texts.
    QCoreApplication::sendPostedEvents();
    return texts;
}

LiveSwitchResult liveSwitch(QWidget *window, QAction *switchTo, QAction *switchBack,
                            const std::function<std::unique_ptr<QWidget>()> &make)
{
    LiveSwitchResult result;
    const QMap<QString, QString> first = windowTexts(window);
    switchTo->trigger();
    QCoreApplication::sendPostedEvents();  // the language change is posted
    const QMap<QString, QString> started = startedWindowTexts(make);
    // Guards against an empty success: had the switch done nothing, both lists of differences
    // could be empty as well.
    result.languagesDiffer = started != first;
    result.afterSwitch = textDifferences(windowTexts(window), started);
    switchBack->trigger();
    QCoreApplication::sendPostedEvents();
    result.afterSwitchBack = textDifferences(windowTexts(window), first);
    return result;
}

QString standardButtonText(QMessageBox::StandardButton button)
{
    // The box is never shown; adding the button is enough to give it its text in the current
    // language.
    QMessageBox box;
    return box.addButton(button)->text();
}

void removeTranslators()
{
    for (QTranslator *translator : qApp->findChildren<QTranslator *>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

QStringList textDifferences(const QMap<QString, QString> &a, const QMap<QString, QString> &b)
{
    QStringList lines;
    // Only the keys of this map matter: it becomes the union of both key sets, so a text found in
    // b alone is compared too.
    QMap<QString, QString> all = a;
    for (auto it = b.cbegin(); it != b.cend(); ++it)
        all.insert(it.key(), QString());
    for (auto it = all.cbegin(); it != all.cend(); ++it) {
        const QString left = a.value(it.key());
        const QString right = b.value(it.key());
        if (left != right)
            lines << QStringLiteral("%1: %2 | %3").arg(it.key(), left, right);
    }
    return lines;
}

}  // namespace kvntest
