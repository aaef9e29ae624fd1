#pragma once

#include "imgbasewidget.h"

class QLabel;
class QToolButton;
class PlainTextBrowser;

namespace ImageEditor {

class FileSelectWidget;

// The last page of the controller dock: the output image's path, the
// Generate button and the panel that shows the builder's output.
class ImgOutputWidget : public ImgBaseWidget
{
    Q_OBJECT
public:
    explicit ImgOutputWidget(QWidget *parent = nullptr);

    QString getOutputpath() const;

    // Sets "output_path"; an empty path, or one with a line break (which
    // would split the message line that reports it), is refused with a box.
    bool getImageInfo(QJsonObject &info) override;
    // Takes "output_path" unless it is JSON null (a missing key empties it).
    void setImageInfo(const QJsonObject &info) override;

signals:
    void signalGenerateBtnClicked();

public slots:
    // Appends the text as a new paragraph and logs it at info level; the log
    // echoes it on one line of standard output whatever it holds.
    void slotAddLogs(const QString &log);
    // The same for the whole output of one builder run, which the log echoes
    // with its lines as the builder printed them.
    void slotAddBuilderOutput(const QString &output);

private slots:
    void slotFileSelectBtnClicked();

protected:
    void changeEvent(QEvent *event) override;

private:
    void initUi();
    void connectSignals();
    void retranslateUi();

    QLabel *descLabel = nullptr;
    FileSelectWidget *fileSelectWidget = nullptr;
    QToolButton *generateButton = nullptr;
    PlainTextBrowser *logBrowser = nullptr;
};

}  // namespace ImageEditor
