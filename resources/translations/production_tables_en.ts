<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>DeviceUsbWidget</name>
    <message>
        <source>InstanceId</source>
        <translation>InstanceId</translation>
    </message>
    <message>
        <source>CommandStep</source>
        <translation>CommandStep</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progress</translation>
    </message>
    <message>
        <source>USB devices</source>
        <translation>USB devices</translation>
    </message>
</context>
<context>
    <name>DevicePortWidget</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>CommandStep</source>
        <translation>CommandStep</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progress</translation>
    </message>
    <message>
        <source>Add New</source>
        <translation>Add New</translation>
    </message>
    <message>
        <source>Serial ports</source>
        <translation>Serial ports</translation>
    </message>
</context>
<context>
    <name>DownloadInfoGroup</name>
    <message>
        <source>USB Infomation</source>
        <translation>USB Infomation</translation>
    </message>
    <message>
        <source>Serial Port Infomation</source>
        <translation>Serial Port Infomation</translation>
    </message>
    <message>
        <source>Number of Connected: </source>
        <translation>Number of Connected: </translation>
    </message>
    <message>
        <source>Number of Success: </source>
        <translation>Number of Success: </translation>
    </message>
    <message>
        <source>Number of Failure: </source>
        <translation>Number of Failure: </translation>
    </message>
    <message>
        <source>Failed Rate: </source>
        <translation>Failed Rate: </translation>
    </message>
</context>
<context>
    <name>SerialPortSettingDlg</name>
    <message>
        <source>Serial port settings</source>
        <translation>Serial port settings</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Serial Port Number: </source>
        <translation>Serial Port Number: </translation>
    </message>
    <message>
        <source>Baud Rate: </source>
        <translation>Baud Rate: </translation>
    </message>
    <message>
        <source>Data Bit: </source>
        <translation>Data Bit: </translation>
    </message>
    <message>
        <source>Parity Bit: </source>
        <translation>Parity Bit: </translation>
    </message>
    <message>
        <source>Stop Bit: </source>
        <translation>Stop Bit: </translation>
    </message>
</context>
<context>
    <name>QDialog</name>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Please select a valid serial port!</source>
        <translation>Please select a valid serial port!</translation>
    </message>
</context>
<context>
    <name>ProgramSettingDlg</name>
    <message>
        <source>Program Settings Dialog</source>
        <translation>Program Settings Dialog</translation>
    </message>
    <message>
        <source>Auto connect the same port when the port is connected.</source>
        <translation>Auto connect the same port when the port is connected.</translation>
    </message>
    <message>
        <source>Auto connect the same port</source>
        <translation>Auto connect the same port</translation>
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
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>The setting could not be saved to config.ini. It applies until the tool is closed. Check that the file can be written and press OK again.</source>
        <translation>The setting could not be saved to config.ini. It applies until the tool is closed. Check that the file can be written and press OK again.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Status Error</source>
        <translation>Status Error</translation>
    </message>
    <message>
        <source>Detected</source>
        <translation>Detected</translation>
    </message>
    <message>
        <source>Query Rom Version</source>
        <translation>Query Rom Version</translation>
    </message>
    <message>
        <source>Loading Rom Firmware! Don't handle device!</source>
        <translation>Loading Rom Firmware! Don't handle device!</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Connected</translation>
    </message>
    <message>
        <source>Connected Error! Please reconnect device!</source>
        <translation>Connected Error! Please reconnect device!</translation>
    </message>
    <message>
        <source>Waiting</source>
        <translation>Waiting</translation>
    </message>
    <message>
        <source>Run Command</source>
        <translation>Run Command</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Finish</translation>
    </message>
    <message>
        <source>Failed! Please reconnect device!</source>
        <translation>Failed! Please reconnect device!</translation>
    </message>
    <message>
        <source>Run success!</source>
        <translation>Run success!</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Address and length exceeds OTP word length!</source>
        <translation>Address and length exceeds OTP word length!</translation>
    </message>
    <message>
        <source>OTP words are hard locked and can not be read or wrote!</source>
        <translation>OTP words are hard locked and can not be read or wrote!</translation>
    </message>
    <message>
        <source>There is no command to execute!</source>
        <translation>There is no command to execute!</translation>
    </message>
    <message>
        <source>There exist not supported commands! Please load or update firmware at first!</source>
        <translation>There exist not supported commands! Please load or update firmware at first!</translation>
    </message>
</context>
</TS>
