<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>GlobalSettingDlg</name>
    <message>
        <location filename="../../common/widgets/globalsettingdlg.cpp" line="93"/>
        <source>Global Settings Dialog</source>
        <translation>全局设置</translation>
    </message>
    <message>
        <location filename="../../common/widgets/globalsettingdlg.cpp" line="259"/>
        <location filename="../../common/widgets/globalsettingdlg.cpp" line="261"/>
        <location filename="../../common/widgets/globalsettingdlg.cpp" line="262"/>
        <source>Connect Settings</source>
        <translation>连接设置</translation>
    </message>
    <message>
        <location filename="../../common/widgets/globalsettingdlg.cpp" line="260"/>
        <location filename="../../common/widgets/globalsettingdlg.cpp" line="263"/>
        <location filename="../../common/widgets/globalsettingdlg.cpp" line="264"/>
        <source>Program Settings</source>
        <translation>烧录设置</translation>
    </message>
    <message>
        <location filename="../../common/widgets/globalsettingdlg.cpp" line="266"/>
        <source>1. Bootloader firmware type select</source>
        <translation>1. 引导固件类型选择</translation>
    </message>
    <message>
        <location filename="../../common/widgets/globalsettingdlg.cpp" line="267"/>
        <source>Auto select firmware by SoC life cycle.</source>
        <translation>根据芯片生命周期自动选择固件。</translation>
    </message>
    <message>
        <location filename="../../common/widgets/globalsettingdlg.cpp" line="268"/>
        <source>If life cycle is secure, signed firmware will be used as default. If signed firmware exists and can be loaded by current life cycle. Signed firmware will be used at first.</source>
        <translation>若生命周期为安全状态，默认使用签名固件。若签名固件存在且可被当前生命周期加载，则优先使用签名固件。</translation>
    </message>
    <message>
        <location filename="../../common/widgets/globalsettingdlg.cpp" line="271"/>
        <source>Use unsigned firmware.</source>
        <translation>使用未签名固件。</translation>
    </message>
    <message>
        <location filename="../../common/widgets/globalsettingdlg.cpp" line="272"/>
        <source>Use signed firmware.</source>
        <translation>使用签名固件。</translation>
    </message>
    <message>
        <location filename="../../common/widgets/globalsettingdlg.cpp" line="273"/>
        <source>2. Load bootloader firmware baudrate select</source>
        <translation>2. 加载引导固件的波特率选择</translation>
    </message>
    <message>
        <location filename="../../common/widgets/globalsettingdlg.cpp" line="274"/>
        <source>Use 115200 baudrate to load bootloader firmware.</source>
        <translation>使用 115200 波特率加载引导固件。</translation>
    </message>
    <message>
        <location filename="../../common/widgets/globalsettingdlg.cpp" line="275"/>
        <source>The tool will use 115200 baudrate to load bootloader firmware to ensure that firmware can be loaded success.</source>
        <translation>工具将使用 115200 波特率加载引导固件，以确保固件能够成功加载。</translation>
    </message>
    <message>
        <location filename="../../common/widgets/globalsettingdlg.cpp" line="277"/>
        <source>Use baudrate that user set to load bootloader firmware.</source>
        <translation>使用用户设置的波特率加载引导固件。</translation>
    </message>
    <message>
        <location filename="../../common/widgets/globalsettingdlg.cpp" line="278"/>
        <source>The tool will use baudrate that user set to load bootloader firmware. Maybe this will accelerate the speed if you use a large baudrate, but there is a risk of not being able to connect.</source>
        <translation>工具将使用用户设置的波特率加载引导固件。使用较大的波特率可能加快速度，但存在无法连接的风险。</translation>
    </message>
    <message>
        <location filename="../../common/widgets/globalsettingdlg.cpp" line="282"/>
        <source>1. Program command timeout setting</source>
        <translation>1. 烧录命令超时设置</translation>
    </message>
    <message>
        <location filename="../../common/widgets/globalsettingdlg.cpp" line="283"/>
        <source>Default timeout time</source>
        <translation>默认超时时间</translation>
    </message>
    <message>
        <location filename="../../common/widgets/globalsettingdlg.cpp" line="284"/>
        <source>The default timeout for one program is 10s and the time will be extended if you use erase command to ensure erase command execute success. You can custom the timeout time by select the custom timeout option.</source>
        <translation>单条烧录命令的默认超时时间为 10 秒；使用擦除命令时会延长超时时间，以确保擦除成功。选择自定义超时选项可自行设置超时时间。</translation>
    </message>
    <message>
        <location filename="../../common/widgets/globalsettingdlg.cpp" line="287"/>
        <location filename="../../common/widgets/globalsettingdlg.cpp" line="288"/>
        <source>Custom timeout time(unit:ms)</source>
        <translation>自定义超时时间（单位：毫秒）</translation>
    </message>
    <message>
        <location filename="../../common/widgets/globalsettingdlg.cpp" line="289"/>
        <source>2. In Production mode serial port auto connect setting</source>
        <translation>2. 量产模式下串口自动连接设置</translation>
    </message>
    <message>
        <location filename="../../common/widgets/globalsettingdlg.cpp" line="290"/>
        <source>Auto connect the same port when the port is connected.</source>
        <translation>同一串口再次接入时自动连接。</translation>
    </message>
    <message>
        <location filename="../../common/widgets/globalsettingdlg.cpp" line="291"/>
        <source>The tool will connect the same port when the port is connected in production mode. If you don&apos;t want to use this and reset the port parameters, you can unselect this checkbox.</source>
        <translation>量产模式下，同一串口再次接入时工具将自动连接。若不需要此功能并希望重新设置串口参数，可取消勾选此项。</translation>
    </message>
    <message>
        <location filename="../../common/widgets/globalsettingdlg.cpp" line="294"/>
        <source>3. In Production mode which device state can be started</source>
        <translation>3. 量产模式下可启动的设备状态</translation>
    </message>
    <message>
        <location filename="../../common/widgets/globalsettingdlg.cpp" line="295"/>
        <source>All the state of the device can be started when the start button click.</source>
        <translation>点击开始按钮时，任何状态的设备都可以启动。</translation>
    </message>
    <message>
        <location filename="../../common/widgets/globalsettingdlg.cpp" line="296"/>
        <source>If you unselect this checkbox and the device is programed success in production mode, the device will not be programmed again even if you restart the button.</source>
        <translation>若取消勾选此项，量产模式下已烧录成功的设备即使再次点击开始按钮也不会重新烧录。</translation>
    </message>
    <message>
        <location filename="../../common/widgets/globalsettingdlg.cpp" line="299"/>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <location filename="../../common/widgets/globalsettingdlg.cpp" line="300"/>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <location filename="../../common/widgets/globalsettingdlg.cpp" line="394"/>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <location filename="../../common/widgets/globalsettingdlg.cpp" line="395"/>
        <source>The settings could not be saved to config.ini. They apply until the tool is closed. Check that the file can be written and press OK again.</source>
        <translation>设置无法保存到 config.ini，仅在工具关闭前有效。请确认该文件可写后再次点击确定。</translation>
    </message>
</context>
<context>
    <name>ItemRemoveWidget</name>
    <message>
        <location filename="../../common/widgets/itemremovewidget.cpp" line="43"/>
        <location filename="../../common/widgets/itemremovewidget.cpp" line="44"/>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
</context>
<context>
    <name>ItemWidget</name>
    <message>
        <location filename="../../common/widgets/itemwidget.cpp" line="92"/>
        <location filename="../../common/widgets/itemwidget.cpp" line="93"/>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
</context>
<context>
    <name>LoadingWidget</name>
    <message>
        <location filename="../../common/widgets/loadingwidget.cpp" line="30"/>
        <source>Run command, the number of commands is 0</source>
        <translation>运行命令，命令总数为 0</translation>
    </message>
    <message>
        <location filename="../../common/widgets/loadingwidget.cpp" line="57"/>
        <source>Please wait while loading...</source>
        <translation>正在加载，请稍候...</translation>
    </message>
    <message>
        <location filename="../../common/widgets/loadingwidget.cpp" line="65"/>
        <source>1st</source>
        <translation>第 1 条</translation>
    </message>
    <message>
        <location filename="../../common/widgets/loadingwidget.cpp" line="67"/>
        <source>2nd</source>
        <translation>第 2 条</translation>
    </message>
    <message>
        <location filename="../../common/widgets/loadingwidget.cpp" line="69"/>
        <source>3rd</source>
        <translation>第 3 条</translation>
    </message>
    <message>
        <location filename="../../common/widgets/loadingwidget.cpp" line="71"/>
        <source>%1th</source>
        <translation>第 %1 条</translation>
    </message>
    <message>
        <location filename="../../common/widgets/loadingwidget.cpp" line="88"/>
        <source>Run %1 command, the number of commands is %2</source>
        <translation>正在运行%1命令，命令总数为 %2</translation>
    </message>
</context>
<context>
    <name>MainWindowChrome</name>
    <message>
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Chinese</source>
        <translation>中文</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状态</translation>
    </message>
</context>
<context>
    <name>OTPWriteHeaderView</name>
    <message>
        <location filename="../../common/widgets/otpwriteheaderview.cpp" line="10"/>
        <location filename="../../common/widgets/otpwriteheaderview.cpp" line="12"/>
        <source>Address</source>
        <translation>地址</translation>
    </message>
</context>
<context>
    <name>RowMenu</name>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>Insert Before</source>
        <translation>在前面插入</translation>
    </message>
    <message>
        <source>Insert After</source>
        <translation>在后面插入</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>上移</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>下移</translation>
    </message>
</context>
</TS>
