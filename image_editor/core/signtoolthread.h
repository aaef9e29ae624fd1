#pragma once

// Makes a set of signing keys and certificates with the key tool (gmssl, in
// the application folder under tools/signing_tool): a CA unless a given one is
// used, four super-root keys (SRK) and, in secondary mode, one signing key
// (SGK) per SRK issued by it. Every run gets a new certificate folder named by
// the time it was made; certificates go to its crts folder, private keys and
// the pass-phrase file to its keys folder, which is the layout the image
// builder reads (it finds keys/..._key.pem beside crts/..._crt.pem).
//
// Each step's exit status is checked: a failing step ends the run with its
// output shown. The key tool's standard input is closed, and a step that runs
// past kStepTimeoutMs is killed. Pass phrases reach the key tool only through
// the owner-only file key_pass.txt, never on a command line or in the log.

#include "signconfigmodel.h"

#include <QStringList>
#include <QThread>

#include <memory>

class QProcess;

namespace ImageEditor {

class SignToolThread : public QThread
{
    Q_OBJECT

public:
    static constexpr int kStepTimeoutMs = 120000;

    explicit SignToolThread(const SignConfigModel &model, QObject *parent = nullptr);
    ~SignToolThread() override;

    // The certificate folder of this run (made at construction).
    QString certificateFolder() const { return certFolder; }

signals:
    void signalAddLogs(QString log);
    void signalRootKeyPemUpdated(QString path, int index);
    void signalSGKPemUpdated(QStringList sgkList);

public slots:
    void slotReadOutput();
    void slotReadError();

protected:
    void run() override;

private:
    bool createKeyFiles(const QString &keysFolder);
    bool generateCA();
    bool generateSRK(int index, bool isCa);
    bool generateSRKSGK(int index);
    // A new key pair on the curve, its private key encrypted in place.
    bool generateEncryptedKey(const QString &keyFile);
    // The certificate also as DER, the key as PKCS#8 DER and PEM (owner
    // only), the temporary files removed; false when a step failed or the
    // certificate is not there.
    bool exportKeyPair(const QString &certBase, const QString &keyBase, const QString &tempBase);
    bool runStep();
    bool waitForFinished();
    // Private keys and what holds them stay readable by the owner only.
    void restrictToOwner(const QStringList &files);
    QString keysFolder() const;
    QString crtsFolder() const;
    QString configFile() const;

    SignConfigModel settings;
    std::unique_ptr<QProcess> process;
    QString curve;
    QString digest;
    int days = 0;
    QString toolFolder;
    QString certFolder;
    QString caKey;
    QString caCert;
    QString gmsslPath;
    QStringList arguments;
    QStringList sgkList;
};

}  // namespace ImageEditor
