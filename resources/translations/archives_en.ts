<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>ArchiverThread</name>
    <message>
        <source>Can&apos;t find zip exe: </source>
        <translation>Can&apos;t find zip exe: </translation>
    </message>
    <message>
        <source>Can&apos;t start zip exe: </source>
        <translation>Can&apos;t start zip exe: </translation>
    </message>
    <message>
        <source>Execute interrupt!</source>
        <translation>Execute interrupt!</translation>
    </message>
    <message>
        <source>Copy </source>
        <translation>Copy </translation>
    </message>
    <message>
        <source>Cannot find file: </source>
        <translation>Cannot find file: </translation>
    </message>
    <message>
        <source> is exist!</source>
        <translation> is exist!</translation>
    </message>
    <message>
        <source> is exist and can not be removed!</source>
        <translation> is exist and can not be removed!</translation>
    </message>
    <message>
        <source>Create temp folder failed! Path: </source>
        <translation>Create temp folder failed! Path: </translation>
    </message>
    <message>
        <source>Cannot find folder: </source>
        <translation>Cannot find folder: </translation>
    </message>
    <message>
        <source> create failed!</source>
        <translation> create failed!</translation>
    </message>
    <message>
        <source> is a link to a folder and is not copied</source>
        <translation> is a link to a folder and is not copied</translation>
    </message>
    <message>
        <source>Copy directory failed! Path: </source>
        <translation>Copy directory failed! Path: </translation>
    </message>
    <message>
        <source>Copy file failed! Path: </source>
        <translation>Copy file failed! Path: </translation>
    </message>
</context>
<context>
    <name>BuildZipPackDlg</name>
    <message>
        <source>Build Production Package</source>
        <translation>Build Production Package</translation>
    </message>
    <message>
        <source>&lt;font color=red&gt;*&lt;/font&gt;Package Name:</source>
        <translation>&lt;font color=red&gt;*&lt;/font&gt;Package Name:</translation>
    </message>
    <message>
        <source>The maximum name length is 50 and exclude \/:*?&quot;&lt;&gt;|</source>
        <translation>The maximum name length is 50 and exclude \/:*?&quot;&lt;&gt;|</translation>
    </message>
    <message>
        <source>Package name</source>
        <translation>Package name</translation>
    </message>
    <message>
        <source>&lt;font color=red&gt;*&lt;/font&gt;Package Path:</source>
        <translation>&lt;font color=red&gt;*&lt;/font&gt;Package Path:</translation>
    </message>
    <message>
        <source>Package path</source>
        <translation>Package path</translation>
    </message>
    <message>
        <source>Choose the package folder</source>
        <translation>Choose the package folder</translation>
    </message>
    <message>
        <source>Package Password:</source>
        <translation>Package Password:</translation>
    </message>
    <message>
        <source>The max length is 16 byte ASCII characters.</source>
        <translation>The max length is 16 byte ASCII characters.</translation>
    </message>
    <message>
        <source>Package password</source>
        <translation>Package password</translation>
    </message>
    <message>
        <source>Show the password</source>
        <translation>Show the password</translation>
    </message>
    <message>
        <source>Confirm Password:</source>
        <translation>Confirm Password:</translation>
    </message>
    <message>
        <source>Confirm password</source>
        <translation>Confirm password</translation>
    </message>
    <message>
        <source>Show the confirmed password</source>
        <translation>Show the confirmed password</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Open Directory</source>
        <translation>Open Directory</translation>
    </message>
    <message>
        <source>warning</source>
        <translation>warning</translation>
    </message>
    <message>
        <source>Package name can not be empty!</source>
        <translation>Package name can not be empty!</translation>
    </message>
    <message>
        <source>Package path is not exist!</source>
        <translation>Package path is not exist!</translation>
    </message>
    <message>
        <source>Package name in the package path is exist!</source>
        <translation>Package name in the package path is exist!</translation>
    </message>
    <message>
        <source>Password is not matched with ensure password!</source>
        <translation>Password is not matched with ensure password!</translation>
    </message>
</context>
<context>
    <name>DevelopViews::BuildZipThread</name>
    <message>
        <source>Start creating zip package...</source>
        <translation>Start creating zip package...</translation>
    </message>
    <message>
        <source>Create temp folder failed</source>
        <translation>Create temp folder failed</translation>
    </message>
    <message>
        <source>Start compress package, please don&apos;t close the tool!</source>
        <translation>Start compress package, please don&apos;t close the tool!</translation>
    </message>
    <message>
        <source>Creating zip package finished, result: </source>
        <translation>Creating zip package finished, result: </translation>
    </message>
    <message>
        <source>success!</source>
        <translation>success!</translation>
    </message>
    <message>
        <source>failed</source>
        <translation>failed</translation>
    </message>
    <message>
        <source> is not exist!</source>
        <translation> is not exist!</translation>
    </message>
    <message>
        <source>Copy file failed! Path: </source>
        <translation>Copy file failed! Path: </translation>
    </message>
    <message>
        <source>Copy settingconfig.kvnmfg</source>
        <translation>Copy settingconfig.kvnmfg</translation>
    </message>
    <message>
        <source>Execute interrupt!</source>
        <translation>Execute interrupt!</translation>
    </message>
</context>
<context>
    <name>DevelopViews::CopyFileThread</name>
    <message>
        <source>Because of </source>
        <translation>Because of </translation>
    </message>
    <message>
        <source>, there exists duplicate path: </source>
        <translation>, there exists duplicate path: </translation>
    </message>
    <message>
        <source>. Please change it to another name!</source>
        <translation>. Please change it to another name!</translation>
    </message>
    <message>
        <source>Copy failed! File: </source>
        <translation>Copy failed! File: </translation>
    </message>
    <message>
        <source> is not belong to the folder: </source>
        <translation> is not belong to the folder: </translation>
    </message>
    <message>
        <source> copy failed!</source>
        <translation> copy failed!</translation>
    </message>
    <message>
        <source>Cannot replace </source>
        <translation>Cannot replace </translation>
    </message>
</context>
<context>
    <name>DevelopViews::ExportConfigThread</name>
    <message>
        <source>Start export configuration...</source>
        <translation>Start export configuration...</translation>
    </message>
    <message>
        <source>Create temp folder failed</source>
        <translation>Create temp folder failed</translation>
    </message>
    <message>
        <source>Exporting configuration finished, result: </source>
        <translation>Exporting configuration finished, result: </translation>
    </message>
    <message>
        <source>success!</source>
        <translation>success!</translation>
    </message>
    <message>
        <source>failed</source>
        <translation>failed</translation>
    </message>
    <message>
        <source>Copy settingconfig.kvnmfg</source>
        <translation>Copy settingconfig.kvnmfg</translation>
    </message>
</context>
<context>
    <name>ExportConfigDlg</name>
    <message>
        <source>Export Dialog</source>
        <translation>Export Dialog</translation>
    </message>
    <message>
        <source>Export Unlocked Configuration</source>
        <translation>Export Unlocked Configuration</translation>
    </message>
    <message>
        <source>The unlocked configuration can be imported in develop mode and production mode.</source>
        <translation>The unlocked configuration can be imported in develop mode and production mode.</translation>
    </message>
    <message>
        <source>Export Locked Configuration</source>
        <translation>Export Locked Configuration</translation>
    </message>
    <message>
        <source>The locked configuration can only be imported in production mode.</source>
        <translation>The locked configuration can only be imported in production mode.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Export Lock Configuration</source>
        <translation>Export Lock Configuration</translation>
    </message>
    <message>
        <source>KVNARC (*.kvnarc)</source>
        <translation>KVNARC (*.kvnarc)</translation>
    </message>
</context>
<context>
    <name>ImportConfigThread</name>
    <message>
        <source>Start import configuration...</source>
        <translation>Start import configuration...</translation>
    </message>
    <message>
        <source>Create temp folder failed</source>
        <translation>Create temp folder failed</translation>
    </message>
    <message>
        <source>Importing configuration finished, result: </source>
        <translation>Importing configuration finished, result: </translation>
    </message>
    <message>
        <source>failed</source>
        <translation>failed</translation>
    </message>
    <message>
        <source>Extract </source>
        <translation>Extract </translation>
    </message>
    <message>
        <source>Cannot read archive: </source>
        <translation>Cannot read archive: </translation>
    </message>
    <message>
        <source>Execute interrupt!</source>
        <translation>Execute interrupt!</translation>
    </message>
    <message>
        <source>Cannot copy the archive to </source>
        <translation>Cannot copy the archive to </translation>
    </message>
    <message>
        <source>Load settingconfig.kvnmfg: </source>
        <translation>Load settingconfig.kvnmfg: </translation>
    </message>
    <message>
        <source> settingconfig.kvnmfg is invalid!</source>
        <translation> settingconfig.kvnmfg is invalid!</translation>
    </message>
    <message>
        <source>The archive does not hold the image: </source>
        <translation>The archive does not hold the image: </translation>
    </message>
    <message>
        <source>Copy files...</source>
        <translation>Copy files...</translation>
    </message>
    <message>
        <source> is a link; the archive is refused!</source>
        <translation> is a link; the archive is refused!</translation>
    </message>
    <message>
        <source>Can not handle folder: </source>
        <translation>Can not handle folder: </translation>
    </message>
    <message>
        <source> is left from an earlier import; move or remove it, then import again.</source>
        <translation> is left from an earlier import; move or remove it, then import again.</translation>
    </message>
    <message>
        <source>Cannot write the setting file: </source>
        <translation>Cannot write the setting file: </translation>
    </message>
    <message>
        <source> create folder failed</source>
        <translation> create folder failed</translation>
    </message>
    <message>
        <source>success!</source>
        <translation>success!</translation>
    </message>
</context>
</TS>
