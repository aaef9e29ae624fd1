#pragma once

#include <QDialog>
#include <QString>

#include <functional>

class QLabel;
class QToolButton;
class QVBoxLayout;

// The About box of both main windows: logo, product title, version and the
// notice and credit lines. Three quick presses on the version (each within
// 500 ms of the one before) emit signalVersionBtnClicked().
class AboutDlg : public QDialog
{
    Q_OBJECT
public:
    static constexpr qint64 QuickPressMs = 500;

    explicit AboutDlg(const QString &title, QWidget *parent = nullptr);

    // Tests only: the clock of the version presses, in milliseconds since the
    // epoch; an empty function restores the system clock.
    void setClockForTests(std::function<qint64()> clock);

signals:
    void signalVersionBtnClicked();

public slots:
    void slotVersionBtnPressed();

protected:
    void changeEvent(QEvent *event) override;

private:
    void initUi();
    void connectSignals();
    void retranslateUi();
    void loadQss();

    QVBoxLayout *m_mainLayout = nullptr;
    QLabel *m_logoLabel = nullptr;
    QLabel *m_titleLabel = nullptr;
    QToolButton *m_versionButton = nullptr;
    QLabel *m_purposeLabel = nullptr;
    QLabel *m_copyrightLabel = nullptr;
    QLabel *m_toolkitLabel = nullptr;
    QLabel *m_archiverLabel = nullptr;
    QToolButton *m_okButton = nullptr;

    qint64 m_lastPressMs = 0;
    int m_pressCount = 0;
    QString m_title;
    std::function<qint64()> m_clock;
};
