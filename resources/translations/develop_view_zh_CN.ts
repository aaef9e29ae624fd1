<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>DevelopViews::CentralWidget</name>
    <message>
        <source>Image Program</source>
        <translation>镜像烧录</translation>
    </message>
    <message>
        <source>OTP</source>
        <translation>OTP</translation>
    </message>
    <message>
        <source>Memory View</source>
        <translation>内存查看</translation>
    </message>
    <message>
        <source>Production Commands</source>
        <translation>量产命令</translation>
    </message>
    <message>
        <source>Work tabs</source>
        <translation>工作页</translation>
    </message>
    <message>
        <source>Connect Device Failed! Type: </source>
        <translation>连接设备失败！类型：</translation>
    </message>
    <message>
        <source>Connect Device Success! Type: </source>
        <translation>连接设备成功！类型：</translation>
    </message>
    <message>
        <source> ROM Version: </source>
        <translation> ROM 版本：</translation>
    </message>
    <message>
        <source> Support Verify Checksum: </source>
        <translation> 支持校验和验证：</translation>
    </message>
</context>
<context>
    <name>DevelopViews::DockBaseTitleWidget</name>
    <message>
        <source>Float</source>
        <translation>浮动</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>DevelopViews::ImageProgrammeTab</name>
    <message>
        <source>Image Program</source>
        <translation>镜像烧录</translation>
    </message>
</context>
<context>
    <name>DevelopViews::LogDock</name>
    <message>
        <source>Log Window</source>
        <translation>日志窗口</translation>
    </message>
    <message>
        <source>Log lines</source>
        <translation>日志行</translation>
    </message>
</context>
<context>
    <name>DevelopViews::LogDockTitleWidget</name>
    <message>
        <source>Clear log</source>
        <translation>清空日志</translation>
    </message>
</context>
<context>
    <name>DevelopViews::MainWindow</name>
    <message>
        <source>The refused setting file was moved aside and is kept as %1</source>
        <translation>被拒绝的设置文件已改名保留为 %1</translation>
    </message>
    <message>
        <source>The refused setting file %1 could not be moved aside (%2); it is not replaced, and the settings are not saved.</source>
        <translation>被拒绝的设置文件 %1 无法改名保留（%2）；它未被覆盖，设置也未保存。</translation>
    </message>
    <message>
        <source>The setting file %1 was refused: %2. The defaults are shown.</source>
        <translation>设置文件 %1 被拒绝：%2。当前显示默认设置。</translation>
    </message>
    <message>
        <source>The refused setting file is kept: the first save moves it aside in its folder.</source>
        <translation>被拒绝的设置文件会被保留：首次保存前会在其所在文件夹中将其改名。</translation>
    </message>
    <message>
        <source>Loading</source>
        <translation>加载中</translation>
    </message>
    <message>
        <source>Views</source>
        <translation>视图</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>帮助</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>配置</translation>
    </message>
    <message>
        <source>Image Edit Window</source>
        <translation>镜像编辑窗口</translation>
    </message>
    <message>
        <source>User Guide</source>
        <translation>用户指南</translation>
    </message>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>导入</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>导出</translation>
    </message>
    <message>
        <source>Menu bar</source>
        <translation>菜单栏</translation>
    </message>
    <message>
        <source>Tips</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>You can obtain the user guide in </source>
        <translation>用户指南位于 </translation>
    </message>
    <message>
        <source>Can not find document </source>
        <translation>找不到文档 </translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Importing will overwrite all current configuration contents (including BIN images). Are you sure you want to import the configuration?</source>
        <translation>导入将覆盖当前所有配置内容（包括 BIN 镜像）。确定要导入配置吗？</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>打开文件</translation>
    </message>
    <message>
        <source>Warn</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Please select an specify image of write-memory command list!</source>
        <translation>请为 write-memory 命令列表选择指定的镜像！</translation>
    </message>
    <message>
        <source>Import failed! The configuration file is broken!</source>
        <translation>导入失败！配置文件已损坏！</translation>
    </message>
    <message>
        <source>Import failed! The configuration is locked!</source>
        <translation>导入失败！配置已锁定！</translation>
    </message>
    <message>
        <source>Import failed! Cannot write the setting file: </source>
        <translation>导入失败！无法写入配置文件：</translation>
    </message>
    <message>
        <source>Commands run start!</source>
        <translation>命令开始执行！</translation>
    </message>
    <message>
        <source>There is no command to be executed!</source>
        <translation>没有需要执行的命令！</translation>
    </message>
    <message>
        <source>Commands run finish! Result: </source>
        <translation>命令执行结束！结果：</translation>
    </message>
    <message>
        <source>success!</source>
        <translation>成功！</translation>
    </message>
    <message>
        <source>failed!</source>
        <translation>失败！</translation>
    </message>
    <message>
        <source>OTP Warning</source>
        <translation>OTP 警告</translation>
    </message>
    <message>
        <source>There are OTP words in OTP write view, please ensure that words are wrote or synchronized to batch command list!</source>
        <translation>OTP 写视图中还有 OTP 字，请确认这些字已写入或已同步到批量命令列表！</translation>
    </message>
    <message>
        <source>Enter OTP write view</source>
        <translation>进入 OTP 写视图</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>Build production package is running! Please wait!</source>
        <translation>正在生成生产包！请稍候！</translation>
    </message>
    <message>
        <source>Some program jobs are running, please wait a moment!</source>
        <translation>有烧录任务正在运行，请稍候！</translation>
    </message>
</context>
<context>
    <name>DevelopViews::OTPTab</name>
    <message>
        <source>OTP</source>
        <translation>OTP</translation>
    </message>
</context>
</TS>
