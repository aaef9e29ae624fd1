/*
 * Posts a marker to the application object and processes events in slices of up to 10 ms until the
 * marker is taken or time runs out.
 */
#include "postedevents.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QMetaObject>

#include <memory>

namespace kvntest {

bool waitForPostedEvents(int timeoutMs)
{
    // Shared with the lambda, which may still run after a timeout has ended this call.
    auto taken = std::make_shared<bool>(false);
    QMetaObject::invokeMethod(QCoreApplication::instance(), [taken]() { *taken = true; }, Qt::QueuedConnection);
    const QDeadlineTimer deadline(timeoutMs);
    while (!*taken && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return *taken;
}

}  // namespace kvntest
