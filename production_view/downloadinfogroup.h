#pragma once

// The framed "Download Infomation" panel left of the run switch. For now it
// shows its title only; the counters come with the device tables.

#include "devicetypes.h"

#include <QVariant>
#include <QWidget>

class QLabel;

class DownloadInfoGroup : public QWidget
{
    Q_OBJECT
public:
    DownloadInfoGroup(const QString &title, QWidget *parent = nullptr);

    void setTitle(const QString &title);
    QString title() const;

public slots:
    void slotDeviceConnectTestFinished(const QVariant &info, EDeviceType type, bool result,
                                       const QVariantMap &stepResultInfoMap);
    void slotRunFinished(bool result, const QVariantMap &resultInfoMap);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_titleLabel = nullptr;
};
