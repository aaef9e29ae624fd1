<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>CustomSocDlg</name>
    <message>
        <location filename="../../develop_view/customsocdlg.cpp" line="37"/>
        <source>Custom SoC Dialog</source>
        <translation>Custom SoC Dialog</translation>
    </message>
    <message>
        <location filename="../../develop_view/customsocdlg.cpp" line="47"/>
        <location filename="../../develop_view/customsocdlg.cpp" line="55"/>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <location filename="../../develop_view/customsocdlg.cpp" line="47"/>
        <location filename="../../develop_view/customsocdlg.cpp" line="58"/>
        <source>Vid:</source>
        <translation>Vid:</translation>
    </message>
    <message>
        <location filename="../../develop_view/customsocdlg.cpp" line="47"/>
        <location filename="../../develop_view/customsocdlg.cpp" line="61"/>
        <source>Pid:</source>
        <translation>Pid:</translation>
    </message>
    <message>
        <location filename="../../develop_view/customsocdlg.cpp" line="47"/>
        <location filename="../../develop_view/customsocdlg.cpp" line="64"/>
        <source>Soc Template:</source>
        <translation>Soc Template:</translation>
    </message>
    <message>
        <location filename="../../develop_view/customsocdlg.cpp" line="53"/>
        <source>Alphabet, digit or underline</source>
        <translation>Alphabet, digit or underline</translation>
    </message>
    <message>
        <location filename="../../develop_view/customsocdlg.cpp" line="56"/>
        <source>Hexadecimal Format, example: 0x5a17</source>
        <translation>Hexadecimal Format, example: 0x5a17</translation>
    </message>
    <message>
        <location filename="../../develop_view/customsocdlg.cpp" line="59"/>
        <source>Hexadecimal Format, example: 0x0001</source>
        <translation>Hexadecimal Format, example: 0x0001</translation>
    </message>
    <message>
        <location filename="../../develop_view/customsocdlg.cpp" line="76"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../../develop_view/customsocdlg.cpp" line="80"/>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../../develop_view/customsocdlg.cpp" line="100"/>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <location filename="../../develop_view/customsocdlg.cpp" line="120"/>
        <source>SoC name can not be empty!</source>
        <translation>SoC name can not be empty!</translation>
    </message>
    <message>
        <location filename="../../develop_view/customsocdlg.cpp" line="122"/>
        <source>SoC name should not exceed 20 characters!</source>
        <translation>SoC name should not exceed 20 characters!</translation>
    </message>
    <message>
        <location filename="../../develop_view/customsocdlg.cpp" line="125"/>
        <source>SoC name is exist in SoC template list!</source>
        <translation>SoC name is exist in SoC template list!</translation>
    </message>
    <message>
        <location filename="../../develop_view/customsocdlg.cpp" line="130"/>
        <source>SoC name is exist in custom SoC list!</source>
        <translation>SoC name is exist in custom SoC list!</translation>
    </message>
    <message>
        <location filename="../../develop_view/customsocdlg.cpp" line="133"/>
        <source>Vid or pid can not be empty!</source>
        <translation>Vid or pid can not be empty!</translation>
    </message>
    <message>
        <location filename="../../develop_view/customsocdlg.cpp" line="137"/>
        <source>Vid or pid should be a 2 bytes hexadecimal number!</source>
        <translation>Vid or pid should be a 2 bytes hexadecimal number!</translation>
    </message>
    <message>
        <location filename="../../develop_view/customsocdlg.cpp" line="139"/>
        <source>SoC template can not be empty!</source>
        <translation>SoC template can not be empty!</translation>
    </message>
    <message>
        <location filename="../../develop_view/customsocdlg.cpp" line="146"/>
        <source>The setting file can not be written, the custom SoC is not added!</source>
        <translation>The setting file can not be written, the custom SoC is not added!</translation>
    </message>
</context>
<context>
    <name>DevelopViews::DeviceDock</name>
    <message>
        <location filename="../../develop_view/devicedock.cpp" line="16"/>
        <location filename="../../develop_view/devicedock.cpp" line="60"/>
        <location filename="../../develop_view/devicedock.cpp" line="61"/>
        <source>Device Window</source>
        <translation>Device Window</translation>
    </message>
</context>
<context>
    <name>DevelopViews::DeviceDockWidget</name>
    <message>
        <location filename="../../develop_view/devicedockwidget.cpp" line="224"/>
        <location filename="../../develop_view/devicedockwidget.cpp" line="225"/>
        <source>SoC: </source>
        <translation>SoC: </translation>
    </message>
    <message>
        <location filename="../../develop_view/devicedockwidget.cpp" line="226"/>
        <location filename="../../develop_view/devicedockwidget.cpp" line="227"/>
        <source>Type: </source>
        <translation>Type: </translation>
    </message>
    <message>
        <location filename="../../develop_view/devicedockwidget.cpp" line="228"/>
        <source>USB-HID</source>
        <translation>USB-HID</translation>
    </message>
    <message>
        <location filename="../../develop_view/devicedockwidget.cpp" line="229"/>
        <source>UART</source>
        <translation>UART</translation>
    </message>
    <message>
        <location filename="../../develop_view/devicedockwidget.cpp" line="230"/>
        <location filename="../../develop_view/devicedockwidget.cpp" line="644"/>
        <source>Disconnect</source>
        <translation>Disconnect</translation>
    </message>
    <message>
        <location filename="../../develop_view/devicedockwidget.cpp" line="230"/>
        <location filename="../../develop_view/devicedockwidget.cpp" line="231"/>
        <location filename="../../develop_view/devicedockwidget.cpp" line="549"/>
        <location filename="../../develop_view/devicedockwidget.cpp" line="644"/>
        <source>Connect</source>
        <translation>Connect</translation>
    </message>
    <message>
        <location filename="../../develop_view/devicedockwidget.cpp" line="232"/>
        <location filename="../../develop_view/devicedockwidget.cpp" line="233"/>
        <source>Device: </source>
        <translation>Device: </translation>
    </message>
    <message>
        <location filename="../../develop_view/devicedockwidget.cpp" line="234"/>
        <location filename="../../develop_view/devicedockwidget.cpp" line="237"/>
        <source>Vid: </source>
        <translation>Vid: </translation>
    </message>
    <message>
        <location filename="../../develop_view/devicedockwidget.cpp" line="235"/>
        <location filename="../../develop_view/devicedockwidget.cpp" line="239"/>
        <source>Pid: </source>
        <translation>Pid: </translation>
    </message>
    <message>
        <location filename="../../develop_view/devicedockwidget.cpp" line="236"/>
        <source>2 bytes hexadecimal number, example: 0x5a17</source>
        <translation>2 bytes hexadecimal number, example: 0x5a17</translation>
    </message>
    <message>
        <location filename="../../develop_view/devicedockwidget.cpp" line="238"/>
        <source>2 bytes hexadecimal number, example: 0x0001</source>
        <translation>2 bytes hexadecimal number, example: 0x0001</translation>
    </message>
    <message>
        <location filename="../../develop_view/devicedockwidget.cpp" line="241"/>
        <source>Add</source>
        <translation>Add</translation>
    </message>
    <message>
        <location filename="../../develop_view/devicedockwidget.cpp" line="241"/>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../../develop_view/devicedockwidget.cpp" line="241"/>
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
    <message>
        <location filename="../../develop_view/devicedockwidget.cpp" line="241"/>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <location filename="../../develop_view/devicedockwidget.cpp" line="246"/>
        <location filename="../../develop_view/devicedockwidget.cpp" line="247"/>
        <source>UART Name: </source>
        <translation>UART Name: </translation>
    </message>
    <message>
        <location filename="../../develop_view/devicedockwidget.cpp" line="248"/>
        <location filename="../../develop_view/devicedockwidget.cpp" line="249"/>
        <location filename="../../develop_view/devicedockwidget.cpp" line="250"/>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <location filename="../../develop_view/devicedockwidget.cpp" line="251"/>
        <location filename="../../develop_view/devicedockwidget.cpp" line="252"/>
        <source>Baud Rate: </source>
        <translation>Baud Rate: </translation>
    </message>
    <message>
        <location filename="../../develop_view/devicedockwidget.cpp" line="253"/>
        <location filename="../../develop_view/devicedockwidget.cpp" line="254"/>
        <source>Data Bit: </source>
        <translation>Data Bit: </translation>
    </message>
    <message>
        <location filename="../../develop_view/devicedockwidget.cpp" line="255"/>
        <location filename="../../develop_view/devicedockwidget.cpp" line="256"/>
        <source>Parity: </source>
        <translation>Parity: </translation>
    </message>
    <message>
        <location filename="../../develop_view/devicedockwidget.cpp" line="257"/>
        <location filename="../../develop_view/devicedockwidget.cpp" line="258"/>
        <source>Stop Bit: </source>
        <translation>Stop Bit: </translation>
    </message>
    <message>
        <location filename="../../develop_view/devicedockwidget.cpp" line="398"/>
        <source>The vid and pid is used for </source>
        <translation>The vid and pid is used for </translation>
    </message>
    <message>
        <location filename="../../develop_view/devicedockwidget.cpp" line="412"/>
        <source>The setting file can not be written, the custom SoC is not added!</source>
        <translation>The setting file can not be written, the custom SoC is not added!</translation>
    </message>
    <message>
        <location filename="../../develop_view/devicedockwidget.cpp" line="444"/>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <location filename="../../develop_view/devicedockwidget.cpp" line="444"/>
        <source>Do you really want to remove the custom SoC: </source>
        <translation>Do you really want to remove the custom SoC: </translation>
    </message>
    <message>
        <location filename="../../develop_view/devicedockwidget.cpp" line="454"/>
        <source>The setting file can not be written, the custom SoC is not removed!</source>
        <translation>The setting file can not be written, the custom SoC is not removed!</translation>
    </message>
    <message>
        <location filename="../../develop_view/devicedockwidget.cpp" line="558"/>
        <source>Please select a Korvane SoC</source>
        <translation>Please select a Korvane SoC</translation>
    </message>
    <message>
        <location filename="../../develop_view/devicedockwidget.cpp" line="580"/>
        <source>Please select an USB-HID device</source>
        <translation>Please select an USB-HID device</translation>
    </message>
    <message>
        <location filename="../../develop_view/devicedockwidget.cpp" line="583"/>
        <location filename="../../develop_view/devicedockwidget.cpp" line="606"/>
        <source>Connecting...</source>
        <translation>Connecting...</translation>
    </message>
    <message>
        <location filename="../../develop_view/devicedockwidget.cpp" line="599"/>
        <source>Please select an UART device</source>
        <translation>Please select an UART device</translation>
    </message>
    <message>
        <location filename="../../develop_view/devicedockwidget.cpp" line="608"/>
        <source>Baud rate is not corrent: </source>
        <translation>Baud rate is not corrent: </translation>
    </message>
    <message>
        <location filename="../../develop_view/devicedockwidget.cpp" line="609"/>
        <source> Set to default 115200!</source>
        <translation> Set to default 115200!</translation>
    </message>
</context>
<context>
    <name>DevelopViews::DeviceMonitorNotice</name>
    <message>
        <location filename="../../develop_view/devicemonitornotice.cpp" line="26"/>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <location filename="../../develop_view/devicemonitornotice.cpp" line="27"/>
        <source>Unable to create an udev monitor. No devices can be detected!</source>
        <translation>Unable to create an udev monitor. No devices can be detected!</translation>
    </message>
</context>
<context>
    <name>DevelopViews::MemoryViewTab</name>
    <message>
        <location filename="../../develop_view/memoryviewtab.cpp" line="91"/>
        <source>Compare type</source>
        <translation>Compare type</translation>
    </message>
    <message>
        <location filename="../../develop_view/memoryviewtab.cpp" line="93"/>
        <source>Erase type</source>
        <translation>Erase type</translation>
    </message>
    <message>
        <location filename="../../develop_view/memoryviewtab.cpp" line="161"/>
        <source>Memory View</source>
        <translation>Memory View</translation>
    </message>
    <message>
        <location filename="../../develop_view/memoryviewtab.cpp" line="162"/>
        <location filename="../../develop_view/memoryviewtab.cpp" line="163"/>
        <source>Memory: </source>
        <translation>Memory: </translation>
    </message>
    <message>
        <location filename="../../develop_view/memoryviewtab.cpp" line="164"/>
        <location filename="../../develop_view/memoryviewtab.cpp" line="165"/>
        <source>Length: </source>
        <translation>Length: </translation>
    </message>
    <message>
        <location filename="../../develop_view/memoryviewtab.cpp" line="166"/>
        <source>Decimal or hexadecimal format, optional when comparing image and erase chip.</source>
        <translation>Decimal or hexadecimal format, optional when comparing image and erase chip.</translation>
    </message>
    <message>
        <location filename="../../develop_view/memoryviewtab.cpp" line="169"/>
        <source>Hexadecimal format</source>
        <translation>Hexadecimal format</translation>
    </message>
    <message>
        <location filename="../../develop_view/memoryviewtab.cpp" line="170"/>
        <location filename="../../develop_view/memoryviewtab.cpp" line="171"/>
        <source>Read</source>
        <translation>Read</translation>
    </message>
    <message>
        <location filename="../../develop_view/memoryviewtab.cpp" line="172"/>
        <source>Memory data</source>
        <translation>Memory data</translation>
    </message>
    <message>
        <location filename="../../develop_view/memoryviewtab.cpp" line="188"/>
        <location filename="../../develop_view/memoryviewtab.cpp" line="312"/>
        <source>Image Comparison</source>
        <translation>Image Comparison</translation>
    </message>
    <message>
        <location filename="../../develop_view/memoryviewtab.cpp" line="190"/>
        <source>Compare memory and file data byte by byte. Notice:</source>
        <translation>Compare memory and file data byte by byte. Notice:</translation>
    </message>
    <message>
        <location filename="../../develop_view/memoryviewtab.cpp" line="191"/>
        <source>1. During image comparison, the comparison starts from the beginning of the image by default. Therefore, you must enter the correct image download address.</source>
        <translation>1. During image comparison, the comparison starts from the beginning of the image by default. Therefore, you must enter the correct image download address.</translation>
    </message>
    <message>
        <location filename="../../develop_view/memoryviewtab.cpp" line="193"/>
        <source>2. If the length parameter is not specified, the entire image length is used for comparison by default.</source>
        <translation>2. If the length parameter is not specified, the entire image length is used for comparison by default.</translation>
    </message>
    <message>
        <location filename="../../develop_view/memoryviewtab.cpp" line="195"/>
        <source>3. Alternatively, you can input a specific length value to compare only the content from the beginning of the image up to that length.</source>
        <translation>3. Alternatively, you can input a specific length value to compare only the content from the beginning of the image up to that length.</translation>
    </message>
    <message>
        <location filename="../../develop_view/memoryviewtab.cpp" line="198"/>
        <location filename="../../develop_view/memoryviewtab.cpp" line="312"/>
        <source>Fast Verify Checksum</source>
        <translation>Fast Verify Checksum</translation>
    </message>
    <message>
        <location filename="../../develop_view/memoryviewtab.cpp" line="200"/>
        <source>Compare memory and file data by verifying checksum. Notice:</source>
        <translation>Compare memory and file data by verifying checksum. Notice:</translation>
    </message>
    <message>
        <location filename="../../develop_view/memoryviewtab.cpp" line="201"/>
        <source>1. During fast verify checksum, the calculation of checksum starts from the beginning of the image by default. Therefore, you must enter the correct image download address.</source>
        <translation>1. During fast verify checksum, the calculation of checksum starts from the beginning of the image by default. Therefore, you must enter the correct image download address.</translation>
    </message>
    <message>
        <location filename="../../develop_view/memoryviewtab.cpp" line="203"/>
        <source>2. If the length parameter is not specified, the entire image length is used for calculating checksum by default.</source>
        <translation>2. If the length parameter is not specified, the entire image length is used for calculating checksum by default.</translation>
    </message>
    <message>
        <location filename="../../develop_view/memoryviewtab.cpp" line="205"/>
        <source>3. Alternatively, you can input a specific length value to calculate only the content from the beginning of the image up to that length.</source>
        <translation>3. Alternatively, you can input a specific length value to calculate only the content from the beginning of the image up to that length.</translation>
    </message>
    <message>
        <location filename="../../develop_view/memoryviewtab.cpp" line="214"/>
        <location filename="../../develop_view/memoryviewtab.cpp" line="300"/>
        <source>Erase Region</source>
        <translation>Erase Region</translation>
    </message>
    <message>
        <location filename="../../develop_view/memoryviewtab.cpp" line="215"/>
        <source>Erase specified region of the specified memory</source>
        <translation>Erase specified region of the specified memory</translation>
    </message>
    <message>
        <location filename="../../develop_view/memoryviewtab.cpp" line="217"/>
        <location filename="../../develop_view/memoryviewtab.cpp" line="300"/>
        <source>Erase Chip</source>
        <translation>Erase Chip</translation>
    </message>
    <message>
        <location filename="../../develop_view/memoryviewtab.cpp" line="218"/>
        <source>Erase the chip of the specified memory</source>
        <translation>Erase the chip of the specified memory</translation>
    </message>
    <message>
        <location filename="../../develop_view/memoryviewtab.cpp" line="225"/>
        <source>Sector Index: </source>
        <translation>Sector Index: </translation>
    </message>
    <message>
        <location filename="../../develop_view/memoryviewtab.cpp" line="225"/>
        <source>Address: </source>
        <translation>Address: </translation>
    </message>
    <message>
        <location filename="../../develop_view/memoryviewtab.cpp" line="327"/>
        <location filename="../../develop_view/memoryviewtab.cpp" line="331"/>
        <location filename="../../develop_view/memoryviewtab.cpp" line="348"/>
        <location filename="../../develop_view/memoryviewtab.cpp" line="352"/>
        <location filename="../../develop_view/memoryviewtab.cpp" line="385"/>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <location filename="../../develop_view/memoryviewtab.cpp" line="327"/>
        <location filename="../../develop_view/memoryviewtab.cpp" line="348"/>
        <source>Please input the address at first!</source>
        <translation>Please input the address at first!</translation>
    </message>
    <message>
        <location filename="../../develop_view/memoryviewtab.cpp" line="331"/>
        <source>Please input the length of read region at first!</source>
        <translation>Please input the length of read region at first!</translation>
    </message>
    <message>
        <location filename="../../develop_view/memoryviewtab.cpp" line="352"/>
        <source>Please input the length of erase region at first!</source>
        <translation>Please input the length of erase region at first!</translation>
    </message>
    <message>
        <location filename="../../develop_view/memoryviewtab.cpp" line="372"/>
        <source>Select</source>
        <translation>Select</translation>
    </message>
    <message>
        <location filename="../../develop_view/memoryviewtab.cpp" line="372"/>
        <source>Bin (*.bin)</source>
        <translation>Bin (*.bin)</translation>
    </message>
    <message>
        <location filename="../../develop_view/memoryviewtab.cpp" line="378"/>
        <source> open failed!</source>
        <translation> open failed!</translation>
    </message>
    <message>
        <location filename="../../develop_view/memoryviewtab.cpp" line="386"/>
        <source>The file size is </source>
        <translation>The file size is </translation>
    </message>
    <message>
        <location filename="../../develop_view/memoryviewtab.cpp" line="387"/>
        <source> byte. And the read length is greater than it! Please update the length!</source>
        <translation> byte. And the read length is greater than it! Please update the length!</translation>
    </message>
    <message>
        <location filename="../../develop_view/memoryviewtab.cpp" line="469"/>
        <source>Memory must be configured before using!</source>
        <translation>Memory must be configured before using!</translation>
    </message>
    <message>
        <location filename="../../develop_view/memoryviewtab.cpp" line="474"/>
        <source>Memory is not configured, can not read and erase it!</source>
        <translation>Memory is not configured, can not read and erase it!</translation>
    </message>
</context>
<context>
    <name>FirmwareInfoDlg</name>
    <message>
        <location filename="../../develop_view/firmwareinfodlg.cpp" line="47"/>
        <source>Firmware Info Dialog</source>
        <translation>Firmware Info Dialog</translation>
    </message>
    <message>
        <location filename="../../develop_view/firmwareinfodlg.cpp" line="62"/>
        <location filename="../../develop_view/firmwareinfodlg.cpp" line="71"/>
        <source>EXIP Offset: </source>
        <translation>EXIP Offset: </translation>
    </message>
    <message>
        <location filename="../../develop_view/firmwareinfodlg.cpp" line="65"/>
        <location filename="../../develop_view/firmwareinfodlg.cpp" line="72"/>
        <source>Offset(Optional): </source>
        <translation>Offset(Optional): </translation>
    </message>
    <message>
        <location filename="../../develop_view/firmwareinfodlg.cpp" line="72"/>
        <source>auto</source>
        <translation>auto</translation>
    </message>
    <message>
        <location filename="../../develop_view/firmwareinfodlg.cpp" line="82"/>
        <location filename="../../develop_view/firmwareinfodlg.cpp" line="86"/>
        <source>Hash Type: </source>
        <translation>Hash Type: </translation>
    </message>
    <message>
        <location filename="../../develop_view/firmwareinfodlg.cpp" line="83"/>
        <source>None</source>
        <translation>None</translation>
    </message>
    <message>
        <location filename="../../develop_view/firmwareinfodlg.cpp" line="84"/>
        <source>SHA256</source>
        <translation>SHA256</translation>
    </message>
    <message>
        <location filename="../../develop_view/firmwareinfodlg.cpp" line="85"/>
        <source>SM3</source>
        <translation>SM3</translation>
    </message>
    <message>
        <location filename="../../develop_view/firmwareinfodlg.cpp" line="90"/>
        <location filename="../../develop_view/firmwareinfodlg.cpp" line="93"/>
        <source>Is Encrypted: </source>
        <translation>Is Encrypted: </translation>
    </message>
    <message>
        <location filename="../../develop_view/firmwareinfodlg.cpp" line="91"/>
        <source>False</source>
        <translation>False</translation>
    </message>
    <message>
        <location filename="../../develop_view/firmwareinfodlg.cpp" line="92"/>
        <source>True</source>
        <translation>True</translation>
    </message>
    <message>
        <location filename="../../develop_view/firmwareinfodlg.cpp" line="95"/>
        <source>Hexadecimal Format, example: 0x400</source>
        <translation>Hexadecimal Format, example: 0x400</translation>
    </message>
    <message>
        <location filename="../../develop_view/firmwareinfodlg.cpp" line="96"/>
        <location filename="../../develop_view/firmwareinfodlg.cpp" line="97"/>
        <source>Load Address: </source>
        <translation>Load Address: </translation>
    </message>
    <message>
        <location filename="../../develop_view/firmwareinfodlg.cpp" line="98"/>
        <location filename="../../develop_view/firmwareinfodlg.cpp" line="99"/>
        <source>Entry Point: </source>
        <translation>Entry Point: </translation>
    </message>
    <message>
        <location filename="../../develop_view/firmwareinfodlg.cpp" line="103"/>
        <location filename="../../develop_view/firmwareinfodlg.cpp" line="104"/>
        <source>Binary Path: </source>
        <translation>Binary Path: </translation>
    </message>
    <message>
        <location filename="../../develop_view/firmwareinfodlg.cpp" line="118"/>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../../develop_view/firmwareinfodlg.cpp" line="122"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../../develop_view/firmwareinfodlg.cpp" line="165"/>
        <source>Select</source>
        <translation>Select</translation>
    </message>
    <message>
        <location filename="../../develop_view/firmwareinfodlg.cpp" line="165"/>
        <source>File(*.bin)</source>
        <translation>File(*.bin)</translation>
    </message>
    <message>
        <location filename="../../develop_view/firmwareinfodlg.cpp" line="172"/>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <location filename="../../develop_view/firmwareinfodlg.cpp" line="178"/>
        <source>Please select an offset type!</source>
        <translation>Please select an offset type!</translation>
    </message>
    <message>
        <location filename="../../develop_view/firmwareinfodlg.cpp" line="180"/>
        <source>EXIP offset is empty!</source>
        <translation>EXIP offset is empty!</translation>
    </message>
    <message>
        <location filename="../../develop_view/firmwareinfodlg.cpp" line="182"/>
        <source>Address is empty!</source>
        <translation>Address is empty!</translation>
    </message>
    <message>
        <location filename="../../develop_view/firmwareinfodlg.cpp" line="184"/>
        <source>Entry Point is empty!</source>
        <translation>Entry Point is empty!</translation>
    </message>
    <message>
        <location filename="../../develop_view/firmwareinfodlg.cpp" line="186"/>
        <source>Bin File is empty!</source>
        <translation>Bin File is empty!</translation>
    </message>
</context>
<context>
    <name>FlashConfigDlg</name>
    <message>
        <location filename="../../develop_view/flashconfigdlg.cpp" line="61"/>
        <source>eMMC/SD Configuration Dialog</source>
        <translation>eMMC/SD Configuration Dialog</translation>
    </message>
    <message>
        <location filename="../../develop_view/flashconfigdlg.cpp" line="61"/>
        <source>Flash Option Configuration Dialog</source>
        <translation>Flash Option Configuration Dialog</translation>
    </message>
    <message>
        <location filename="../../develop_view/flashconfigdlg.cpp" line="93"/>
        <source>Configuration fields</source>
        <translation>Configuration fields</translation>
    </message>
    <message>
        <location filename="../../develop_view/flashconfigdlg.cpp" line="197"/>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../../develop_view/flashconfigdlg.cpp" line="201"/>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
</context>
</TS>
