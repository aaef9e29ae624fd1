/*
 * Makes a set of signing keys and certificates by running gmssl step by step in a worker thread.
 * The constructor settles names, paths and a new output folder; run prepares the folders and input
 * files, makes a CA unless one was given, and then four SRKs, each with an SGK below it if asked
 * for. Every step puts its command line in the shared member arguments and calls runStep, which
 * blocks until the tool ends. The steps depend on files left by earlier ones, so the first failure
 * stops the run. Logs and finished certificates leave through signals.
 */
#include "signtoolthread.h"

#include "appfolder.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace ImageEditor {

namespace {

constexpr QFileDevice::Permissions kOwnerOnlyFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kOwnerOnlyFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

// Replaces the whole content of an existing file. The permissions are set while the file is still
// empty, so the text is not written under wider ones. The flush makes an error in writing out Qt's
// buffer count as a failure too.
bool writeTextFile(const QString &path, const QByteArray &text, QFileDevice::Permissions permissions)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.setPermissions(permissions);
    return file.write(text) == text.size() && file.flush();
}

// A certificate folder is never reused: a run in the same second as an
// earlier one gets a suffix.
QString freshFolder(const QString &base)
{
    QString folder = base;
    for (int n = 1; QFileInfo::exists(folder); ++n)
        folder = base + QStringLiteral("_%1").arg(n);
    return folder;
}

}  // namespace

void registerSignConfigModel()
{
    // The static makes the registration happen once, however often the function is called.
    static const int id = qRegisterMetaType<SignConfigModel>("SignConfigModel");
    Q_UNUSED(id);
}

SignToolThread::SignToolThread(const SignConfigModel &model, QObject *parent)
    : QThread(parent), settings(model)
{
    registerSignConfigModel();
    curve = settings.keyType == 0 ? QStringLiteral("prime256v1") : QStringLiteral("SM2");
    digest = settings.digestType == 0 ? QStringLiteral("sha256") : QStringLiteral("sm3");
    bool ok = false;
    const int years = settings.years.toInt(&ok, 10);
    // Leap days are not counted: "2" gives 730 days. Text that is not a decimal number gives 0.
    days = ok ? years * 365 : 0;
    toolFolder = AppFolder::path() + QStringLiteral("/tools/signing_tool");
    certFolder = freshFolder(toolFolder + QStringLiteral("/certs/")
                             + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss")));
    // Created already here so that the name is taken: another thread object made in the same
    // second finds the folder and moves on to the suffix.
    QDir().mkpath(certFolder);
    if (settings.useCustomCA) {
        // Given paths are complete file names, while the generated ones below are bases without an
        // extension. generateSRK relies on this difference when it picks the issuer's files.
        caKey = settings.caKeyPath;
        caCert = settings.caCertPath;
    } else {
        // The CA's private key stays with the other private keys, so crts
        // holds certificates only.
        caKey = keysFolder() + QStringLiteral("/CA1_%1_%2_v3_ca_key").arg(digest, curve);
        // Relative to the working directory of the process, which is the keys folder, so the CA
        // certificate is written there and not to crts.
        caCert = QStringLiteral("./CA1_%1_%2_v3_ca_crt").arg(digest, curve);
    }
    gmsslPath = toolFolder + QStringLiteral("/linux64/bin/gmssl");
}

SignToolThread::~SignToolThread()
{
    // The owner waits for the run before it lets go of the thread.
    wait();
    qDebug() << "~SignToolThread";
}

QString SignToolThread::keysFolder() const
{
    return certFolder + QStringLiteral("/keys");
}

QString SignToolThread::crtsFolder() const
{
    return certFolder + QStringLiteral("/crts");
}

QString SignToolThread::configFile() const
{
    return toolFolder + QStringLiteral("/ca/openssl.cnf");
}

void SignToolThread::run()
{
    if (!QFileInfo(toolFolder).isDir()) {
        emit signalAddLogs(toolFolder + tr(" is not exist!"));
        return;
    }
    if (!QFileInfo(gmsslPath).isFile()) {
        emit signalAddLogs(tr("gmssl.exe can not be found!"));
        return;
    }
    if (!QDir().mkpath(crtsFolder()) || !QDir().mkpath(keysFolder())) {
        emit signalAddLogs(tr("Create certificate folder failed! Path: ") + certFolder);
        return;
    }
    // Done before the pass phrase file and the first key are written into the folder.
    QFile::setPermissions(keysFolder(), kOwnerOnlyFolder);
    // Has to come before the first gmssl call, as the steps read the pass phrase from
    // key_pass.txt.
    if (!createKeyFiles(keysFolder()))
        return;

    // The process lives and dies in this thread.
    process = std::make_unique<QProcess>();
    // The "./" and "temp/" names in the command lines, and the pass phrase file, are found
    // relative to this folder.
    process->setWorkingDirectory(keysFolder());
    // Puts error output into the same stream, so the single readAll in waitForFinished collects
    // both in order.
    process->setProcessChannelMode(QProcess::MergedChannels);

    bool ok = true;
    if (!settings.useCustomCA && !generateCA()) {
        emit signalAddLogs(tr("generateCA failed!"));
        ok = false;
    }
    if (ok && settings.secondarySrk) {
        sgkList.clear();
        // The loop ends at the first failed index; the certificates finished before it stay on
        // disk.
        for (int i = 0; i < 4 && ok; ++i) {
            if (!generateSRKSGK(i)) {
                emit signalAddLogs(tr("Generate SRK SGK failed! SRK SGK Index: ") + QString::number(i));
                ok = false;
            }
        }
        // The SGK list is sent only when all four are made, whereas each SRK certificate is
        // reported as soon as it is ready.
        if (ok)
            emit signalSGKPemUpdated(sgkList);
    } else if (ok) {
        for (int i = 0; i < 4 && ok; ++i) {
            if (!generateSRK(i, false)) {
                emit signalAddLogs(tr("Generate SRK failed! SRK Index: ") + QString::number(i));
                ok = false;
            }
        }
    }
    // Destroyed before run returns, in the thread that created it, because a QProcess belongs to
    // its own thread.
    process.reset();
}

bool SignToolThread::createKeyFiles(const QString &keys)
{
    // The pass phrase stands on two lines because the pkcs8 steps name this file for both -passin
    // and -passout: gmssl follows OpenSSL in taking the first line for the input and the second
    // for the output. With one line the output pass phrase would be missing.
    const QByteArray line = settings.password.toUtf8() + '\n';
    if (!writeTextFile(keys + QStringLiteral("/key_pass.txt"), line + line, kOwnerOnlyFile)) {
        emit signalAddLogs(tr("Create key pass file failed!"));
        return false;
    }
    const QString temp = keys + QStringLiteral("/temp");
    QDir().mkpath(temp);
    // These files hold no secret, so others may read them, unlike the pass phrase file above.
    const QFileDevice::Permissions plain = kOwnerOnlyFile | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    // The ca command works with a serial number file and an index of issued certificates; this and
    // the next two files give it a starting state. The index begins empty.
    if (!writeTextFile(temp + QStringLiteral("/serial"), settings.serialNumber.toUtf8(), plain)) {
        emit signalAddLogs(tr("Create serial file failed!"));
        return false;
    }
    if (!writeTextFile(temp + QStringLiteral("/index.txt"), QByteArray(), plain)) {
        emit signalAddLogs(tr("Create index file failed!"));
        return false;
    }
    // Lets the index hold more than one certificate with the same subject.
    if (!writeTextFile(temp + QStringLiteral("/index.txt.attr"), "unique_subject = no\n", plain)) {
        emit signalAddLogs(tr("Create attr file failed!"));
        return false;
    }
    return true;
}

// Runs gmssl with the current content of arguments, so the caller sets that first. True means that
// the tool started, ended in time and returned 0.
bool SignToolThread::runStep()
{
    process->start(gmsslPath, arguments, QIODevice::ReadWrite);
    if (!process->waitForStarted()) {
        emit signalAddLogs(tr("Can not run ") + gmsslPath + QStringLiteral(": ") + process->errorString());
        return false;
    }
    // Nothing is ever typed in: a prompt must fail, not wait.
    process->closeWriteChannel();
    return waitForFinished();
}

bool SignToolThread::waitForFinished()
{
    // Blocks this thread for at most kStepTimeoutMs. A false result is taken as a timeout.
    const bool ended = process->waitForFinished(kStepTimeoutMs);
    if (!ended) {
        process->kill();
        // After the kill, waits for the process to be gone, so that its remaining output can be
        // read and the object is free for another start.
        process->waitForFinished();
    }
    // Read before the result is judged, so what a failed or stopped step printed still reaches the
    // log.
    const QString output = QString::fromLocal8Bit(process->readAll());
    if (!output.isEmpty()) {
        qInfo().noquote() << output;
        emit signalAddLogs(output);
    }
    if (!ended) {
        // The first argument is the gmssl command, for example "req", and so tells which step
        // hung.
        emit signalAddLogs(tr("The key tool did not finish in time and was stopped: ") + arguments.value(0));
        return false;
    }
    // The exit code means something only after a normal exit, so a crash is ruled out first.
    return process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
}

void SignToolThread::restrictToOwner(const QStringList &files)
{
    for (const QString &file : files) {
        // Relative names are taken from the keys folder, as gmssl does; an absolute path comes
        // through unchanged.
        const QString path = QDir(keysFolder()).absoluteFilePath(file);
        if (QFileInfo::exists(path))
            QFile::setPermissions(path, kOwnerOnlyFile);
    }
}

// Makes the curve parameters, then a self-signed certificate with its key, then the key in PKCS8
// form and the certificate in DER form. Later steps need caKey and caCert with ".pem" added.
bool SignToolThread::generateCA()
{
    emit signalAddLogs(QStringLiteral("\n****** Generating CA key and certificate ******\n"));
    const QString params = QStringLiteral("temp/ec-%1.pem").arg(curve);
    arguments = QStringList{"ecparam", "-out", params, "-name", curve, "-config", configFile()};
    if (!runStep())
        return false;
    emit signalAddLogs(QStringLiteral("Generated ec-%1.pem").arg(curve));

    // With -x509 and -newkey together, one call makes the key and signs the certificate with it,
    // so no separate request is needed. "ec:" is followed by the parameter file from the step
    // before.
    arguments = QStringList{"req", "-newkey", "ec:" + params, "-passout", "file:./key_pass.txt", "-" + digest,
                            "-subj", QStringLiteral("/CN=CA1_%1_%2_v3_ca/").arg(digest, curve), "-x509",
                            "-extensions", "v3_ca", "-keyout", "temp_ca.pem", "-out", caCert + ".pem", "-days",
                            QString::number(days), "-config", configFile(), "-verbose"};
    if (!runStep())
        return false;
    restrictToOwner({"temp_ca.pem"});
    emit signalAddLogs(tr("New key has been generated!"));

    for (const char *form : {"DER", "PEM"}) {
        const QString extension = QString::fromLatin1(form).toLower();
        // Reads the same temporary key in both rounds and writes caKey + ".der", then caKey +
        // ".pem". Input and output are both protected by the pass phrase from key_pass.txt.
        arguments = QStringList{"pkcs8", "-passin", "file:./key_pass.txt", "-passout", "file:./key_pass.txt",
                                "-topk8", "-inform", "PEM", "-outform", form, "-v2", "des3", "-in", "temp_ca.pem",
                                "-out", caKey + "." + extension};
        if (!runStep())
            return false;
        restrictToOwner({caKey + "." + extension});
        emit signalAddLogs(QStringLiteral("Key was wrapped in PKCS8 spec, outputed as %1 format!").arg(form));
    }

    arguments = QStringList{"x509", "-inform", "PEM", "-outform", "DER", "-in", caCert + ".pem", "-out", caCert + ".der"};
    if (!runStep())
        return false;
    // Removed only now, because both rounds of the loop above read it.
    QFile::remove(keysFolder() + QStringLiteral("/temp_ca.pem"));
    emit signalAddLogs(QStringLiteral("\n****** Generating CA key and certificate Finished ******\n"));
    return true;
}

// Makes a key, a certificate request and a certificate issued by the CA. isCa decides the role in
// the name and the extension file: true gives a certificate that can issue an SGK, false an end
// certificate.
bool SignToolThread::generateSRK(int index, bool isCa)
{
    emit signalAddLogs(QStringLiteral("\n****** Generating SRK key and certificate %1 ******\n").arg(index));
    if (!generateEncryptedKey(QStringLiteral("temp_srk.pem")))
        return false;

    const QString role = isCa ? QStringLiteral("ca") : QStringLiteral("usr");
    // Index 0 with sha256 and prime256v1 gives "SRK0_sha256_prime256v1_v3_usr", or "_v3_ca" at the
    // end for a CA. generateSRKSGK builds the latter name again to find these files, so a change
    // here has to be made there too.
    const QString name = QStringLiteral("SRK%1_%2_%3_v3_%4").arg(index).arg(digest, curve, role);
    const QString subject = QStringLiteral("/CN=%1/").arg(name);
    const QString certBase = crtsFolder() + QStringLiteral("/") + name + QStringLiteral("_crt");
    const QString keyBase = QStringLiteral("./") + name + QStringLiteral("_key");

    arguments = QStringList{"req", "-new", "-batch", "-passin", "file:./key_pass.txt", "-subj", subject,
                            "-key", "./temp_srk.pem", "-out", "./temp_srk_req.pem", "-config", configFile()};
    if (!runStep())
        return false;
    // The generated CA's names still lack their extension, while given paths already carry one.
    const QString issuerCert = settings.useCustomCA ? caCert : caCert + ".pem";
    const QString issuerKey = settings.useCustomCA ? caKey : caKey + ".pem";
    // -batch keeps the command from asking for confirmation, which would fail as the input is
    // closed. -passin opens the issuer's key, so an encrypted key of a given CA must have the same
    // pass phrase as the new keys.
    arguments = QStringList{"ca", "-batch", "-passin", "file:./key_pass.txt", "-md", digest, "-outdir", "./temp",
                            "-in", "./temp_srk_req.pem", "-cert", issuerCert, "-keyfile", issuerKey, "-extfile",
                            toolFolder + (isCa ? QStringLiteral("/ca/v3_ca.cnf") : QStringLiteral("/ca/v3_usr.cnf")),
                            "-out", certBase + ".pem", "-days", QString::number(days), "-config", configFile()};
    if (!runStep())
        return false;
    if (!exportKeyPair(certBase, keyBase, QStringLiteral("temp_srk")))
        return false;
    // Comes after exportKeyPair, which has checked that the certificate file is there.
    emit signalRootKeyPemUpdated(certBase + ".pem", index);
    emit signalAddLogs(QStringLiteral("\n****** Generating SRK key and certificate %1 finished! ******\n").arg(index));
    return true;
}

// The SRK goes first because its certificate and key issue the SGK made afterwards.
bool SignToolThread::generateSRKSGK(int index)
{
    if (!generateSRK(index, true))
        return false;
    emit signalAddLogs(QStringLiteral("\n****** Generating SGK key and certificate %1 ******\n").arg(index));
    // Must equal the name generateSRK builds when isCa is true, or the issuer's files are not
    // found.
    const QString srkName = QStringLiteral("SRK%1_%2_%3_v3_ca").arg(index).arg(digest, curve);
    const QString issuerCert = crtsFolder() + QStringLiteral("/") + srkName + QStringLiteral("_crt.pem");
    const QString issuerKey = QStringLiteral("./") + srkName + QStringLiteral("_key.pem");

    if (!generateEncryptedKey(QStringLiteral("temp_sgk.pem")))
        return false;

    // The SGK of SRK 0 with sha256 and prime256v1 is named "SGK0_1_sha256_prime256v1_v3_usr".
    const QString name = QStringLiteral("SGK%1_1_%2_%3_v3_usr").arg(index).arg(digest, curve);
    const QString certBase = crtsFolder() + QStringLiteral("/") + name + QStringLiteral("_crt");
    const QString keyBase = QStringLiteral("./") + name + QStringLiteral("_key");
    arguments = QStringList{"req", "-new", "-batch", "-passin", "file:./key_pass.txt", "-subj",
                            QStringLiteral("/CN=%1/").arg(name), "-key", "./temp_sgk.pem", "-out",
                            "./temp_sgk_req.pem", "-config", configFile()};
    if (!runStep())
        return false;
    arguments = QStringList{"ca", "-batch", "-md", digest, "-outdir", "./", "-passin", "file:./key_pass.txt",
                            "-in", "./temp_sgk_req.pem", "-cert", issuerCert, "-keyfile", issuerKey, "-extfile",
                            toolFolder + QStringLiteral("/ca/v3_usr.cnf"), "-out", certBase + ".pem", "-days",
                            QString::number(days), "-config", configFile()};
    if (!runStep())
        return false;
    if (!exportKeyPair(certBase, keyBase, QStringLiteral("temp_sgk")))
        return false;
    // Added only after a successful export. As run counts upwards, the position in the list equals
    // the SRK index.
    sgkList << certBase + ".pem";
    emit signalAddLogs(QStringLiteral("****** Generating SGK key and certificate %1 finished! ******").arg(index));
    return true;
}

// Works in two steps: ecparam writes a new key without encryption, then ec rewrites the same file
// encrypted with the pass phrase. The later steps expect that encrypted form.
bool SignToolThread::generateEncryptedKey(const QString &keyFile)
{
    arguments = QStringList{"ecparam", "-out", "./" + keyFile, "-name", curve, "-genkey", "-config", configFile()};
    if (!runStep())
        return false;
    // Applied between the two steps, while the key in the file is still unencrypted.
    restrictToOwner({keyFile});
    arguments = QStringList{"ec", "-in", "./" + keyFile, "-des3", "-passout", "file:./key_pass.txt",
                            "-out", "./" + keyFile, "-config", configFile()};
    return runStep();
}

// Writes the DER copy of a PEM certificate that already exists, and the key in both PKCS8 forms.
// tempBase without extension names both the key and the request: "temp_srk" stands for
// temp_srk.pem and temp_srk_req.pem.
bool SignToolThread::exportKeyPair(const QString &certBase, const QString &keyBase, const QString &tempBase)
{
    arguments = QStringList{"x509", "-inform", "PEM", "-outform", "DER", "-in", certBase + ".pem",
                            "-out", certBase + ".der"};
    if (!runStep())
        return false;
    for (const char *form : {"DER", "PEM"}) {
        const QString out = keyBase + "." + QString::fromLatin1(form).toLower();
        arguments = QStringList{"pkcs8", "-passin", "file:./key_pass.txt", "-passout", "file:./key_pass.txt",
                                "-topk8", "-inform", "PEM", "-outform", form, "-v2", "des3",
                                "-in", "./" + tempBase + ".pem", "-out", out};
        if (!runStep())
            return false;
        restrictToOwner({out});
    }
    // Both temporary files go once the exports are done. The next index uses the same names.
    QFile::remove(keysFolder() + "/" + tempBase + ".pem");
    QFile::remove(keysFolder() + "/" + tempBase + "_req.pem");
    // Only a certificate that is there is reported.
    if (!QFileInfo(certBase + ".pem").isFile()) {
        emit signalAddLogs(tr("Certificate was not made: ") + certBase + ".pem");
        return false;
    }
    return true;
}

void SignToolThread::slotReadOutput()
{
    if (process)
        emit signalAddLogs(QString::fromLatin1(process->readAllStandardOutput()));
}

void SignToolThread::slotReadError()
{
    if (process)
        emit signalAddLogs(QString::fromLatin1(process->readAllStandardError()));
}

}  // namespace ImageEditor
