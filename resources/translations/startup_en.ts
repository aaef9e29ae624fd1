<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>QObject</name>
    <message>
        <source>Clear Configuration Warning</source>
        <translation>Clear Configuration Warning</translation>
    </message>
    <message>
        <source>The configuration is locked and will be reset right row in develop mode!</source>
        <translation>The configuration is locked and will be reset right row in develop mode!</translation>
    </message>
</context>
<context>
    <name>AboutDlg</name>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Programs KVN microcontrollers through their boot ROM over UART and USB-HID.</source>
        <translation>Programs KVN microcontrollers through their boot ROM over UART and USB-HID.</translation>
    </message>
    <message>
        <source>Copyright (C) Korvane. All rights reserved.</source>
        <translation>Copyright (C) Korvane. All rights reserved.</translation>
    </message>
    <message>
        <source>Built with Qt %1 and OpenSSL.</source>
        <translation>Built with Qt %1 and OpenSSL.</translation>
    </message>
    <message>
        <source>Archives and packages are made with 7-Zip.</source>
        <translation>Archives and packages are made with 7-Zip.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>LinuxRuleNoteDlg</name>
    <message>
        <source>Permission Warning</source>
        <translation>Permission Warning</translation>
    </message>
    <message>
        <source>Korvane Manufacturing Tool need root privilege to connect USB or Serial Port.
</source>
        <translation>Korvane Manufacturing Tool need root privilege to connect USB or Serial Port.
</translation>
    </message>
    <message>
        <source>Please ensure current user has right privilege to continue or quit to upgrade the privilege!
</source>
        <translation>Please ensure current user has right privilege to continue or quit to upgrade the privilege!
</translation>
    </message>
    <message>
        <source>You can read the user guide to acquire how to upgrade the privilege.
</source>
        <translation>You can read the user guide to acquire how to upgrade the privilege.
</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Still Continue</source>
        <translation>Still Continue</translation>
    </message>
</context>
<context>
    <name>NoteDlg</name>
    <message>
        <source>Notice</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>Not prompt again</source>
        <translation>Not prompt again</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
</context>
</TS>
