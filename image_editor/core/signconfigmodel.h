#pragma once

#include <QMetaType>
#include <QString>

namespace ImageEditor {

// What the key generator dialog asks the key generation thread to make.
struct SignConfigModel
{
    bool useCustomCA = false;
    QString caKeyPath;   // a given CA's private key (PEM)
    QString caCertPath;  // a given CA's certificate (PEM)
    int keyType = 0;     // 0: prime256v1, else SM2
    int digestType = 0;  // 0: sha256, else sm3
    QString years;       // validity in years, decimal
    QString serialNumber;
    QString password;    // pass phrase of every private key made
    bool secondarySrk = false;  // SRKs become CAs that issue one SGK each
};

// Registers the record for queued signals under the name "SignConfigModel".
void registerSignConfigModel();

}  // namespace ImageEditor

Q_DECLARE_METATYPE(ImageEditor::SignConfigModel)
