<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>DeviceUsbWidget</name>
    <message>
        <source>InstanceId</source>
        <translation>实例ID</translation>
    </message>
    <message>
        <source>CommandStep</source>
        <translation>命令步骤</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>进度</translation>
    </message>
    <message>
        <source>USB devices</source>
        <translation>USB设备</translation>
    </message>
</context>
<context>
    <name>DevicePortWidget</name>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>CommandStep</source>
        <translation>命令步骤</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>进度</translation>
    </message>
    <message>
        <source>Add New</source>
        <translation>新增</translation>
    </message>
    <message>
        <source>Serial ports</source>
        <translation>串口</translation>
    </message>
</context>
<context>
    <name>DownloadInfoGroup</name>
    <message>
        <source>USB Infomation</source>
        <translation>USB信息</translation>
    </message>
    <message>
        <source>Serial Port Infomation</source>
        <translation>串口信息</translation>
    </message>
    <message>
        <source>Number of Connected: </source>
        <translation>连接数量：</translation>
    </message>
    <message>
        <source>Number of Success: </source>
        <translation>成功数量：</translation>
    </message>
    <message>
        <source>Number of Failure: </source>
        <translation>失败数量：</translation>
    </message>
    <message>
        <source>Failed Rate: </source>
        <translation>失败率：</translation>
    </message>
</context>
<context>
    <name>SerialPortSettingDlg</name>
    <message>
        <source>Serial port settings</source>
        <translation>串口设置</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Serial Port Number: </source>
        <translation>串口号：</translation>
    </message>
    <message>
        <source>Baud Rate: </source>
        <translation>波特率：</translation>
    </message>
    <message>
        <source>Data Bit: </source>
        <translation>数据位：</translation>
    </message>
    <message>
        <source>Parity Bit: </source>
        <translation>校验位：</translation>
    </message>
    <message>
        <source>Stop Bit: </source>
        <translation>停止位：</translation>
    </message>
</context>
<context>
    <name>QDialog</name>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Please select a valid serial port!</source>
        <translation>请选择有效的串口！</translation>
    </message>
</context>
<context>
    <name>ProgramSettingDlg</name>
    <message>
        <source>Program Settings Dialog</source>
        <translation>程序设置</translation>
    </message>
    <message>
        <source>Auto connect the same port when the port is connected.</source>
        <translation>同一串口再次接入时自动连接。</translation>
    </message>
    <message>
        <source>Auto connect the same port</source>
        <translation>自动连接同一串口</translation>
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
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>The setting could not be saved to config.ini. It applies until the tool is closed. Check that the file can be written and press OK again.</source>
        <translation>设置无法保存到 config.ini，仅在本次运行中生效。请检查该文件是否可写，然后再次点击确定。</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Status Error</source>
        <translation>状态错误</translation>
    </message>
    <message>
        <source>Detected</source>
        <translation>已检测</translation>
    </message>
    <message>
        <source>Query Rom Version</source>
        <translation>查询ROM版本</translation>
    </message>
    <message>
        <source>Loading Rom Firmware! Don't handle device!</source>
        <translation>正在加载ROM固件！请勿操作设备！</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>已连接</translation>
    </message>
    <message>
        <source>Connected Error! Please reconnect device!</source>
        <translation>连接错误！请重新连接设备！</translation>
    </message>
    <message>
        <source>Waiting</source>
        <translation>等待中</translation>
    </message>
    <message>
        <source>Run Command</source>
        <translation>执行命令</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>Failed! Please reconnect device!</source>
        <translation>失败！请重新连接设备！</translation>
    </message>
    <message>
        <source>Run success!</source>
        <translation>运行成功！</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Address and length exceeds OTP word length!</source>
        <translation>地址和长度超出OTP字长度！</translation>
    </message>
    <message>
        <source>OTP words are hard locked and can not be read or wrote!</source>
        <translation>OTP字已硬锁定，无法读写！</translation>
    </message>
    <message>
        <source>There is no command to execute!</source>
        <translation>没有可执行的命令！</translation>
    </message>
    <message>
        <source>There exist not supported commands! Please load or update firmware at first!</source>
        <translation>存在不支持的命令！请先加载或更新固件！</translation>
    </message>
</context>
</TS>
