/*
 * Assembles a dock around a text browser and a custom title bar whose three button signals come
 * back to slots here. A log line enters through slotAddLogs, which stamps it, picks its colour,
 * hands the raw text to Qt's message handler and then appends it to the browser. The visible texts
 * are set in retranslateUi, run once at construction and again on a language change.
 */
#include "logdock.h"

#include "logdocktitlewidget.h"
#include "logline.h"
#include "plaintextbrowser.h"
#include "stylesheet.h"

#include <QEvent>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTime>

namespace DevelopViews {

LogDock::LogDock(QWidget *parent) : QDockWidget(parent)
{
    setObjectName(QStringLiteral("LogDock"));
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                QDockWidget::DockWidgetFloatable);
    setAllowedAreas(Qt::AllDockWidgetAreas);
    // Must come first: retranslateUi and loadQss both dereference the widgets it creates.
    initUI();
    retranslateUi();
    loadQss();
}

void LogDock::initUI()
{
    m_textBrowser = new PlainTextBrowser(this);
    m_textBrowser->setObjectName(QStringLiteral("LogTextBrowser"));
    m_textBrowser->setContentsMargins(0, 0, 0, 0);
    m_textBrowser->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_textBrowser->setUndoRedoEnabled(false);
    setWidget(m_textBrowser);

    m_titleWidget = new LogDockTitleWidget(tr("Log Window"), this);
    setTitleBarWidget(m_titleWidget);
    connect(m_titleWidget, &LogDockTitleWidget::signalFloatBtnClicked, this, &LogDock::slotFloatBtnClicked);
    connect(m_titleWidget, &LogDockTitleWidget::signalCloseBtnClicked, this, &LogDock::slotCloseBtnClicked);
    connect(m_titleWidget, &LogDockTitleWidget::signalDeleteBtnClicked, this, &LogDock::slotClearAllText);
}

void LogDock::retranslateUi()
{
    // The window title also names the dock's entry in the "Views" menu.
    setWindowTitle(tr("Log Window"));
    m_titleWidget->setTitle(tr("Log Window"));
    m_textBrowser->setAccessibleName(tr("Log lines"));
}

void LogDock::loadQss()
{
    StyleSheet::apply(this, QStringLiteral(":/qss/docks.qss"));
    // Five lines in the sheet's font, so a run can be followed at any size.
    m_textBrowser->ensurePolished();
    // Measured after polishing, because until then fontMetrics may describe a font other than the
    // sheet's. With a line spacing of 16, a frame of 1 and a document margin of 4 the minimum is
    // 80 + 2 + 8 = 90 pixels.
    m_textBrowser->setMinimumHeight(5 * m_textBrowser->fontMetrics().lineSpacing() + 2 * m_textBrowser->frameWidth()
                                    + int(m_textBrowser->document()->documentMargin() * 2));
}

void LogDock::slotAddLogs(const QString &log, LogLevel level)
{
    if (log.isEmpty())
        return;
    const QString line = LogLine::stamped(log, QTime::currentTime());
    QTextCharFormat format = m_textBrowser->currentCharFormat();
    const QColor colour = LogLine::colourOf(level);
    if (colour.isValid())
        format.setForeground(colour);
    // The handler gets the text without the time stamp, which is made for the pane.
    LogLine::passToMessageHandler(log, level);
    m_textBrowser->setCurrentCharFormat(format);
    m_textBrowser->appendPlainText(line);
}

void LogDock::slotClearAllText()
{
    m_textBrowser->clear();
}

// Toggles, so one button both detaches the dock and puts it back.
void LogDock::slotFloatBtnClicked()
{
    setFloating(!isFloating());
}

void LogDock::slotCloseBtnClicked()
{
    close();
}

void LogDock::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDockWidget::changeEvent(event);
}

}  // namespace DevelopViews
