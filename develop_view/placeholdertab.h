#pragma once

// Common ground of the develop view's tab pages while their own work is not
// there yet: a titled, empty page that notes which of its operations the
// central widget called, in order, so that the relays can be checked. Each
// page keeps the signals and slots the central widget wires.

#include <QString>
#include <QStringList>
#include <QWidget>

class QLabel;

namespace DevelopViews {

class PlaceholderTab : public QWidget
{
    Q_OBJECT
public:
    PlaceholderTab(const QString &objectName, QWidget *parent);

    // Names of the operations called so far, oldest first.
    QStringList calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }

protected:
    void note(const QString &call) { m_calls.append(call); }
    // The page's title in the current language.
    virtual QString titleText() const = 0;
    void retranslateUi();
    void changeEvent(QEvent *event) override;

private:
    QLabel *m_titleLabel = nullptr;
    QStringList m_calls;
};

}  // namespace DevelopViews
