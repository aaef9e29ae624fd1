#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

// A read-only path field with a select button. The holder opens its own file
// dialog on signalSelectBtnClicked() and puts the result in with setText().
class FileSelectWidget : public QWidget
{
    Q_OBJECT
public:
    explicit FileSelectWidget(QWidget *parent = nullptr);

    // Sets the field and its tooltip and emits signalTextChanged(), also when
    // the text is the same.
    void setText(const QString &text);
    QString text() const;

signals:
    void signalSelectBtnClicked();
    void signalTextChanged();

private:
    void initUi();
    void connectSignals();

    QLineEdit *pathLineEdit = nullptr;
    QToolButton *selectButton = nullptr;
};
