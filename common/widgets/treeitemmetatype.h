#pragma once

#include <QMetaType>
#include <QTreeWidgetItem>

// The row widgets' signals carry their tree item; as a meta type it can cross
// queued connections and be recorded by signal spies.
Q_DECLARE_METATYPE(QTreeWidgetItem *)
