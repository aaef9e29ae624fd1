#pragma once

// Asks whether the configuration is exported unlocked (importable in develop
// and production mode) or locked (production mode only), then for the archive
// file; emits signalExportConfig while still open and closes accepted. The
// file dialog goes through DialogSeam.

#include <QDialog>
#include <QString>

class QLabel;
class QRadioButton;
class QToolButton;
class QVBoxLayout;

class ExportConfigDlg : public QDialog
{
    Q_OBJECT
public:
    explicit ExportConfigDlg(QWidget *parent = nullptr);

    // The archive path for a name chosen in the file dialog: ".kvnarc" is
    // appended unless the name already ends with it (case-sensitive).
    static QString archivePathFor(const QString &chosen);

signals:
    void signalExportConfig(const QString &filePath, bool isLocked);

public slots:
    void slotOkBtnClicked();
    void slotCancelBtnClicked();

private:
    void initUi();
    void connectSignals();
    void retranslateUi();
    void loadQss();
    void fitHeight();

    QVBoxLayout *layout = nullptr;
    QRadioButton *unlockedButton = nullptr;
    QRadioButton *lockedButton = nullptr;
    QLabel *unlockedLabel = nullptr;
    QLabel *lockedLabel = nullptr;
    QToolButton *cancelButton = nullptr;
    QToolButton *okButton = nullptr;
};
