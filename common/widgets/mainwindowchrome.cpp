/*
 * Sets up the interface language, the language menu, the status bar and the application sheet for
 * one main window. The constructor installs the stored language through loadTranslation; a pick in
 * the menu takes the same path from slotLanguageActionTriggered and is then stored in
 * AppConfigInfo. The menu and its actions are made without text, which retranslateUi fills in, so
 * it has to run after addLanguageMenu; initStatusBar runs it once itself.
 */
#include "mainwindowchrome.h"

#include "appconfiginfo.h"
#include "apptranslation.h"
#include "fieldstyle.h"
#include "stylesheet.h"

#include <QAction>
#include <QApplication>
#include <QDebug>
#include <QMainWindow>
#include <QMenu>
#include <QStatusBar>
#include <QTranslator>

MainWindowChrome::MainWindowChrome(QMainWindow *window)
    : QObject(window)
    , m_window(window)
{
    // The translators outlive the window, as the application's language
    // does.
    m_translator = new QTranslator(qApp);
    m_qtTranslator = new QTranslator(qApp);
    loadTranslation(AppConfigInfo::instance().getLanguage());
}

QMenu *MainWindowChrome::addLanguageMenu(QMenu *menu)
{
    m_languageMenu = menu->addMenu(QString());
    m_languageMenu->setObjectName(QStringLiteral("LanguageMenu"));
    m_englishAction = m_languageMenu->addAction(QString());
    m_englishAction->setObjectName(QStringLiteral("EnglishAction"));
    m_englishAction->setCheckable(true);
    m_chineseAction = m_languageMenu->addAction(QString());
    m_chineseAction->setObjectName(QStringLiteral("ChineseAction"));
    m_chineseAction->setCheckable(true);
    // Any stored language other than English ticks Chinese, so exactly one action starts out
    // ticked.
    const bool english = AppConfigInfo::instance().getLanguage() == AppTranslation::english;
    m_englishAction->setChecked(english);
    m_chineseAction->setChecked(!english);
    connect(m_englishAction, &QAction::triggered, this, &MainWindowChrome::slotLanguageActionTriggered);
    connect(m_chineseAction, &QAction::triggered, this, &MainWindowChrome::slotLanguageActionTriggered);
    return m_languageMenu;
}

void MainWindowChrome::initStatusBar(const QString &objectName)
{
    // QMainWindow creates its status bar on the first call of statusBar() and owns it.
    m_statusBar = m_window->statusBar();
    m_statusBar->setObjectName(objectName);
    m_statusBar->setSizeGripEnabled(false);
    retranslateUi();
}

void MainWindowChrome::loadQss(const QString &path)
{
    StyleSheet::applyToApplication(path);
    // The sheets' text colours would paint placeholders like typed text.
    keepPlaceholderColours();
}

void MainWindowChrome::loadTranslation(int language)
{
    if (!AppTranslation::apply(m_translator, m_qtTranslator, language))
        qWarning().noquote() << QStringLiteral("Can not load translation ") + AppTranslation::file(language);
}

void MainWindowChrome::slotLanguageActionTriggered()
{
    // sender() is null when the slot is called directly rather than by a signal; the check below
    // then returns without touching the language.
    const bool english = sender() == m_englishAction;
    if (!english && sender() != m_chineseAction)
        return;
    // Qt has already toggled the clicked action, so picking the ticked language again would leave
    // neither ticked. Setting both restores the pair, and setChecked does not emit triggered, so
    // the slot is not entered again.
    m_englishAction->setChecked(english);
    m_chineseAction->setChecked(!english);
    const int language = english ? AppTranslation::english : AppTranslation::chinese;
    loadTranslation(language);
    AppConfigInfo::instance().setLanguage(language);
}

void MainWindowChrome::retranslateUi()
{
    // Both pointers stay null until addLanguageMenu and initStatusBar have run, so a language
    // change may arrive before either.
    if (m_languageMenu != nullptr) {
        m_languageMenu->setTitle(tr("Language"));
        m_languageMenu->setAccessibleName(tr("Language"));
        m_englishAction->setText(tr("English"));
        m_chineseAction->setText(tr("Chinese"));
    }
    if (m_statusBar != nullptr)
        m_statusBar->setAccessibleName(tr("Status"));
}
