<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>ArchiverThread</name>
    <message>
        <source>Can&apos;t find zip exe: </source>
        <translation>找不到压缩程序：</translation>
    </message>
    <message>
        <source>Can&apos;t start zip exe: </source>
        <translation>无法启动压缩程序：</translation>
    </message>
    <message>
        <source>Execute interrupt!</source>
        <translation>执行被中断！</translation>
    </message>
    <message>
        <source>Copy </source>
        <translation>复制 </translation>
    </message>
    <message>
        <source>Cannot find file: </source>
        <translation>找不到文件：</translation>
    </message>
    <message>
        <source> is exist!</source>
        <translation> 已存在！</translation>
    </message>
    <message>
        <source> is exist and can not be removed!</source>
        <translation> 已存在且无法删除！</translation>
    </message>
    <message>
        <source>Create temp folder failed! Path: </source>
        <translation>创建临时文件夹失败！路径：</translation>
    </message>
    <message>
        <source>Cannot find folder: </source>
        <translation>找不到文件夹：</translation>
    </message>
    <message>
        <source> create failed!</source>
        <translation> 创建失败！</translation>
    </message>
    <message>
        <source> is a link to a folder and is not copied</source>
        <translation> 是指向文件夹的链接，不复制</translation>
    </message>
    <message>
        <source>Copy directory failed! Path: </source>
        <translation>复制文件夹失败！路径：</translation>
    </message>
    <message>
        <source>Copy file failed! Path: </source>
        <translation>复制文件失败！路径：</translation>
    </message>
</context>
<context>
    <name>BuildZipPackDlg</name>
    <message>
        <source>Build Production Package</source>
        <translation>生成量产包</translation>
    </message>
    <message>
        <source>&lt;font color=red&gt;*&lt;/font&gt;Package Name:</source>
        <translation>&lt;font color=red&gt;*&lt;/font&gt;包名称：</translation>
    </message>
    <message>
        <source>The maximum name length is 50 and exclude \/:*?&quot;&lt;&gt;|</source>
        <translation>名称最长 50 个字符，不能包含 \/:*?&quot;&lt;&gt;|</translation>
    </message>
    <message>
        <source>Package name</source>
        <translation>包名称</translation>
    </message>
    <message>
        <source>&lt;font color=red&gt;*&lt;/font&gt;Package Path:</source>
        <translation>&lt;font color=red&gt;*&lt;/font&gt;包路径：</translation>
    </message>
    <message>
        <source>Package path</source>
        <translation>包路径</translation>
    </message>
    <message>
        <source>Choose the package folder</source>
        <translation>选择包所在文件夹</translation>
    </message>
    <message>
        <source>Package Password:</source>
        <translation>包密码：</translation>
    </message>
    <message>
        <source>The max length is 16 byte ASCII characters.</source>
        <translation>最长 16 个 ASCII 字符。</translation>
    </message>
    <message>
        <source>Package password</source>
        <translation>包密码</translation>
    </message>
    <message>
        <source>Show the password</source>
        <translation>显示密码</translation>
    </message>
    <message>
        <source>Confirm Password:</source>
        <translation>确认密码：</translation>
    </message>
    <message>
        <source>Confirm password</source>
        <translation>确认密码</translation>
    </message>
    <message>
        <source>Show the confirmed password</source>
        <translation>显示确认密码</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Open Directory</source>
        <translation>打开文件夹</translation>
    </message>
    <message>
        <source>warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Package name can not be empty!</source>
        <translation>包名称不能为空！</translation>
    </message>
    <message>
        <source>Package path is not exist!</source>
        <translation>包路径不存在！</translation>
    </message>
    <message>
        <source>Package name in the package path is exist!</source>
        <translation>包路径中已存在同名的包！</translation>
    </message>
    <message>
        <source>Password is not matched with ensure password!</source>
        <translation>密码与确认密码不一致！</translation>
    </message>
</context>
<context>
    <name>DevelopViews::BuildZipThread</name>
    <message>
        <source>Start creating zip package...</source>
        <translation>开始生成压缩包...</translation>
    </message>
    <message>
        <source>Create temp folder failed</source>
        <translation>创建临时文件夹失败</translation>
    </message>
    <message>
        <source>Start compress package, please don&apos;t close the tool!</source>
        <translation>开始压缩，请勿关闭工具！</translation>
    </message>
    <message>
        <source>Creating zip package finished, result: </source>
        <translation>生成压缩包结束，结果：</translation>
    </message>
    <message>
        <source>success!</source>
        <translation>成功！</translation>
    </message>
    <message>
        <source>failed</source>
        <translation>失败</translation>
    </message>
    <message>
        <source> is not exist!</source>
        <translation> 不存在！</translation>
    </message>
    <message>
        <source>Copy file failed! Path: </source>
        <translation>复制文件失败！路径：</translation>
    </message>
    <message>
        <source>Copy settingconfig.kvnmfg</source>
        <translation>复制 settingconfig.kvnmfg</translation>
    </message>
    <message>
        <source>Execute interrupt!</source>
        <translation>执行被中断！</translation>
    </message>
</context>
<context>
    <name>DevelopViews::CopyFileThread</name>
    <message>
        <source>Because of </source>
        <translation>由于 </translation>
    </message>
    <message>
        <source>, there exists duplicate path: </source>
        <translation>，存在重复路径：</translation>
    </message>
    <message>
        <source>. Please change it to another name!</source>
        <translation>。请改用其他名称！</translation>
    </message>
    <message>
        <source>Copy failed! File: </source>
        <translation>复制失败！文件：</translation>
    </message>
    <message>
        <source> is not belong to the folder: </source>
        <translation> 不属于文件夹：</translation>
    </message>
    <message>
        <source> copy failed!</source>
        <translation> 复制失败！</translation>
    </message>
    <message>
        <source>Cannot replace </source>
        <translation>无法替换 </translation>
    </message>
</context>
<context>
    <name>DevelopViews::ExportConfigThread</name>
    <message>
        <source>Start export configuration...</source>
        <translation>开始导出配置...</translation>
    </message>
    <message>
        <source>Create temp folder failed</source>
        <translation>创建临时文件夹失败</translation>
    </message>
    <message>
        <source>Exporting configuration finished, result: </source>
        <translation>导出配置结束，结果：</translation>
    </message>
    <message>
        <source>success!</source>
        <translation>成功！</translation>
    </message>
    <message>
        <source>failed</source>
        <translation>失败</translation>
    </message>
    <message>
        <source>Copy settingconfig.kvnmfg</source>
        <translation>复制 settingconfig.kvnmfg</translation>
    </message>
</context>
<context>
    <name>ExportConfigDlg</name>
    <message>
        <source>Export Dialog</source>
        <translation>导出</translation>
    </message>
    <message>
        <source>Export Unlocked Configuration</source>
        <translation>导出未锁定配置</translation>
    </message>
    <message>
        <source>The unlocked configuration can be imported in develop mode and production mode.</source>
        <translation>未锁定的配置可在开发模式和量产模式下导入。</translation>
    </message>
    <message>
        <source>Export Locked Configuration</source>
        <translation>导出锁定配置</translation>
    </message>
    <message>
        <source>The locked configuration can only be imported in production mode.</source>
        <translation>锁定的配置只能在量产模式下导入。</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Export Lock Configuration</source>
        <translation>导出锁定配置</translation>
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
        <translation>开始导入配置...</translation>
    </message>
    <message>
        <source>Create temp folder failed</source>
        <translation>创建临时文件夹失败</translation>
    </message>
    <message>
        <source>Importing configuration finished, result: </source>
        <translation>导入配置结束，结果：</translation>
    </message>
    <message>
        <source>failed</source>
        <translation>失败</translation>
    </message>
    <message>
        <source>Extract </source>
        <translation>解压 </translation>
    </message>
    <message>
        <source>Cannot read archive: </source>
        <translation>无法读取归档：</translation>
    </message>
    <message>
        <source>Execute interrupt!</source>
        <translation>执行被中断！</translation>
    </message>
    <message>
        <source>Cannot copy the archive to </source>
        <translation>无法将归档复制到 </translation>
    </message>
    <message>
        <source>Load settingconfig.kvnmfg: </source>
        <translation>加载 settingconfig.kvnmfg：</translation>
    </message>
    <message>
        <source> settingconfig.kvnmfg is invalid!</source>
        <translation> settingconfig.kvnmfg 无效！</translation>
    </message>
    <message>
        <source>The archive does not hold the image: </source>
        <translation>归档中没有该镜像：</translation>
    </message>
    <message>
        <source>Copy files...</source>
        <translation>复制文件...</translation>
    </message>
    <message>
        <source> is a link; the archive is refused!</source>
        <translation> 是链接，拒绝导入该归档！</translation>
    </message>
    <message>
        <source>Can not handle folder: </source>
        <translation>无法处理文件夹：</translation>
    </message>
    <message>
        <source> is left from an earlier import; move or remove it, then import again.</source>
        <translation> 是之前导入遗留的文件夹；请移走或删除后重新导入。</translation>
    </message>
    <message>
        <source>Cannot write the setting file: </source>
        <translation>无法写入配置文件：</translation>
    </message>
    <message>
        <source> create folder failed</source>
        <translation> 创建文件夹失败</translation>
    </message>
    <message>
        <source>success!</source>
        <translation>成功！</translation>
    </message>
</context>
</TS>
