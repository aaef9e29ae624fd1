<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>GlobalSettingDlg</name>
    <message>
        <location filename="../../common/widgets/globalsettingdlg.cpp" line="93"/>
        <source>Global Settings Dialog</source>
        <translation>Global Settings Dialog</translation>
    </message>
    <message>
        <location filename="../../common/widgets/globalsettingdlg.cpp" line="259"/>
        <location filename="../../common/widgets/globalsettingdlg.cpp" line="261"/>
        <location filename="../../common/widgets/globalsettingdlg.cpp" line="262"/>
        <source>Connect Settings</source>
        <translation>Connect Settings</translation>
    </message>
    <message>
        <location filename="../../common/widgets/globalsettingdlg.cpp" line="260"/>
        <location filename="../../common/widgets/globalsettingdlg.cpp" line="263"/>
        <location filename="../../common/widgets/globalsettingdlg.cpp" line="264"/>
        <source>Program Settings</source>
        <translation>Program Settings</translation>
    </message>
    <message>
        <location filename="../../common/widgets/globalsettingdlg.cpp" line="266"/>
        <source>1. Bootloader firmware type select</source>
        <translation>1. Bootloader firmware type select</translation>
    </message>
    <message>
        <location filename="../../common/widgets/globalsettingdlg.cpp" line="267"/>
        <source>Auto select firmware by SoC life cycle.</source>
        <translation>Auto select firmware by SoC life cycle.</translation>
    </message>
    <message>
        <location filename="../../common/widgets/globalsettingdlg.cpp" line="268"/>
        <source>If life cycle is secure, signed firmware will be used as default. If signed firmware exists and can be loaded by current life cycle. Signed firmware will be used at first.</source>
        <translation>If life cycle is secure, signed firmware will be used as default. If signed firmware exists and can be loaded by current life cycle. Signed firmware will be used at first.</translation>
    </message>
    <message>
        <location filename="../../common/widgets/globalsettingdlg.cpp" line="271"/>
        <source>Use unsigned firmware.</source>
        <translation>Use unsigned firmware.</translation>
    </message>
    <message>
        <location filename="../../common/widgets/globalsettingdlg.cpp" line="272"/>
        <source>Use signed firmware.</source>
        <translation>Use signed firmware.</translation>
    </message>
    <message>
        <location filename="../../common/widgets/globalsettingdlg.cpp" line="273"/>
        <source>2. Load bootloader firmware baudrate select</source>
        <translation>2. Load bootloader firmware baudrate select</translation>
    </message>
    <message>
        <location filename="../../common/widgets/globalsettingdlg.cpp" line="274"/>
        <source>Use 115200 baudrate to load bootloader firmware.</source>
        <translation>Use 115200 baudrate to load bootloader firmware.</translation>
    </message>
    <message>
        <location filename="../../common/widgets/globalsettingdlg.cpp" line="275"/>
        <source>The tool will use 115200 baudrate to load bootloader firmware to ensure that firmware can be loaded success.</source>
        <translation>The tool will use 115200 baudrate to load bootloader firmware to ensure that firmware can be loaded success.</translation>
    </message>
    <message>
        <location filename="../../common/widgets/globalsettingdlg.cpp" line="277"/>
        <source>Use baudrate that user set to load bootloader firmware.</source>
        <translation>Use baudrate that user set to load bootloader firmware.</translation>
    </message>
    <message>
        <location filename="../../common/widgets/globalsettingdlg.cpp" line="278"/>
        <source>The tool will use baudrate that user set to load bootloader firmware. Maybe this will accelerate the speed if you use a large baudrate, but there is a risk of not being able to connect.</source>
        <translation>The tool will use baudrate that user set to load bootloader firmware. Maybe this will accelerate the speed if you use a large baudrate, but there is a risk of not being able to connect.</translation>
    </message>
    <message>
        <location filename="../../common/widgets/globalsettingdlg.cpp" line="282"/>
        <source>1. Program command timeout setting</source>
        <translation>1. Program command timeout setting</translation>
    </message>
    <message>
        <location filename="../../common/widgets/globalsettingdlg.cpp" line="283"/>
        <source>Default timeout time</source>
        <translation>Default timeout time</translation>
    </message>
    <message>
        <location filename="../../common/widgets/globalsettingdlg.cpp" line="284"/>
        <source>The default timeout for one program is 10s and the time will be extended if you use erase command to ensure erase command execute success. You can custom the timeout time by select the custom timeout option.</source>
        <translation>The default timeout for one program is 10s and the time will be extended if you use erase command to ensure erase command execute success. You can custom the timeout time by select the custom timeout option.</translation>
    </message>
    <message>
        <location filename="../../common/widgets/globalsettingdlg.cpp" line="287"/>
        <location filename="../../common/widgets/globalsettingdlg.cpp" line="288"/>
        <source>Custom timeout time(unit:ms)</source>
        <translation>Custom timeout time(unit:ms)</translation>
    </message>
    <message>
        <location filename="../../common/widgets/globalsettingdlg.cpp" line="289"/>
        <source>2. In Production mode serial port auto connect setting</source>
        <translation>2. In Production mode serial port auto connect setting</translation>
    </message>
    <message>
        <location filename="../../common/widgets/globalsettingdlg.cpp" line="290"/>
        <source>Auto connect the same port when the port is connected.</source>
        <translation>Auto connect the same port when the port is connected.</translation>
    </message>
    <message>
        <location filename="../../common/widgets/globalsettingdlg.cpp" line="291"/>
        <source>The tool will connect the same port when the port is connected in production mode. If you don&apos;t want to use this and reset the port parameters, you can unselect this checkbox.</source>
        <translation>The tool will connect the same port when the port is connected in production mode. If you don&apos;t want to use this and reset the port parameters, you can unselect this checkbox.</translation>
    </message>
    <message>
        <location filename="../../common/widgets/globalsettingdlg.cpp" line="294"/>
        <source>3. In Production mode which device state can be started</source>
        <translation>3. In Production mode which device state can be started</translation>
    </message>
    <message>
        <location filename="../../common/widgets/globalsettingdlg.cpp" line="295"/>
        <source>All the state of the device can be started when the start button click.</source>
        <translation>All the state of the device can be started when the start button click.</translation>
    </message>
    <message>
        <location filename="../../common/widgets/globalsettingdlg.cpp" line="296"/>
        <source>If you unselect this checkbox and the device is programed success in production mode, the device will not be programmed again even if you restart the button.</source>
        <translation>If you unselect this checkbox and the device is programed success in production mode, the device will not be programmed again even if you restart the button.</translation>
    </message>
    <message>
        <location filename="../../common/widgets/globalsettingdlg.cpp" line="299"/>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../../common/widgets/globalsettingdlg.cpp" line="300"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../../common/widgets/globalsettingdlg.cpp" line="394"/>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <location filename="../../common/widgets/globalsettingdlg.cpp" line="395"/>
        <source>The settings could not be saved to config.ini. They apply until the tool is closed. Check that the file can be written and press OK again.</source>
        <translation>The settings could not be saved to config.ini. They apply until the tool is closed. Check that the file can be written and press OK again.</translation>
    </message>
</context>
<context>
    <name>ItemRemoveWidget</name>
    <message>
        <location filename="../../common/widgets/itemremovewidget.cpp" line="43"/>
        <location filename="../../common/widgets/itemremovewidget.cpp" line="44"/>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
</context>
<context>
    <name>ItemWidget</name>
    <message>
        <location filename="../../common/widgets/itemwidget.cpp" line="92"/>
        <location filename="../../common/widgets/itemwidget.cpp" line="93"/>
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
</context>
<context>
    <name>LoadingWidget</name>
    <message>
        <location filename="../../common/widgets/loadingwidget.cpp" line="30"/>
        <source>Run command, the number of commands is 0</source>
        <translation>Run command, the number of commands is 0</translation>
    </message>
    <message>
        <location filename="../../common/widgets/loadingwidget.cpp" line="57"/>
        <source>Please wait while loading...</source>
        <translation>Please wait while loading...</translation>
    </message>
    <message>
        <location filename="../../common/widgets/loadingwidget.cpp" line="65"/>
        <source>1st</source>
        <translation>1st</translation>
    </message>
    <message>
        <location filename="../../common/widgets/loadingwidget.cpp" line="67"/>
        <source>2nd</source>
        <translation>2nd</translation>
    </message>
    <message>
        <location filename="../../common/widgets/loadingwidget.cpp" line="69"/>
        <source>3rd</source>
        <translation>3rd</translation>
    </message>
    <message>
        <location filename="../../common/widgets/loadingwidget.cpp" line="71"/>
        <source>%1th</source>
        <translation>%1th</translation>
    </message>
    <message>
        <location filename="../../common/widgets/loadingwidget.cpp" line="88"/>
        <source>Run %1 command, the number of commands is %2</source>
        <translation>Run %1 command, the number of commands is %2</translation>
    </message>
</context>
<context>
    <name>MainWindowChrome</name>
    <message>
        <source>Language</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Chinese</source>
        <translation>Chinese</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
</context>
<context>
    <name>OTPWriteHeaderView</name>
    <message>
        <location filename="../../common/widgets/otpwriteheaderview.cpp" line="10"/>
        <location filename="../../common/widgets/otpwriteheaderview.cpp" line="12"/>
        <source>Address</source>
        <translation>Address</translation>
    </message>
</context>
<context>
    <name>RowMenu</name>
    <message>
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Insert Before</source>
        <translation>Insert Before</translation>
    </message>
    <message>
        <source>Insert After</source>
        <translation>Insert After</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>Move Up</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>Move Down</translation>
    </message>
</context>
</TS>
