// A person at the screen for process tests of the graphical programs.
//
// Preloaded into a program (LD_PRELOAD), it waits until the program's
// application object exists, reads the steps of the file named by
// KVN_UI_ROBOT_SCRIPT and carries them out one after the other in the GUI
// thread, the way an operator would: clicking widgets with the mouse,
// choosing entries of combo boxes, picking a file in the file dialog. Each
// step waits until what it needs is on the screen (KVN_UI_ROBOT_STEP_MS,
// default 120 s). Progress is appended to the file KVN_UI_ROBOT_LOG:
//   ok<TAB>n<TAB>step    failed<TAB>n<TAB>step<TAB>why    finished | stopped
// plus the lines that "dump" writes.
//
// Steps, one a line, fields separated by tabs; a widget is named by its
// object name, its accessible name or (buttons) its text, and is looked for
// in the open modal dialog when there is one, else in the program's windows:
//   trigger    ACTION             triggers the QAction of that object name
//   click      WIDGET             clicks the middle of a visible, enabled widget
//   click-item TABLE  TEXT        clicks the table cell showing TEXT
//   click-tab  TABS   TEXT        clicks the tab titled TEXT of a tab widget
//   choose     COMBO  TEXT        makes the enabled entry TEXT current
//   type       FIELD  [TEXT]      selects the field's text and types TEXT over it
//                                 (without TEXT it empties the field)
//   open-file  PATH               the file dialog picks PATH (with the name
//                                 filter that matches it) and accepts
//   wait-text  WIDGET TEXT        waits until the widget shows TEXT
//   dump       TABLE              writes "row<TAB>TABLE<TAB>cell<TAB>cell..." a row
//   close                         asks every window to close, again after
//                                 a refusal box (it answers that box) until
//                                 the program ends
// Lines that are empty or begin with "#" are skipped.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextStream>
#include <QTimer>
#include <QWidget>

#include <cstdlib>

namespace {

class UiRobot : public QObject
{
public:
    UiRobot(const QStringList &steps, const QString &logPath, int stepMs)
        : QObject(QCoreApplication::instance()), m_steps(steps), m_log(logPath), m_stepMs(stepMs)
    {
        m_log.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text);
        connect(&m_timer, &QTimer::timeout, this, [this]() { tick(); });
        m_timer.start(50);
        m_clock.start();
    }

private:
    void write(const QString &line)
    {
        m_log.write(line.toUtf8() + '\n');
        m_log.flush();
    }

    // Runs the current step once. A step carried out is logged and the next
    // one runs on a later tick; one that waits is tried again on each tick
    // until a reason in m_why or the step's time limit stops the script.
    // Once the windows are closing, a tick only keeps asking them to close.
    void tick()
    {
        if (m_closing) {
            keepClosing();
            return;
        }
        if (m_busy || m_index >= m_steps.size())
            return;
        m_busy = true;
        const QString step = m_steps.at(m_index);
        m_why.clear();
        const bool done = run(step.split(QLatin1Char('\t')));
        if (done) {
            write(QStringLiteral("ok\t%1\t%2").arg(m_index + 1).arg(step));
            ++m_index;
            m_clock.restart();
            if (m_index == m_steps.size()) {
                write(QStringLiteral("finished"));
                if (!m_closing)
                    m_timer.stop();
            }
        } else if (!m_why.isEmpty() || m_clock.elapsed() > m_stepMs) {
            write(QStringLiteral("failed\t%1\t%2\t%3")
                      .arg(m_index + 1)
                      .arg(step, m_why.isEmpty() ? QStringLiteral("timed out; ") + scene() : m_why));
            write(QStringLiteral("stopped"));
            m_timer.stop();
            m_index = m_steps.size();
        }
        m_busy = false;
    }

    bool run(const QStringList &fields)
    {
        const QString verb = fields.value(0);
        const QString name = fields.value(1);
        const QString text = fields.value(2);
        if (verb == QLatin1String("trigger"))
            return trigger(name);
        if (verb == QLatin1String("click"))
            return click(name);
        if (verb == QLatin1String("click-item"))
            return clickItem(name, text);
        if (verb == QLatin1String("click-tab"))
            return clickTab(name, text);
        if (verb == QLatin1String("choose"))
            return choose(name, text);
        if (verb == QLatin1String("type"))
            return type(name, text);
        if (verb == QLatin1String("open-file"))
            return openFile(name);
        if (verb == QLatin1String("wait-text"))
            return shows(name, text);
        if (verb == QLatin1String("dump"))
            return dump(name);
        if (verb == QLatin1String("close")) {
            m_closing = true;
            QTimer::singleShot(0, qApp, &QApplication::closeAllWindows);
            return true;
        }
        m_why = QStringLiteral("unknown step");
        return false;
    }

    // A window may refuse to close while work ends (it says so in a box):
    // the box is answered and the close asked for again, twice a second.
    void keepClosing()
    {
        if (m_clock.elapsed() < 500)
            return;
        m_clock.restart();
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            write(QStringLiteral("refused\t") + box->text());
            box->done(0);
            return;
        }
        QApplication::closeAllWindows();
    }

    // What was on the screen, for a step that timed out.
    static QString scene()
    {
        QStringList parts;
        if (QWidget *modal = QApplication::activeModalWidget()) {
            parts << QStringLiteral("modal %1 \"%2\" (%3)")
                         .arg(QString::fromLatin1(modal->metaObject()->className()), modal->windowTitle(),
                              modal->objectName());
            if (auto *box = qobject_cast<QMessageBox *>(modal))
                parts << box->text();
        }
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->isVisible())
                parts << QStringLiteral("window %1 (%2)")
                             .arg(QString::fromLatin1(window->metaObject()->className()), window->objectName());
        }
        return parts.join(QStringLiteral("; "));
    }

    // Where a person can act now: inside the modal dialog, or the windows.
    static QList<QWidget *> reachable()
    {
        if (QWidget *modal = QApplication::activeModalWidget())
            return {modal};
        QList<QWidget *> windows;
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->isVisible())
                windows << window;
        }
        return windows;
    }

    static QString plainText(QString text) { return text.remove(QLatin1Char('&')); }

    static bool named(QWidget *widget, const QString &name)
    {
        if (widget->objectName() == name || widget->accessibleName() == name)
            return true;
        auto *button = qobject_cast<QAbstractButton *>(widget);
        return button != nullptr && plainText(button->text()) == name;
    }

    template <typename T = QWidget>
    static T *find(const QString &name)
    {
        for (QWidget *root : reachable()) {
            QList<T *> candidates = root->findChildren<T *>();
            if (auto *self = qobject_cast<T *>(root))
                candidates.prepend(self);
            for (T *widget : candidates) {
                if (widget->isVisible() && named(widget, name))
                    return widget;
            }
        }
        return nullptr;
    }

    bool trigger(const QString &name)
    {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            for (QAction *action : window->findChildren<QAction *>(name)) {
                if (!action->isEnabled() || QApplication::activeModalWidget() != nullptr)
                    return false;
                QTimer::singleShot(0, action, &QAction::trigger);
                return true;
            }
        }
        return false;
    }

    // The click is queued: a dialog it opens runs its own loop, in which the
    // robot goes on with the next steps.
    static void clickAt(QWidget *widget, const QPoint &point)
    {
        QPointer<QWidget> target(widget);
        QTimer::singleShot(0, qApp, [target, point]() {
            if (target)
                QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, point);
        });
    }

    bool click(const QString &name)
    {
        QWidget *widget = find(name);
        if (widget == nullptr || !widget->isEnabled())
            return false;
        clickAt(widget, widget->rect().center());
        return true;
    }

    bool clickItem(const QString &tableName, const QString &text)
    {
        auto *table = find<QTableWidget>(tableName);
        if (table == nullptr || !table->isEnabled())
            return false;
        const QList<QTableWidgetItem *> items = table->findItems(text, Qt::MatchExactly);
        if (items.isEmpty())
            return false;
        clickAt(table->viewport(), table->visualItemRect(items.first()).center());
        return true;
    }

    bool clickTab(const QString &tabsName, const QString &text)
    {
        auto *tabs = find<QTabWidget>(tabsName);
        if (tabs == nullptr || !tabs->isEnabled())
            return false;
        for (int index = 0; index < tabs->count(); ++index) {
            if (tabs->tabText(index) == text) {
                clickAt(tabs->tabBar(), tabs->tabBar()->tabRect(index).center());
                return true;
            }
        }
        return false;
    }

    bool choose(const QString &comboName, const QString &text)
    {
        auto *combo = find<QComboBox>(comboName);
        if (combo == nullptr || !combo->isEnabled())
            return false;
        const int index = combo->findText(text);
        if (index < 0)
            return false;
        auto *model = qobject_cast<QStandardItemModel *>(combo->model());
        if (model != nullptr && !model->item(index)->isEnabled()) {
            m_why = QStringLiteral("the entry cannot be chosen");
            return false;
        }
        combo->setCurrentIndex(index);
        return true;
    }

    bool type(const QString &fieldName, const QString &text)
    {
        auto *field = find<QLineEdit>(fieldName);
        if (field == nullptr || !field->isEnabled() || field->isReadOnly())
            return false;
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
        return true;
    }

    bool openFile(const QString &path)
    {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return false;
        const QString fileName = QFileInfo(path).fileName();
        for (const QString &filter : dialog->nameFilters()) {
            const QRegularExpression patterns(QStringLiteral("\\((.*)\\)"));
            const QString inside = patterns.match(filter).captured(1);
            for (const QString &pattern : inside.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                const QRegularExpression wildcard(QRegularExpression::wildcardToRegularExpression(pattern));
                if (wildcard.match(fileName).hasMatch()) {
                    dialog->selectNameFilter(filter);
                    break;
                }
            }
        }
        // Typed into the file name field, as a person does: selectFile()
        // leaves a field that has the focus alone.
        if (auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            edit->setText(path);
        else
            dialog->selectFile(path);
        if (dialog->selectedFiles().value(0) != path) {
            m_why = QStringLiteral("the file dialog did not take the path");
            return false;
        }
        QPointer<QFileDialog> target(dialog);
        // As the Open button does (accept() is not public).
        QTimer::singleShot(0, qApp, [target]() {
            if (target)
                QMetaObject::invokeMethod(target, "accept");
        });
        return true;
    }

    bool shows(const QString &name, const QString &text)
    {
        QWidget *widget = find(name);
        if (auto *label = qobject_cast<QLabel *>(widget))
            return label->text() == text;
        if (auto *button = qobject_cast<QAbstractButton *>(widget))
            return plainText(button->text()) == text;
        if (auto *edit = qobject_cast<QLineEdit *>(widget))
            return edit->text() == text;
        return false;
    }

    bool dump(const QString &tableName)
    {
        auto *table = find<QTableWidget>(tableName);
        if (table == nullptr)
            return false;
        for (int row = 0; row < table->rowCount(); ++row) {
            QStringList cells{QStringLiteral("row"), tableName};
            for (int column = 0; column < table->columnCount(); ++column) {
                const QTableWidgetItem *item = table->item(row, column);
                cells << (item != nullptr ? item->text() : QString());
            }
            write(cells.join(QLatin1Char('\t')));
        }
        return true;
    }

    QStringList m_steps;
    QFile m_log;
    int m_stepMs;
    int m_index = 0;
    bool m_busy = false;
    bool m_closing = false;
    QString m_why;
    QTimer m_timer;
    QElapsedTimer m_clock;
};

void startRobot()
{
    const QString scriptPath = qEnvironmentVariable("KVN_UI_ROBOT_SCRIPT");
    if (scriptPath.isEmpty())
        return;
    QFile script(scriptPath);
    if (!script.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QStringList steps;
    for (const QString &line : QString::fromUtf8(script.readAll()).split(QLatin1Char('\n'))) {
        if (!line.trimmed().isEmpty() && !line.startsWith(QLatin1Char('#')))
            steps << line;
    }
    bool ok = false;
    int stepMs = qEnvironmentVariableIntValue("KVN_UI_ROBOT_STEP_MS", &ok);
    if (!ok || stepMs <= 0)
        stepMs = 120000;
    // Started once the event loop runs: the application object is not
    // finished when the start-up routines are called.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [steps, stepMs]() {
            if (qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr)
                new UiRobot(steps, qEnvironmentVariable("KVN_UI_ROBOT_LOG"), stepMs);
        },
        Qt::QueuedConnection);
}

// The programs this one starts (a shell, 7-Zip) are not to carry it.
struct DropPreload {
    DropPreload() { unsetenv("LD_PRELOAD"); }
} dropPreload;

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(startRobot)
