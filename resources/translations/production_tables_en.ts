<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>DeviceUsbWidget</name>
    <message>
        <source>InstanceId</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CommandStep</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>USB devices</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DevicePortWidget</name>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CommandStep</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add New</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Serial ports</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DownloadInfoGroup</name>
    <message>
        <source>USB Infomation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Serial Port Infomation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of Connected: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of Success: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of Failure: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed Rate: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SerialPortSettingDlg</name>
    <message>
        <source>Serial port settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Serial Port Number: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Baud Rate: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data Bit: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parity Bit: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop Bit: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QDialog</name>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select a valid serial port!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProgramSettingDlg</name>
    <message>
        <source>Program Settings Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto connect the same port when the port is connected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto connect the same port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The setting could not be saved to config.ini. It applies until the tool is closed. Check that the file can be written and press OK again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Status Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Query Rom Version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loading Rom Firmware! Don't handle device!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connected Error! Please reconnect device!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run Command</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed! Please reconnect device!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run success!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Address and length exceeds OTP word length!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OTP words are hard locked and can not be read or wrote!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no command to execute!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There exist not supported commands! Please load or update firmware at first!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
