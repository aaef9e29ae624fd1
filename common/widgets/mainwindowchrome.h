#pragma once

// What the two main windows of the programming tool (develop and production
// build) share around their own content: the interface language (its
// translators, the programs' and Qt's own, installed before the window makes
// any text; the "Language" menu with English and Chinese, ticked as
// config.ini says; the live switch, which config.ini remembers), the status
// bar and the application style sheet. A window makes one first thing in its
// constructor, keeps it and calls its retranslateUi from its own.

#include <QObject>
#include <QString>

class QAction;
class QMainWindow;
class QMenu;
class QStatusBar;
class QTranslator;

class MainWindowChrome : public QObject
{
    Q_OBJECT
public:
    // Installs the translation of the language config.ini holds.
    explicit MainWindowChrome(QMainWindow *window);

    // Adds the "Language" menu, with its two checkable actions, to menu.
    QMenu *addLanguageMenu(QMenu *menu);
    // The window's status bar, named objectName, without a size grip.
    void initStatusBar(const QString &objectName);
    // The window's sheet for the whole application (its dialogs take it too),
    // with the fields' placeholder colours kept.
    void loadQss(const QString &path);

    void retranslateUi();

private slots:
    void slotLanguageActionTriggered();

private:
    void loadTranslation(int language);

    QMainWindow *m_window = nullptr;
    QTranslator *m_translator = nullptr;    // the programs' own texts
    QTranslator *m_qtTranslator = nullptr;  // Qt's texts: standard buttons, file dialogs
    QStatusBar *m_statusBar = nullptr;
    QMenu *m_languageMenu = nullptr;
    QAction *m_englishAction = nullptr;
    QAction *m_chineseAction = nullptr;
};
