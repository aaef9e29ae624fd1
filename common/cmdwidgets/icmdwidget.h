#pragma once

// Base of the parameter panels: one panel edits the parameters of one
// command type. Every control sits inside contentWidget, which the command
// dialog hides and shows to switch panels.
//
// setParameters writes the panel into the command (the map arrives empty);
// at the first fault it shows an "Error" box and returns false with no key
// written. getParameters fills the panel from a stored command; a missing key
// or a value that matches no item leaves its control as it is.

#include "devicetypes.h"

#include <QWidget>

class ICmdWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ICmdWidget(QWidget *parent = nullptr);

    virtual bool setParameters(DownloadCommand &cmd) = 0;
    virtual void getParameters(const DownloadCommand &cmd) = 0;

    QWidget *contentWidget = nullptr;

protected:
    // The "Error" warning box with message; always false, for
    // `return refuse(...)` in setParameters.
    bool refuse(const QString &message);
};
