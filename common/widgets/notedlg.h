#pragma once

#include "notedialoglayout.h"

#include <QDialog>
#include <QString>

// A notice read from a text file, with "Not prompt again" and "Close"; both
// only close the dialog. A file that cannot be read gives an empty notice.
class NoteDlg : public QDialog
{
    Q_OBJECT
public:
    explicit NoteDlg(const QString &path, QWidget *parent = nullptr);

protected:
    void changeEvent(QEvent *event) override;

private:
    void initUi();
    void connectSignals();
    void retranslateUi();

    NoteDialogWidgets m_widgets;
    QString m_noticeText;
};
