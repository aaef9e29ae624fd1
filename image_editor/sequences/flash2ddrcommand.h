#pragma once

// One command of a DDR register-initialisation sequence and the sequence's
// form in the descriptor ("boot_image"."device_config", type
// "config_register"): an array of one-key objects such as
// {"set_bit": ["0xF4000800", "7"]} or {"delay_us": "5000"}.

#include "editorconstants.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace ImageEditor {

struct Flash2DDRCommand {
    QString id;  // fresh UUID text; empty for a command not created yet
    EFlash2DDRCmdType type = DDRCmdNone;
    QStringList params;
    // A loaded element that names none of the ten commands: kept as it was
    // found and written back unchanged (type stays DDRCmdNone).
    QJsonValue unknownElement = QJsonValue::Undefined;

    bool isUnknown() const { return type == DDRCmdNone && !unknownElement.isUndefined(); }
};

// JSON key to command type; walked in the sorted order of its keys.
const QMap<QString, EFlash2DDRCmdType> &jsonCmdMap();
// The JSON key of a type; empty for none.
QString ddrJsonKey(int type);

// Strings unchanged, numbers in their shortest decimal form ("7"), anything
// else empty.
QStringList parseVariantList2StringList(const QList<QVariant> &values);

// The commands of a "sequences" array, each with a fresh identifier. A
// "delay_us" given as a number loads as its decimal text. Elements that name
// none of the ten commands are kept unchanged, and a register map with an
// odd number of texts is kept too; both are described in `warnings`.
QList<Flash2DDRCommand> loadJsonSequence(const QJsonArray &sequence, QStringList *warnings = nullptr);
// The text of a DDR template: one JSON array. False with *reason (the
// parser's error, or that it is no array) for anything else.
bool readJsonSequenceText(const QByteArray &text, QJsonArray *sequence, QString *reason);
// The "sequences" array: one one-key object per command, every operand a
// string; kept unknown elements as they were.
QJsonArray sequenceToJson(const QList<Flash2DDRCommand> &sequence);

// The row text of a command: the register's name where the SoC has one.
QString ddrCmdDesc(const Flash2DDRCommand &cmd);
// The register's description and address, or the address alone.
QString ddrRegisterText(const QString &address);

}  // namespace ImageEditor

Q_DECLARE_METATYPE(ImageEditor::Flash2DDRCommand)
