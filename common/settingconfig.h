#pragma once

// Owner of the setting file "settingconfig.kvnmfg" in the application folder:
// one XML document scrambled as a whole. The views edit `model` and call
// save(); the production command lists are edited through the list operations
// below so that the file follows every change.

#include "devicetypes.h"
#include "downloadstagetype.h"
#include "settingfilerefusal.h"
#include "settingsmodel.h"
#include "xmltreeshape.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

class SettingConfig
{
public:
    static const QString xml_name;         // "settingconfig.kvnmfg"
    static const QString image_util_name;  // "imageutil.json"
    // Bounds of a file the reader accepts, far above any real setting file
    // (a few KiB, five levels of elements, no document type, four attributes
    // on an element at most): a file beyond one is refused as broken before
    // it is parsed. No entity may be declared: the writer never declares
    // one, and references to one could make the few megabytes of a file
    // gigabytes of text (XmlTreeShape).
    static constexpr qint64 kMaxFileBytes = 8 * 1024 * 1024;
    static constexpr int kMaxDepth = 64;
    static constexpr int kMaxDeclarations = 64;  // of entities, attribute lists, notations
    static constexpr int kMaxAttributes = 64;    // of one element
    static constexpr int kMaxEntities = 0;       // declared in the document type
    static constexpr XmlTreeShape::Limits kShapeLimits{kMaxDepth, kMaxDeclarations, kMaxAttributes, kMaxEntities};

    // The process-wide instance for the application folder (AppFolder::path()).
    // A test that points the folder elsewhere gets a new instance there.
    // GUI thread only.
    static SettingConfig *instance();

    // An instance for the setting file of another application folder.
    explicit SettingConfig(const QString &applicationFolder);
    SettingConfig(const SettingConfig &) = delete;
    SettingConfig &operator=(const SettingConfig &) = delete;

    // Reads the file when it exists; otherwise keeps the model as it is.
    // A file that cannot be read leaves the defaults in memory and stays on
    // disk: it is recorded as refused (RefusedSettingFiles), and the first
    // save moves it aside before it writes the defaults. Every read of this
    // folder's own setting file, by whichever operation, records so.
    void init();
    // Resets the model and reads file; false when it cannot be read or
    // parsed (the model then holds the defaults).
    bool reload(const QString &file);
    // Reads file as this folder's setting file would be read, into imported,
    // without touching the model: the check an import makes before it changes
    // anything. False when the file cannot be read or parsed.
    bool trialParse(const QString &file, SettingsModel &imported) const;
    // Import in develop mode: 0 broken file, 1 locked file, 4 the setting
    // file cannot be written (the model unchanged in these cases, nothing
    // saved), 2 read with another SoC series, 3 read with the same SoC series
    // (both saved).
    int reloadInDevelopMode(const QString &file);
    // What develop mode keeps of imported settings: the OTP write view's
    // tips are shown when they bring OTP words.
    static SettingsModel adoptedInDevelopMode(const SettingsModel &imported);
    // Writes settings as the setting file, as save() writes the model; the
    // model is not touched, so an archive import's worker writes what it will
    // adopt before it gives up the old images. Nothing in OTP-only builds.
    bool saveModel(const SettingsModel &settings) const;
    // Takes settings that saveModel already wrote: 2 another SoC series than
    // the model's, 3 the same.
    int adoptSaved(const SettingsModel &settings);
    // Writes the model to the setting file (atomically: written beside it and
    // renamed). Writes nothing and succeeds in OTP-only builds.
    bool save();
    // How many setting files this instance has written so far (save, saveAs,
    // saveModel, the list operations): each writes the whole file, so an
    // edit of the lists writes it once, not once per command.
    int filesWritten() const { return writes; }
    // Writes the model to file with the lock flag replaced by locked; the
    // model is not changed. An empty file name writes nothing (false).
    bool saveAs(const QString &file, bool locked);
    // Defaults, then save().
    void reset();
    void lockSettings();
    bool isLocked() const;
    bool exists() const;
    bool isOTPWriteViewShowTips() const;
    void setOTPWriteViewShowTips(bool show);
    // Deletes the image editor's descriptor in the application folder.
    void removeImageHelperConfig();
    // Writes a locked copy of the settings into folder for a package, with the
    // images of both command lists copied to folder/bin. False for an empty
    // folder, an image that cannot be copied or a file that cannot be written.
    bool buildZipConfig(const QString &folder);
    // Copies the images of list into folder/sub and points the commands at
    // sub/<file name>. False at the first image that is missing or cannot be
    // copied, or when two different images share a file name.
    bool changeBinPath2Zip(QList<DownloadCommand> &list, const QString &folder, const QString &sub);

    // The writer and the reader of the document, for any model and file.
    // The writer serialises the model given (copies with rewritten paths for
    // archives and packages); the reader fills `model` after a reset by the
    // caller. Every save of the folder's own setting file goes through the
    // writer, which first keeps a refused file (false when it cannot).
    bool initSettingConfig(const QString &file, const SettingsModel &settings) const;
    bool parseSettingConfig(const QString &file);
    // Whether file names this folder's own setting file (links followed).
    bool isOwnFile(const QString &file) const;

    // ---- Production command lists (stage Open and stage Close) ----
    // Commands of one stage, far above any real production line (a few
    // dozen; the largest OTP the tools know, written word by word, just
    // fits): the develop view builds a row per command on the GUI thread,
    // which takes seconds per few thousand and minutes past a few ten
    // thousands. A file with more is refused as broken, and no list
    // operation below makes a stage longer, so the programs never write a
    // file they would refuse.
    static constexpr int kMaxStageCommands = 4096;

    bool hasBatchProdCommands() const;
    // Stage Open or Close not empty; any other stage: either list not empty.
    bool isBatchProdHasCommands(EDownloadStageType stage) const;
    // A copy of the first command with id (Open first); a command with an
    // empty id and type 0 when none has it.
    DownloadCommand getCommandinBatchProdList(const QString &id) const;
    // The list operations below return false when a list changed in memory
    // but the file could not be written: callers refresh on either answer.
    //
    // id not empty: replaces the first command with id in each stage (stage
    // and index unused). id empty: inserts cmd into the stage at index (-1
    // appends, 0..length inserts) unless the stage is full. True when a list
    // changed; then saved.
    bool insertCmd2DownloadCommand(EDownloadStageType stage, const QString &id, int index, const DownloadCommand &cmd);
    // Removes the first command with id from the stage; false when not found.
    bool deleteDownloadCommand(EDownloadStageType stage, const QString &id);
    // Removes, as deleteDownloadCommand does one by one, the first command
    // with each id from the stage given beside it (an id given twice for a
    // stage: its first two), with one save for them all; false when none was
    // found or the file could not be written.
    bool deleteDownloadCommands(const QList<QPair<EDownloadStageType, QString>> &commands);
    // Moves a command one place; Open and Close read as one sequence, so the
    // last Open command moves down into Close and the first Close command
    // moves up into Open, unless that stage is full. False when it cannot
    // move.
    bool moveOneStep4DownloadCommand(EDownloadStageType stage, const QString &id, bool up);
    // Replaces (or, with append, extends) the stage's list, then saves;
    // false when the file could not be written, or, with nothing changed,
    // when the stage would hold more than kMaxStageCommands.
    bool updateBatchProdCommandList(const QList<DownloadCommand> &list, EDownloadStageType stage, bool append);
    // Whether stage (Open or Close) can take count more commands (append) or
    // a list of count commands in place of its own: not beyond
    // kMaxStageCommands. Inserting, moving into a stage and replacing or
    // extending it refuse what it cannot take.
    bool stageTakes(EDownloadStageType stage, int count, bool append = true) const;
    // What the views say when a stage cannot take the commands.
    static QString stageFullText();
    // Sets (or, for an empty path, removes) the "imagePath" of the first
    // command with id in each stage; true when a command changed.
    bool insertImagePath2WriteMemoryCmd(const QString &id, const QString &path);
    // True when every "imagePath" of both stages exists; otherwise false with
    // the first missing path in missingPath.
    bool isBatchProdCommandsPathExist(QString &missingPath) const;
    // Every write-memory command with an image folder names an existing file.
    bool checkBatchCommandValidation() const;
    // Drops checksum verification (verify-checksum commands, the
    // "verifyChecksum" flag, the command-mask query) from both stages; true
    // when a command was removed.
    bool isBatchProdCommandAutoRemoveVerifyChecksum();

    SettingsModel model;
    const QString applicationFolder;
    const QString path;  // applicationFolder + "/" + xml_name

private:
    bool readSettingConfig(const QString &file, SettingFileRefusal *refusal);
    bool changeBinPath2Zip(QList<DownloadCommand> &list, const QString &folder, const QString &sub,
                           QHash<QString, QString> &copiedSources);
    QString pathForFile(const QString &absolute) const;
    QString pathFromFile(const QString &stored) const;
    bool checkRoom(EDownloadStageType stage, int count, bool append = true) const;
    QList<DownloadCommand> *stageList(EDownloadStageType stage);
    const QList<DownloadCommand> *stageList(EDownloadStageType stage) const;

    mutable int writes = 0;
};
