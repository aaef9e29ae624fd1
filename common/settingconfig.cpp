/*
 * Turns the settings model into a scrambled XML document and back. Reading goes from a
 * size-bounded read through unscrambling, a check of the document's shape, the tree parser and a
 * count of the stage commands before the first value enters the model. Saving builds the whole
 * tree from a copy of the settings, has a refused own file moved aside, and then writes through
 * TargetFile. The reader adds to the lists already in the model, so init() and reload() reset it
 * first, while imports parse into a scratch instance of the same folder. Packaging works on a copy
 * whose image paths it rewrites.
 */
#include "settingconfig.h"

#include "appconfiginfo.h"
#include "appfolder.h"
#include "inputfile.h"
#include "refusedsettingfiles.h"
#include "reloadconfigerrortype.h"
#include "scramblekeys.h"
#include "targetfile.h"
#include "utils.h"
#include "xmltreeshape.h"

#include <QDebug>
#include <QDir>
#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

#include <memory>
#include <vector>

const QString SettingConfig::xml_name = QStringLiteral("settingconfig.kvnmfg");
const QString SettingConfig::image_util_name = QStringLiteral("imageutil.json");

namespace {

const QString kImagePathKey = QStringLiteral("imagePath");
const QString kImageFolderKey = QStringLiteral("imageFolder");

QString salt()
{
    return QString::fromLatin1(ScrambleKeys::kSettingFile);
}

// Parameters named here are stored through pathForFile and restored through pathFromFile; every
// other value is written and read as it is. A new parameter that holds a path has to be added
// here, or it stays absolute and no longer resolves when the file is carried to another folder.
bool isPathParameter(const QString &key)
{
    return key == kImagePathKey || key == kImageFolderKey;
}

QDomElement appendTextElement(QDomDocument &doc, QDomElement &parent, const QString &tag, const QString &text)
{
    QDomElement e = doc.createElement(tag);
    e.appendChild(doc.createTextNode(text));
    parent.appendChild(e);
    return e;
}

QString flagText(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// Flags are stored as numbers; only exactly 1 counts as set.
bool readFlag(const QDomElement &e)
{
    // Unreadable text converts to 0 and so counts as off: "1" and "01" are on, while "2", "true"
    // and an empty element are off. The flags kept in attributes are stricter, as they are
    // compared with the text "1" itself.
    bool ok = false;
    return e.text().toUInt(&ok, 10) == 1 && ok;
}

// A run start without words still gets its (empty) run, so that the model
// holds what a later read of the file yields.
void addMissingOtpRuns(SettingsModel &settings)
{
    // With an order of 8, 4 and words for 4 only, 8 gets an empty run. The writer then produces an
    // Address element without items for it, which reads back as the same empty run.
    for (unsigned int start : qAsConst(settings.otpWordOrder)) {
        if (!settings.otpWordMap.contains(start))
            settings.otpWordMap.insert(start, QVector<OTPWordModel>());
    }
}

}  // namespace

SettingConfig *SettingConfig::instance()
{
    // A program's folder never changes. A test points it at a folder of its
    // own (AppFolder::setPathForTests); the instance then starts over there,
    // as in a new process, instead of writing into the folder of an earlier
    // test. Instances of earlier folders stay alive: a worker that is still
    // ending may hold one.
    static QMutex mutex;
    // The vector holds pointers, so an instance keeps its address when the vector grows, and
    // pointers handed out earlier stay valid.
    static std::vector<std::unique_ptr<SettingConfig>> instances;
    const QString folder = AppFolder::path();
    QMutexLocker lock(&mutex);
    // Only the newest instance is compared. Going from folder A to B and back to A therefore
    // creates a third instance, which starts with a fresh model instead of the first one's.
    if (instances.empty() || instances.back()->applicationFolder != folder)
        instances.push_back(std::make_unique<SettingConfig>(folder));
    return instances.back().get();
}

// Without an application folder (no application object yet) there is no
// setting file: the empty path makes every read and write fail and log
// instead of touching a file in the root folder.
SettingConfig::SettingConfig(const QString &folder)
    : applicationFolder(folder), path(folder.isEmpty() ? QString() : folder + QLatin1Char('/') + xml_name)
{
}

// ---- Path rules: inside the application folder paths are stored relative
// to it, so a file carried to another installation resolves there.

QString SettingConfig::pathForFile(const QString &absolute) const
{
    // The slash belongs to the comparison: with the folder "/opt/tool", "/opt/tool/bin/a.bin"
    // becomes "bin/a.bin", but "/opt/tool2/a.bin" is no match and stays absolute.
    const QString prefix = applicationFolder + QLatin1Char('/');
    if (!applicationFolder.isEmpty() && absolute.startsWith(prefix, Qt::CaseSensitive))
        return absolute.mid(prefix.size());
    return absolute;
}

// Reverses pathForFile: "bin/a.bin" becomes the application folder plus "/bin/a.bin". An empty
// text stays empty, so that an image that was never chosen does not turn into the path of the
// folder itself.
QString SettingConfig::pathFromFile(const QString &stored) const
{
    if (!stored.isEmpty() && QDir::isRelativePath(stored))
        return applicationFolder + QLatin1Char('/') + stored;
    return stored;
}

// ---- Writer

namespace {

void writeBaseModel(QDomDocument &doc, QDomElement &root, const BaseSettingModel &base)
{
    QDomElement e = doc.createElement(QStringLiteral("Base"));
    appendTextElement(doc, e, QStringLiteral("SocType"), base.socType);
    appendTextElement(doc, e, QStringLiteral("IsLocked"), flagText(base.isLocked));
    appendTextElement(doc, e, QStringLiteral("ShowOTPWriteViewTips"), flagText(base.showOTPWriteViewTips));
    // Left out when empty; the reader then keeps the value the model has after its reset. Unlike
    // the image path, this one is stored and read back without the relative path rule.
    if (!base.productionPackagePath.isEmpty())
        appendTextElement(doc, e, QStringLiteral("ProductionPackagePath"), base.productionPackagePath);
    root.appendChild(e);
}

void writeOTPModel(QDomDocument &doc, QDomElement &root, const SettingsModel &settings)
{
    QDomElement otp = doc.createElement(QStringLiteral("OTP"));
    auto writeRun = [&](unsigned int start, const QVector<OTPWordModel> &words) {
        QDomElement run = doc.createElement(QStringLiteral("Address"));
        run.setAttribute(QStringLiteral("start"), QString::number(start));
        for (const OTPWordModel &word : words) {
            QDomElement item = doc.createElement(QStringLiteral("Item"));
            item.setAttribute(QStringLiteral("isRandom"), flagText(word.isRandom));
            item.setAttribute(QStringLiteral("value"), QString::number(word.value));
            run.appendChild(item);
        }
        otp.appendChild(run);
    };
    // A non-empty order list decides both the sequence and which runs are written, so a start
    // present in the map has to be in the list too. A start without words yields an empty run.
    // Without a list the runs follow the map, and isOrder is absent, which tells the reader to
    // leave the order list empty.
    if (!settings.otpWordOrder.isEmpty()) {
        otp.setAttribute(QStringLiteral("isOrder"), QStringLiteral("1"));
        for (unsigned int start : settings.otpWordOrder)
            writeRun(start, settings.otpWordMap.value(start));
    } else {
        for (auto it = settings.otpWordMap.cbegin(); it != settings.otpWordMap.cend(); ++it)
            writeRun(it.key(), it.value());
    }
    root.appendChild(otp);
}

void writeCustomSocModel(QDomDocument &doc, QDomElement &root, const QList<CustomSocModelItem> &socs)
{
    QDomElement e = doc.createElement(QStringLiteral("CustomSoc"));
    for (const CustomSocModelItem &soc : socs) {
        QDomElement item = doc.createElement(QStringLiteral("soc"));
        item.setAttribute(QStringLiteral("name"), soc.name);
        item.setAttribute(QStringLiteral("vid"), QString::number(soc.vid));
        item.setAttribute(QStringLiteral("pid"), QString::number(soc.pid));
        item.setAttribute(QStringLiteral("ref"), soc.ref);
        e.appendChild(item);
    }
    root.appendChild(e);
}

}  // namespace

bool SettingConfig::initSettingConfig(const QString &file, const SettingsModel &source) const
{
    // The missing runs are filled in on a copy, because callers pass settings that this method
    // must not change. save() and adoptSaved() do the same to the model itself, so that memory
    // matches the file.
    SettingsModel settings = source;
    addMissingOtpRuns(settings);

    QDomDocument doc;
    doc.appendChild(doc.createProcessingInstruction(QStringLiteral("xml"),
                                                    QStringLiteral("version=\"1.0\" encoding=\"utf-8\"")));
    QDomElement root = doc.createElement(QStringLiteral("Settings"));
    doc.appendChild(root);

    writeBaseModel(doc, root, settings.base);

    QDomElement imgProg = doc.createElement(QStringLiteral("ImgProg"));
    appendTextElement(doc, imgProg, QStringLiteral("ImagePath"), pathForFile(settings.imgProg.imagePath));
    appendTextElement(doc, imgProg, QStringLiteral("FlashType"), settings.imgProg.flashType);
    appendTextElement(doc, imgProg, QStringLiteral("FlashAddress"), settings.imgProg.flashAddress);
    appendTextElement(doc, imgProg, QStringLiteral("FlashWord"), settings.imgProg.flashWord);
    root.appendChild(imgProg);

    writeOTPModel(doc, root, settings);

    // writeBatchProdModel / writeDownloadCommand
    QDomElement batch = doc.createElement(QStringLiteral("BatchProd"));
    // Both stages are written even when their lists are empty. A command's id is not stored; the
    // reader creates a new one.
    auto writeDownloadCommand = [&](const QString &tag, const QList<DownloadCommand> &commands) {
        QDomElement stage = doc.createElement(tag);
        for (const DownloadCommand &cmd : commands) {
            QDomElement c = doc.createElement(QStringLiteral("cmd"));
            c.setAttribute(QStringLiteral("nameId"), QString::number(cmd.type));
            // The name only makes the document readable: parsing takes the command from nameId
            // alone, so a renamed command still loads, whereas a changed number would turn stored
            // commands into different ones.
            c.setAttribute(QStringLiteral("name"), RomCmdNameMap.value(static_cast<ECommandNames>(cmd.type)));
            for (auto it = cmd.params.cbegin(); it != cmd.params.cend(); ++it) {
                QDomElement p = doc.createElement(QStringLiteral("param"));
                p.setAttribute(QStringLiteral("key"), it.key());
                p.setAttribute(QStringLiteral("value"), isPathParameter(it.key()) ? pathForFile(it.value()) : it.value());
                c.appendChild(p);
            }
            stage.appendChild(c);
        }
        batch.appendChild(stage);
    };
    writeDownloadCommand(QStringLiteral("Open"), settings.openCommands);
    writeDownloadCommand(QStringLiteral("Close"), settings.closeCommands);
    root.appendChild(batch);

    writeCustomSocModel(doc, root, settings.customSocs);

    // A setting file the reader refused still holds what the user made; the
    // first write over it moves it aside, and one that cannot be moved is
    // not written over.
    if (isOwnFile(file) && !RefusedSettingFiles::instance()->keepBeforeReplacing(path))
        return false;

    // Written beside the target and renamed, so an interrupted or failed
    // write never leaves a truncated setting file behind.
    TargetFile out(file);
    if (!out.open()) {
        qCritical().noquote() << QStringLiteral("Cannot open configure file: ") + file;
        return false;
    }
    // The text leaves as Latin-1 while the reader decodes the bytes as UTF-8. The two agree only
    // for ASCII characters, so the scrambler's output has to stay within ASCII for a file to read
    // back unchanged.
    const QByteArray scrambled = Utils::Encrypt(doc.toString(4), salt()).toLatin1();
    // The commit is tried only after a complete write. When either fails, the pending write is
    // cancelled before the failure is logged.
    if (!out.write(scrambled) || !out.commit()) {
        out.cancelWriting();
        qCritical().noquote() << QStringLiteral("Cannot write configure file: ") + file;
        return false;
    }
    // Counts committed writes only, to whatever target, so saves under another name and package
    // files count as well as the folder's own setting file.
    ++writes;
    return true;
}

// ---- Reader

namespace {

// The stage whose commands, over every BatchProd section, pass the bound
// (counted before any is read, so a refused file leaves the model as it
// was); empty when none does.
QString overfullStage(const QDomElement &root)
{
    int open = 0;
    int close = 0;
    for (QDomElement section = root.firstChildElement(QStringLiteral("BatchProd")); !section.isNull();
         section = section.nextSiblingElement(QStringLiteral("BatchProd"))) {
        for (QDomElement stage = section.firstChildElement(); !stage.isNull(); stage = stage.nextSiblingElement()) {
            // Picks the counter by the same stage names the reader accepts; stages with other
            // names are skipped in both places. A stage added to the reader needs a counter here,
            // or its commands go unbounded.
            int *count = stage.tagName() == QLatin1String("Open")    ? &open
                         : stage.tagName() == QLatin1String("Close") ? &close
                                                                     : nullptr;
            if (count == nullptr)
                continue;
            for (QDomElement c = stage.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
                // The counters run on across sections because the reader appends them all to one
                // list: two sections whose Open stages each hold just over half the bound are
                // refused together. Exactly kMaxStageCommands commands still pass; the next one
                // refuses the file. Every child element counts, whatever its tag, as the reader
                // makes a command of each.
                if (++*count > SettingConfig::kMaxStageCommands)
                    return stage.tagName();
            }
        }
    }
    return QString();
}

}  // namespace

bool SettingConfig::isOwnFile(const QString &file) const
{
    if (path.isEmpty() || file.isEmpty())
        return false;
    const QFileInfo given(file);
    const QFileInfo own(path);
    // The plain comparison comes first since it also works when the file does not exist yet.
    if (given.absoluteFilePath() == own.absoluteFilePath())
        return true;
    // Catches the same file reached through a symbolic link. A missing file has an empty canonical
    // path, so without the test for empty two different missing files would count as one.
    const QString canonical = given.canonicalFilePath();
    return !canonical.isEmpty() && canonical == own.canonicalFilePath();
}

bool SettingConfig::parseSettingConfig(const QString &file)
{
    SettingFileRefusal refusal;
    const bool read = readSettingConfig(file, &refusal);
    // What the reader made of this folder's own file decides what its next
    // save does with it.
    if (isOwnFile(file)) {
        // The record is kept under path, not under the spelling the caller used, because
        // initSettingConfig asks about path before it writes. The record is shared by the whole
        // process, so a scratch instance that reads this folder's own file updates it too.
        if (read)
            RefusedSettingFiles::instance()->noteRead(path);
        else
            RefusedSettingFiles::instance()->noteRefused(path, refusal);
    }
    return read;
}

// Fills the model from the file, or fills refusal, which must not be null, and returns false.
// Every refusal comes before the loop over the sections, so a refused file leaves the model
// untouched. On success the commands, custom SoCs and OTP order are appended to what is there; a
// caller that does not start from a reset model gets them doubled.
bool SettingConfig::readSettingConfig(const QString &file, SettingFileRefusal *refusal)
{
    using EKind = SettingFileRefusal::EKind;
    QByteArray bytes;
    qint64 size = -1;
    switch (InputFile::readBounded(file, kMaxFileBytes, &bytes, &size)) {
    case InputFile::EReadStatus::Ok:
        break;
    case InputFile::EReadStatus::TooLarge:
        qCritical().noquote() << InputFile::tooLargeText(file, size, kMaxFileBytes);
        *refusal = {EKind::TooLarge, size, kMaxFileBytes, QString()};
        return false;
    case InputFile::EReadStatus::NotRegular:
        qCritical().noquote() << QStringLiteral("Cannot open configure file: ") + file;
        *refusal = {EKind::NotRegular, 0, 0, QString()};
        return false;
    default:
        qCritical().noquote() << QStringLiteral("Cannot open configure file: ") + file;
        *refusal = {EKind::Unreadable, 0, 0, QString()};
        return false;
    }
    // Whatever follows the first NUL byte is dropped before decoding, so only the text in front of
    // it has to unscramble into a valid document.
    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    const QString text = Utils::Uncrypt(QString::fromUtf8(bytes), salt());

    // Measured before the tree parser, which recurses per level, takes
    // minutes over thousands of declarations or attributes and expands every
    // reference to an entity, sees the text.
    const XmlTreeShape::Shape shape = XmlTreeShape::measure(text, kShapeLimits);
    // Only the first bound passed is reported, in the order of the tests below, even if the text
    // passes several. A value equal to its bound is still accepted.
    QString beyondBound;
    if (shape.entities > kMaxEntities) {
        beyondBound = QStringLiteral("an entity declared in the document type");
        *refusal = {EKind::EntityDeclared, 0, kMaxEntities, QString()};
    } else if (shape.depth > kMaxDepth) {
        beyondBound = QStringLiteral("elements nested deeper than %1").arg(kMaxDepth);
        *refusal = {EKind::TooDeep, 0, kMaxDepth, QString()};
    } else if (shape.declarations > kMaxDeclarations) {
        beyondBound = QStringLiteral("more than %1 declarations in the document type").arg(kMaxDeclarations);
        *refusal = {EKind::TooManyDeclarations, 0, kMaxDeclarations, QString()};
    } else if (shape.attributes > kMaxAttributes) {
        beyondBound = QStringLiteral("an element with more than %1 attributes").arg(kMaxAttributes);
        *refusal = {EKind::TooManyAttributes, 0, kMaxAttributes, QString()};
    }
    if (!beyondBound.isEmpty()) {
        qWarning().noquote() << xml_name + QStringLiteral(" read failed: ") + beyondBound;
        return false;
    }
    QDomDocument doc;
    QString message;
    int line = 0;
    int column = 0;
    if (!doc.setContent(text, &message, &line, &column)) {
        // For this kind the refusal's two numbers carry line and column, where the kinds with a
        // bound carry a measured size or 0 and the limit. Code that shows a refusal has to look at
        // the kind first.
        qWarning() << xml_name << "read failed:" << message << " line: " << line << " col: " << column;
        *refusal = {EKind::NotXml, line, column, message};
        return false;
    }

    // The root's own tag name is not checked. A well-formed document without any known section is
    // read successfully and changes nothing in the model.
    const QDomElement root = doc.documentElement();
    const QString overfull = overfullStage(root);
    if (!overfull.isEmpty()) {
        qWarning().noquote() << xml_name + QStringLiteral(" read failed: more than %1 commands in stage %2")
                                               .arg(kMaxStageCommands)
                                               .arg(overfull);
        *refusal = {EKind::StageOverfull, 0, kMaxStageCommands, overfull};
        return false;
    }
    // Sections may come in any order, and unknown ones are skipped. An element that is absent
    // keeps the value the model had, and when a single value such as SocType occurs twice, the
    // later one wins.
    for (QDomElement section = root.firstChildElement(); !section.isNull(); section = section.nextSiblingElement()) {
        const QString tag = section.tagName();
        if (tag == QLatin1String("Base")) {
            // parseBaseNode
            for (QDomElement e = section.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
                const QString name = e.tagName();
                if (name == QLatin1String("SocType"))
                    model.base.socType = e.text();
                else if (name == QLatin1String("IsLocked"))
                    model.base.isLocked = readFlag(e);
                else if (name == QLatin1String("ShowOTPWriteViewTips"))
                    model.base.showOTPWriteViewTips = readFlag(e);
                else if (name == QLatin1String("ProductionPackagePath"))
                    model.base.productionPackagePath = e.text();
            }
        } else if (tag == QLatin1String("ImgProg")) {
            // parseImgProgNode
            for (QDomElement e = section.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
                const QString name = e.tagName();
                if (name == QLatin1String("ImagePath"))
                    model.imgProg.imagePath = pathFromFile(e.text());
                else if (name == QLatin1String("FlashType"))
                    model.imgProg.flashType = e.text();
                else if (name == QLatin1String("FlashAddress"))
                    model.imgProg.flashAddress = e.text();
                else if (name == QLatin1String("FlashWordAddress"))
                    model.imgProg.flashWordAddress = e.text();
                else if (name == QLatin1String("FlashWord"))
                    model.imgProg.flashWord = e.text();
            }
        } else if (tag == QLatin1String("OTP")) {
            // parseOTPNode
            const bool ordered = section.attribute(QStringLiteral("isOrder")) == QLatin1String("1");
            for (QDomElement run = section.firstChildElement(); !run.isNull(); run = run.nextSiblingElement()) {
                // Numbers are decimal, as the writer stores them; a missing or unreadable one
                // becomes 0. The same holds for the word values and for the numbers of commands
                // and custom SoCs below.
                const unsigned int start = run.attribute(QStringLiteral("start")).toUInt(nullptr, 10);
                QVector<OTPWordModel> words;
                for (QDomElement item = run.firstChildElement(); !item.isNull(); item = item.nextSiblingElement()) {
                    OTPWordModel word;
                    word.isRandom = item.attribute(QStringLiteral("isRandom")) == QLatin1String("1");
                    word.value = item.attribute(QStringLiteral("value")).toUInt(nullptr, 10);
                    words.append(word);
                }
                // When the same start occurs twice, the words of the later run replace those of
                // the earlier one; they are not joined.
                model.otpWordMap.insert(start, words);
                if (ordered)
                    model.otpWordOrder.append(start);
            }
        } else if (tag == QLatin1String("BatchProd")) {
            // parseBatchProdNode / parseDownloadCommand
            for (QDomElement stage = section.firstChildElement(); !stage.isNull(); stage = stage.nextSiblingElement()) {
                QList<DownloadCommand> *list = nullptr;
                if (stage.tagName() == QLatin1String("Open"))
                    list = &model.openCommands;
                else if (stage.tagName() == QLatin1String("Close"))
                    list = &model.closeCommands;
                else
                    continue;
                for (QDomElement c = stage.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
                    DownloadCommand cmd;
                    // The id is new on every read, so an id remembered from before a reload no
                    // longer finds its command.
                    cmd.id = Utils::createUuid();
                    cmd.type = c.attribute(QStringLiteral("nameId")).toInt(nullptr, 10);
                    for (QDomElement p = c.firstChildElement(); !p.isNull(); p = p.nextSiblingElement()) {
                        const QString key = p.attribute(QStringLiteral("key"));
                        const QString value = p.attribute(QStringLiteral("value"));
                        cmd.params.insert(key, isPathParameter(key) ? pathFromFile(value) : value);
                    }
                    list->append(cmd);
                }
            }
        } else if (tag == QLatin1String("CustomSoc")) {
            // parseCustomSocNode
            for (QDomElement e = section.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
                CustomSocModelItem soc;
                soc.name = e.attribute(QStringLiteral("name"));
                soc.vid = e.attribute(QStringLiteral("vid")).toInt(nullptr, 10);
                soc.pid = e.attribute(QStringLiteral("pid")).toInt(nullptr, 10);
                soc.ref = e.attribute(QStringLiteral("ref"));
                model.customSocs.append(soc);
            }
        }
    }
    return true;
}

// ---- Operations

void SettingConfig::init()
{
    // Without a file the model is left as it is, not reset.
    if (!exists())
        return;
    model.reset();
    // A file that cannot be read stays as it is: the defaults live in memory,
    // and the first save moves the file aside before it writes them.
    parseSettingConfig(path);
}

bool SettingConfig::reload(const QString &file)
{
    // The current settings are given up before the file is read: after a failure the model holds
    // the defaults, not its former content. Callers that must keep the settings when a file is bad
    // use trialParse or reloadInDevelopMode.
    model.reset();
    if (parseSettingConfig(file))
        return true;
    model.reset();
    return false;
}

bool SettingConfig::trialParse(const QString &file, SettingsModel &imported) const
{
    // The scratch instance gets this instance's folder, so that relative paths in the file resolve
    // here. The caller's model is assigned only after a successful parse and is untouched
    // otherwise.
    SettingConfig scratch(applicationFolder);
    if (!scratch.parseSettingConfig(file))
        return false;
    imported = scratch.model;
    return true;
}

int SettingConfig::reloadInDevelopMode(const QString &file)
{
    // Parse, lock check and save all work on settings outside the model, so each of the three
    // failure results leaves the running settings as they were. The model changes only in
    // adoptSaved, once the file has been written.
    SettingConfig scratch(applicationFolder);
    if (!scratch.parseSettingConfig(file))
        return ReloadFileBroken;
    if (scratch.model.base.isLocked)
        return ReloadConfigLocked;
    const SettingsModel adopted = adoptedInDevelopMode(scratch.model);
    // Written first: settings only in memory would be lost at the next start.
    if (!saveModel(adopted))
        return ReloadSaveFailed;
    return adoptSaved(adopted);
}

SettingsModel SettingConfig::adoptedInDevelopMode(const SettingsModel &imported)
{
    SettingsModel adopted = imported;
    // Imported OTP words switch the tips of the OTP write view on, even if the imported file had
    // them switched off.
    if (!adopted.otpWordMap.isEmpty())
        adopted.base.showOTPWriteViewTips = true;
    return adopted;
}

bool SettingConfig::saveModel(const SettingsModel &settings) const
{
    // An OTP-only program writes no setting file here and still reports success, so the caller
    // goes on to adopt the settings in memory.
    if (AppConfigInfo::isOTPOnly())
        return true;
    return initSettingConfig(path, settings);
}

int SettingConfig::adoptSaved(const SettingsModel &settings)
{
    // Compared before the assignment below; afterwards both sides would be equal and a changed SoC
    // would never be reported.
    const bool sameSoc = settings.base.socType == model.base.socType;
    model = settings;
    // As save() leaves the model it wrote.
    if (!AppConfigInfo::isOTPOnly())
        addMissingOtpRuns(model);
    return sameSoc ? ReloadSameSoc : ReloadSocChanged;
}

bool SettingConfig::save()
{
    if (AppConfigInfo::isOTPOnly())
        return true;
    // Done on the model itself, since initSettingConfig completes only its own copy.
    addMissingOtpRuns(model);
    return initSettingConfig(path, model);
}

bool SettingConfig::saveAs(const QString &file, bool locked)
{
    if (file.isEmpty())
        return false;
    // The lock goes into a copy, so exporting a locked file does not lock the running settings.
    // Unlike save(), this writes in an OTP-only program as well.
    SettingsModel copy = model;
    copy.base.isLocked = locked;
    return initSettingConfig(file, copy);
}

void SettingConfig::reset()
{
    model.reset();
    save();
}

void SettingConfig::lockSettings()
{
    model.base.isLocked = true;
    save();
}

bool SettingConfig::isLocked() const
{
    return model.base.isLocked;
}

bool SettingConfig::exists() const
{
    return QFileInfo::exists(path);
}

bool SettingConfig::isOTPWriteViewShowTips() const
{
    return model.base.showOTPWriteViewTips;
}

void SettingConfig::setOTPWriteViewShowTips(bool show)
{
    model.base.showOTPWriteViewTips = show;
    save();
}

void SettingConfig::removeImageHelperConfig()
{
    const QString file = applicationFolder + QLatin1Char('/') + image_util_name;
    if (QFileInfo::exists(file))
        QFile::remove(file);
}

bool SettingConfig::buildZipConfig(const QString &folder)
{
    if (folder.isEmpty())
        return false;

    SettingsModel copy = model;
    copy.base.isLocked = true;
    // One record serves both stages: if Open and Close use different images that are both called
    // "fw.bin", the second is found and the build fails. Two separate records would let it replace
    // the first.
    QHash<QString, QString> copiedSources;
    const QString sub = QStringLiteral("bin");
    if (!changeBinPath2Zip(copy.openCommands, folder, sub, copiedSources)
        || !changeBinPath2Zip(copy.closeCommands, folder, sub, copiedSources))
        return false;
    // Written last, when the commands already point to the copied images; a failure while copying
    // returns before any setting file is written.
    return initSettingConfig(folder + QLatin1Char('/') + xml_name, copy);
}

bool SettingConfig::changeBinPath2Zip(QList<DownloadCommand> &list, const QString &folder, const QString &sub)
{
    // This record lasts for one call, so images of the same name are noticed within this list
    // only, not across several calls.
    QHash<QString, QString> copiedSources;
    return changeBinPath2Zip(list, folder, sub, copiedSources);
}

bool SettingConfig::changeBinPath2Zip(QList<DownloadCommand> &list, const QString &folder, const QString &sub,
                                      QHash<QString, QString> &copiedSources)
{
    const QString targetFolder = folder + QLatin1Char('/') + sub;
    if (!QDir().mkpath(targetFolder)) {
        qCritical().noquote() << QStringLiteral("Cannot create folder: ") + targetFolder;
        return false;
    }

    // The list is changed as the loop goes. After a failure the earlier commands already carry
    // package paths, so the caller has to discard the list; buildZipConfig passes the lists of a
    // copy for this reason.
    for (DownloadCommand &cmd : list) {
        // A command with a folder is only checked: the folder has to exist, and its path stays as
        // it is. An image path in the same command is then not looked at.
        if (cmd.params.contains(kImageFolderKey)) {
            if (!QFileInfo(cmd.params.value(kImageFolderKey)).isDir())
                return false;
            continue;
        }
        if (!cmd.params.contains(kImagePathKey))
            continue;

        const QFileInfo source(cmd.params.value(kImagePathKey));
        if (!source.isFile())
            return false;
        const QString name = source.fileName();
        const QString target = targetFolder + QLatin1Char('/') + name;
        // The canonical path identifies the image, so one file reached by two spellings or through
        // a link counts as the same image and is no clash.
        const QString sourceKey = source.canonicalFilePath();

        // Images travel by file name: a second, different image of the same
        // name would silently replace the first one in the package.
        const auto known = copiedSources.constFind(name);
        if (known != copiedSources.cend() && known.value() != sourceKey) {
            qCritical().noquote() << QStringLiteral("Two different images share the file name: ") + name;
            return false;
        }

        // The image may already be the target (an image of the folder's own
        // "bin"); deleting the target would then delete the image itself.
        if (known == copiedSources.cend() && QFileInfo(target).canonicalFilePath() != sourceKey) {
            // A file of this name may remain from an earlier run. If it cannot be removed, the
            // whole call fails, so that the package does not carry an old image under the new
            // command.
            if (QFileInfo::exists(target) && !QFile::remove(target))
                return false;
            if (!InputFile::copyRegular(source.filePath(), target))
                return false;
        }
        // The insertion may invalidate the iterator known, so it comes after the last use of it. A
        // later command with the same image finds the entry, skips the copy and still gets its
        // path rewritten.
        copiedSources.insert(name, sourceKey);
        // For "/data/fw.bin" and the subfolder "bin" the command now says "bin/fw.bin". Being
        // relative, it passes through pathForFile unchanged, and a reader resolves it against its
        // own application folder.
        cmd.params.insert(kImagePathKey, sub + QLatin1Char('/') + name);
    }
    return true;
}
