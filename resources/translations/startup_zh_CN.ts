<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>QObject</name>
    <message>
        <source>Clear Configuration Warning</source>
        <translation>清除配置警告</translation>
    </message>
    <message>
        <source>The configuration is locked and will be reset right row in develop mode!</source>
        <translation>配置已锁定，开发模式下将立即重置！</translation>
    </message>
</context>
<context>
    <name>AboutDlg</name>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>Programs KVN microcontrollers through their boot ROM over UART and USB-HID.</source>
        <translation>通过 UART 和 USB-HID 经由启动 ROM 烧录 KVN 微控制器。</translation>
    </message>
    <message>
        <source>Copyright (C) Korvane. All rights reserved.</source>
        <translation>版权所有 (C) Korvane。保留所有权利。</translation>
    </message>
    <message>
        <source>Built with Qt %1 and OpenSSL.</source>
        <translation>基于 Qt %1 和 OpenSSL 构建。</translation>
    </message>
    <message>
        <source>Archives and packages are made with 7-Zip.</source>
        <translation>归档和量产包由 7-Zip 生成。</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>LinuxRuleNoteDlg</name>
    <message>
        <source>Permission Warning</source>
        <translation>权限警告</translation>
    </message>
    <message>
        <source>Korvane Manufacturing Tool need root privilege to connect USB or Serial Port.
</source>
        <translation>Korvane 量产工具需要 root 权限才能连接 USB 或串口。
</translation>
    </message>
    <message>
        <source>Please ensure current user has right privilege to continue or quit to upgrade the privilege!
</source>
        <translation>请确认当前用户具有相应权限后继续，或退出以提升权限！
</translation>
    </message>
    <message>
        <source>You can read the user guide to acquire how to upgrade the privilege.
</source>
        <translation>提升权限的方法请参阅用户指南。
</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>Still Continue</source>
        <translation>仍然继续</translation>
    </message>
</context>
<context>
    <name>NoteDlg</name>
    <message>
        <source>Notice</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Not prompt again</source>
        <translation>不再提示</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
</TS>
