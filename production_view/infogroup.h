#pragma once

// A framed group with a title bar, styled by ":/qss/infogroup.qss". A derived
// class adds its content below the title bar in initContent() and calls
// initUi() from its own constructor (initContent is not reachable from here).

#include <QString>
#include <QWidget>

class QLabel;
class QVBoxLayout;

class InfoGroup : public QWidget
{
    Q_OBJECT
public:
    InfoGroup(const QString &title, QWidget *parent = nullptr);

    // The text of the title bar; the title given at construction stays.
    void setTitle(const QString &title);
    QString title() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    virtual void initContent() = 0;
    void initUi();

    QVBoxLayout *m_layout = nullptr;
    QLabel *m_titleLabel = nullptr;
    QString m_title;
};
