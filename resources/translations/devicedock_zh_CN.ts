<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CustomSocDlg</name>
    <message>
        <location filename="../../develop_view/customsocdlg.cpp" line="37"/>
        <source>Custom SoC Dialog</source>
        <translation>自定义 SoC</translation>
    </message>
    <message>
        <location filename="../../develop_view/customsocdlg.cpp" line="47"/>
        <location filename="../../develop_view/customsocdlg.cpp" line="55"/>
        <source>Name:</source>
        <translation>名称：</translation>
    </message>
    <message>
        <location filename="../../develop_view/customsocdlg.cpp" line="47"/>
        <location filename="../../develop_view/customsocdlg.cpp" line="58"/>
        <source>Vid:</source>
        <translation>Vid：</translation>
    </message>
    <message>
        <location filename="../../develop_view/customsocdlg.cpp" line="47"/>
        <location filename="../../develop_view/customsocdlg.cpp" line="61"/>
        <source>Pid:</source>
        <translation>Pid：</translation>
    </message>
    <message>
        <location filename="../../develop_view/customsocdlg.cpp" line="47"/>
        <location filename="../../develop_view/customsocdlg.cpp" line="64"/>
        <source>Soc Template:</source>
        <translation>SoC 模板：</translation>
    </message>
    <message>
        <location filename="../../develop_view/customsocdlg.cpp" line="53"/>
        <source>Alphabet, digit or underline</source>
        <translation>字母、数字或下划线</translation>
    </message>
    <message>
        <location filename="../../develop_view/customsocdlg.cpp" line="56"/>
        <source>Hexadecimal Format, example: 0x5a17</source>
        <translation>十六进制格式，例如：0x5a17</translation>
    </message>
    <message>
        <location filename="../../develop_view/customsocdlg.cpp" line="59"/>
        <source>Hexadecimal Format, example: 0x0001</source>
        <translation>十六进制格式，例如：0x0001</translation>
    </message>
    <message>
        <location filename="../../develop_view/customsocdlg.cpp" line="76"/>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <location filename="../../develop_view/customsocdlg.cpp" line="80"/>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <location filename="../../develop_view/customsocdlg.cpp" line="100"/>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <location filename="../../develop_view/customsocdlg.cpp" line="120"/>
        <source>SoC name can not be empty!</source>
        <translation>SoC 名称不能为空！</translation>
    </message>
    <message>
        <location filename="../../develop_view/customsocdlg.cpp" line="122"/>
        <source>SoC name should not exceed 20 characters!</source>
        <translation>SoC 名称不能超过 20 个字符！</translation>
    </message>
    <message>
        <location filename="../../develop_view/customsocdlg.cpp" line="125"/>
        <source>SoC name is exist in SoC template list!</source>
        <translation>SoC 名称已存在于 SoC 模板列表中！</translation>
    </message>
    <message>
        <location filename="../../develop_view/customsocdlg.cpp" line="130"/>
        <source>SoC name is exist in custom SoC list!</source>
        <translation>SoC 名称已存在于自定义 SoC 列表中！</translation>
    </message>
    <message>
        <location filename="../../develop_view/customsocdlg.cpp" line="133"/>
        <source>Vid or pid can not be empty!</source>
        <translation>Vid 或 pid 不能为空！</translation>
    </message>
    <message>
        <location filename="../../develop_view/customsocdlg.cpp" line="137"/>
        <source>Vid or pid should be a 2 bytes hexadecimal number!</source>
        <translation>Vid 或 pid 应为 2 字节十六进制数！</translation>
    </message>
    <message>
        <location filename="../../develop_view/customsocdlg.cpp" line="139"/>
        <source>SoC template can not be empty!</source>
        <translation>SoC 模板不能为空！</translation>
    </message>
    <message>
        <location filename="../../develop_view/customsocdlg.cpp" line="146"/>
        <source>The setting file can not be written, the custom SoC is not added!</source>
        <translation>无法写入设置文件，未添加自定义 SoC！</translation>
    </message>
</context>
<context>
    <name>DevelopViews::DeviceDock</name>
    <message>
        <location filename="../../develop_view/devicedock.cpp" line="16"/>
        <location filename="../../develop_view/devicedock.cpp" line="60"/>
        <location filename="../../develop_view/devicedock.cpp" line="61"/>
        <source>Device Window</source>
        <translation>设备窗口</translation>
    </message>
</context>
<context>
    <name>DevelopViews::DeviceDockWidget</name>
    <message>
        <location filename="../../develop_view/devicedockwidget.cpp" line="224"/>
        <location filename="../../develop_view/devicedockwidget.cpp" line="225"/>
        <source>SoC: </source>
        <translation>SoC：</translation>
    </message>
    <message>
        <location filename="../../develop_view/devicedockwidget.cpp" line="226"/>
        <location filename="../../develop_view/devicedockwidget.cpp" line="227"/>
        <source>Type: </source>
        <translation>类型：</translation>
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
        <translation>断开</translation>
    </message>
    <message>
        <location filename="../../develop_view/devicedockwidget.cpp" line="230"/>
        <location filename="../../develop_view/devicedockwidget.cpp" line="231"/>
        <location filename="../../develop_view/devicedockwidget.cpp" line="549"/>
        <location filename="../../develop_view/devicedockwidget.cpp" line="644"/>
        <source>Connect</source>
        <translation>连接</translation>
    </message>
    <message>
        <location filename="../../develop_view/devicedockwidget.cpp" line="232"/>
        <location filename="../../develop_view/devicedockwidget.cpp" line="233"/>
        <source>Device: </source>
        <translation>设备：</translation>
    </message>
    <message>
        <location filename="../../develop_view/devicedockwidget.cpp" line="234"/>
        <location filename="../../develop_view/devicedockwidget.cpp" line="237"/>
        <source>Vid: </source>
        <translation>Vid：</translation>
    </message>
    <message>
        <location filename="../../develop_view/devicedockwidget.cpp" line="235"/>
        <location filename="../../develop_view/devicedockwidget.cpp" line="239"/>
        <source>Pid: </source>
        <translation>Pid：</translation>
    </message>
    <message>
        <location filename="../../develop_view/devicedockwidget.cpp" line="236"/>
        <source>2 bytes hexadecimal number, example: 0x5a17</source>
        <translation>2 字节十六进制数，例如：0x5a17</translation>
    </message>
    <message>
        <location filename="../../develop_view/devicedockwidget.cpp" line="238"/>
        <source>2 bytes hexadecimal number, example: 0x0001</source>
        <translation>2 字节十六进制数，例如：0x0001</translation>
    </message>
    <message>
        <location filename="../../develop_view/devicedockwidget.cpp" line="241"/>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <location filename="../../develop_view/devicedockwidget.cpp" line="241"/>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <location filename="../../develop_view/devicedockwidget.cpp" line="241"/>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <location filename="../../develop_view/devicedockwidget.cpp" line="241"/>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <location filename="../../develop_view/devicedockwidget.cpp" line="246"/>
        <location filename="../../develop_view/devicedockwidget.cpp" line="247"/>
        <source>UART Name: </source>
        <translation>UART 名称：</translation>
    </message>
    <message>
        <location filename="../../develop_view/devicedockwidget.cpp" line="248"/>
        <location filename="../../develop_view/devicedockwidget.cpp" line="249"/>
        <location filename="../../develop_view/devicedockwidget.cpp" line="250"/>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <location filename="../../develop_view/devicedockwidget.cpp" line="251"/>
        <location filename="../../develop_view/devicedockwidget.cpp" line="252"/>
        <source>Baud Rate: </source>
        <translation>波特率：</translation>
    </message>
    <message>
        <location filename="../../develop_view/devicedockwidget.cpp" line="253"/>
        <location filename="../../develop_view/devicedockwidget.cpp" line="254"/>
        <source>Data Bit: </source>
        <translation>数据位：</translation>
    </message>
    <message>
        <location filename="../../develop_view/devicedockwidget.cpp" line="255"/>
        <location filename="../../develop_view/devicedockwidget.cpp" line="256"/>
        <source>Parity: </source>
        <translation>校验位：</translation>
    </message>
    <message>
        <location filename="../../develop_view/devicedockwidget.cpp" line="257"/>
        <location filename="../../develop_view/devicedockwidget.cpp" line="258"/>
        <source>Stop Bit: </source>
        <translation>停止位：</translation>
    </message>
    <message>
        <location filename="../../develop_view/devicedockwidget.cpp" line="398"/>
        <source>The vid and pid is used for </source>
        <translation>该 vid 和 pid 已被使用：</translation>
    </message>
    <message>
        <location filename="../../develop_view/devicedockwidget.cpp" line="412"/>
        <source>The setting file can not be written, the custom SoC is not added!</source>
        <translation>无法写入设置文件，未添加自定义 SoC！</translation>
    </message>
    <message>
        <location filename="../../develop_view/devicedockwidget.cpp" line="444"/>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <location filename="../../develop_view/devicedockwidget.cpp" line="444"/>
        <source>Do you really want to remove the custom SoC: </source>
        <translation>确定要删除自定义 SoC：</translation>
    </message>
    <message>
        <location filename="../../develop_view/devicedockwidget.cpp" line="454"/>
        <source>The setting file can not be written, the custom SoC is not removed!</source>
        <translation>无法写入设置文件，未删除自定义 SoC！</translation>
    </message>
    <message>
        <location filename="../../develop_view/devicedockwidget.cpp" line="558"/>
        <source>Please select a Korvane SoC</source>
        <translation>请选择 Korvane SoC</translation>
    </message>
    <message>
        <location filename="../../develop_view/devicedockwidget.cpp" line="580"/>
        <source>Please select an USB-HID device</source>
        <translation>请选择 USB-HID 设备</translation>
    </message>
    <message>
        <location filename="../../develop_view/devicedockwidget.cpp" line="583"/>
        <location filename="../../develop_view/devicedockwidget.cpp" line="606"/>
        <source>Connecting...</source>
        <translation>连接中...</translation>
    </message>
    <message>
        <location filename="../../develop_view/devicedockwidget.cpp" line="599"/>
        <source>Please select an UART device</source>
        <translation>请选择 UART 设备</translation>
    </message>
    <message>
        <location filename="../../develop_view/devicedockwidget.cpp" line="608"/>
        <source>Baud rate is not corrent: </source>
        <translation>波特率不正确：</translation>
    </message>
    <message>
        <location filename="../../develop_view/devicedockwidget.cpp" line="609"/>
        <source> Set to default 115200!</source>
        <translation> 已设为默认值 115200！</translation>
    </message>
</context>
<context>
    <name>DevelopViews::DeviceMonitorNotice</name>
    <message>
        <location filename="../../develop_view/devicemonitornotice.cpp" line="26"/>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <location filename="../../develop_view/devicemonitornotice.cpp" line="27"/>
        <source>Unable to create an udev monitor. No devices can be detected!</source>
        <translation>无法创建 udev 监视器，无法检测到设备！</translation>
    </message>
</context>
<context>
    <name>DevelopViews::MemoryViewTab</name>
    <message>
        <location filename="../../develop_view/memoryviewtab.cpp" line="91"/>
        <source>Compare type</source>
        <translation>比较方式</translation>
    </message>
    <message>
        <location filename="../../develop_view/memoryviewtab.cpp" line="93"/>
        <source>Erase type</source>
        <translation>擦除方式</translation>
    </message>
    <message>
        <location filename="../../develop_view/memoryviewtab.cpp" line="161"/>
        <source>Memory View</source>
        <translation>内存查看</translation>
    </message>
    <message>
        <location filename="../../develop_view/memoryviewtab.cpp" line="162"/>
        <location filename="../../develop_view/memoryviewtab.cpp" line="163"/>
        <source>Memory: </source>
        <translation>存储器：</translation>
    </message>
    <message>
        <location filename="../../develop_view/memoryviewtab.cpp" line="164"/>
        <location filename="../../develop_view/memoryviewtab.cpp" line="165"/>
        <source>Length: </source>
        <translation>长度：</translation>
    </message>
    <message>
        <location filename="../../develop_view/memoryviewtab.cpp" line="166"/>
        <source>Decimal or hexadecimal format, optional when comparing image and erase chip.</source>
        <translation>十进制或十六进制格式，比较镜像和擦除整片时可不填。</translation>
    </message>
    <message>
        <location filename="../../develop_view/memoryviewtab.cpp" line="169"/>
        <source>Hexadecimal format</source>
        <translation>十六进制格式</translation>
    </message>
    <message>
        <location filename="../../develop_view/memoryviewtab.cpp" line="170"/>
        <location filename="../../develop_view/memoryviewtab.cpp" line="171"/>
        <source>Read</source>
        <translation>读取</translation>
    </message>
    <message>
        <location filename="../../develop_view/memoryviewtab.cpp" line="172"/>
        <source>Memory data</source>
        <translation>存储器数据</translation>
    </message>
    <message>
        <location filename="../../develop_view/memoryviewtab.cpp" line="188"/>
        <location filename="../../develop_view/memoryviewtab.cpp" line="312"/>
        <source>Image Comparison</source>
        <translation>镜像比较</translation>
    </message>
    <message>
        <location filename="../../develop_view/memoryviewtab.cpp" line="190"/>
        <source>Compare memory and file data byte by byte. Notice:</source>
        <translation>逐字节比较存储器与文件数据。注意：</translation>
    </message>
    <message>
        <location filename="../../develop_view/memoryviewtab.cpp" line="191"/>
        <source>1. During image comparison, the comparison starts from the beginning of the image by default. Therefore, you must enter the correct image download address.</source>
        <translation>1. 镜像比较时默认从镜像起始处开始比较，因此必须输入正确的镜像下载地址。</translation>
    </message>
    <message>
        <location filename="../../develop_view/memoryviewtab.cpp" line="193"/>
        <source>2. If the length parameter is not specified, the entire image length is used for comparison by default.</source>
        <translation>2. 未指定长度时默认按整个镜像长度进行比较。</translation>
    </message>
    <message>
        <location filename="../../develop_view/memoryviewtab.cpp" line="195"/>
        <source>3. Alternatively, you can input a specific length value to compare only the content from the beginning of the image up to that length.</source>
        <translation>3. 也可以输入长度，只比较从镜像起始处到该长度的内容。</translation>
    </message>
    <message>
        <location filename="../../develop_view/memoryviewtab.cpp" line="198"/>
        <location filename="../../develop_view/memoryviewtab.cpp" line="312"/>
        <source>Fast Verify Checksum</source>
        <translation>快速校验</translation>
    </message>
    <message>
        <location filename="../../develop_view/memoryviewtab.cpp" line="200"/>
        <source>Compare memory and file data by verifying checksum. Notice:</source>
        <translation>通过校验和比较存储器与文件数据。注意：</translation>
    </message>
    <message>
        <location filename="../../develop_view/memoryviewtab.cpp" line="201"/>
        <source>1. During fast verify checksum, the calculation of checksum starts from the beginning of the image by default. Therefore, you must enter the correct image download address.</source>
        <translation>1. 快速校验时默认从镜像起始处计算校验和，因此必须输入正确的镜像下载地址。</translation>
    </message>
    <message>
        <location filename="../../develop_view/memoryviewtab.cpp" line="203"/>
        <source>2. If the length parameter is not specified, the entire image length is used for calculating checksum by default.</source>
        <translation>2. 未指定长度时默认按整个镜像长度计算校验和。</translation>
    </message>
    <message>
        <location filename="../../develop_view/memoryviewtab.cpp" line="205"/>
        <source>3. Alternatively, you can input a specific length value to calculate only the content from the beginning of the image up to that length.</source>
        <translation>3. 也可以输入长度，只计算从镜像起始处到该长度的内容。</translation>
    </message>
    <message>
        <location filename="../../develop_view/memoryviewtab.cpp" line="214"/>
        <location filename="../../develop_view/memoryviewtab.cpp" line="300"/>
        <source>Erase Region</source>
        <translation>擦除区域</translation>
    </message>
    <message>
        <location filename="../../develop_view/memoryviewtab.cpp" line="215"/>
        <source>Erase specified region of the specified memory</source>
        <translation>擦除指定存储器的指定区域</translation>
    </message>
    <message>
        <location filename="../../develop_view/memoryviewtab.cpp" line="217"/>
        <location filename="../../develop_view/memoryviewtab.cpp" line="300"/>
        <source>Erase Chip</source>
        <translation>擦除整片</translation>
    </message>
    <message>
        <location filename="../../develop_view/memoryviewtab.cpp" line="218"/>
        <source>Erase the chip of the specified memory</source>
        <translation>擦除指定存储器的整片</translation>
    </message>
    <message>
        <location filename="../../develop_view/memoryviewtab.cpp" line="225"/>
        <source>Sector Index: </source>
        <translation>扇区索引：</translation>
    </message>
    <message>
        <location filename="../../develop_view/memoryviewtab.cpp" line="225"/>
        <source>Address: </source>
        <translation>地址：</translation>
    </message>
    <message>
        <location filename="../../develop_view/memoryviewtab.cpp" line="327"/>
        <location filename="../../develop_view/memoryviewtab.cpp" line="331"/>
        <location filename="../../develop_view/memoryviewtab.cpp" line="348"/>
        <location filename="../../develop_view/memoryviewtab.cpp" line="352"/>
        <location filename="../../develop_view/memoryviewtab.cpp" line="385"/>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <location filename="../../develop_view/memoryviewtab.cpp" line="327"/>
        <location filename="../../develop_view/memoryviewtab.cpp" line="348"/>
        <source>Please input the address at first!</source>
        <translation>请先输入地址！</translation>
    </message>
    <message>
        <location filename="../../develop_view/memoryviewtab.cpp" line="331"/>
        <source>Please input the length of read region at first!</source>
        <translation>请先输入读取区域的长度！</translation>
    </message>
    <message>
        <location filename="../../develop_view/memoryviewtab.cpp" line="352"/>
        <source>Please input the length of erase region at first!</source>
        <translation>请先输入擦除区域的长度！</translation>
    </message>
    <message>
        <location filename="../../develop_view/memoryviewtab.cpp" line="372"/>
        <source>Select</source>
        <translation>选择</translation>
    </message>
    <message>
        <location filename="../../develop_view/memoryviewtab.cpp" line="372"/>
        <source>Bin (*.bin)</source>
        <translation>二进制文件 (*.bin)</translation>
    </message>
    <message>
        <location filename="../../develop_view/memoryviewtab.cpp" line="378"/>
        <source> open failed!</source>
        <translation> 打开失败！</translation>
    </message>
    <message>
        <location filename="../../develop_view/memoryviewtab.cpp" line="386"/>
        <source>The file size is </source>
        <translation>文件大小为 </translation>
    </message>
    <message>
        <location filename="../../develop_view/memoryviewtab.cpp" line="387"/>
        <source> byte. And the read length is greater than it! Please update the length!</source>
        <translation> 字节，读取长度大于文件大小！请修改长度！</translation>
    </message>
    <message>
        <location filename="../../develop_view/memoryviewtab.cpp" line="469"/>
        <source>Memory must be configured before using!</source>
        <translation>存储器使用前必须先配置！</translation>
    </message>
    <message>
        <location filename="../../develop_view/memoryviewtab.cpp" line="474"/>
        <source>Memory is not configured, can not read and erase it!</source>
        <translation>存储器未配置，无法读取和擦除！</translation>
    </message>
</context>
<context>
    <name>FirmwareInfoDlg</name>
    <message>
        <location filename="../../develop_view/firmwareinfodlg.cpp" line="47"/>
        <source>Firmware Info Dialog</source>
        <translation>固件信息</translation>
    </message>
    <message>
        <location filename="../../develop_view/firmwareinfodlg.cpp" line="62"/>
        <location filename="../../develop_view/firmwareinfodlg.cpp" line="71"/>
        <source>EXIP Offset: </source>
        <translation>EXIP 偏移：</translation>
    </message>
    <message>
        <location filename="../../develop_view/firmwareinfodlg.cpp" line="65"/>
        <location filename="../../develop_view/firmwareinfodlg.cpp" line="72"/>
        <source>Offset(Optional): </source>
        <translation>偏移(可选)：</translation>
    </message>
    <message>
        <location filename="../../develop_view/firmwareinfodlg.cpp" line="72"/>
        <source>auto</source>
        <translation>自动</translation>
    </message>
    <message>
        <location filename="../../develop_view/firmwareinfodlg.cpp" line="82"/>
        <location filename="../../develop_view/firmwareinfodlg.cpp" line="86"/>
        <source>Hash Type: </source>
        <translation>哈希类型：</translation>
    </message>
    <message>
        <location filename="../../develop_view/firmwareinfodlg.cpp" line="83"/>
        <source>None</source>
        <translation>无</translation>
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
        <translation>是否加密：</translation>
    </message>
    <message>
        <location filename="../../develop_view/firmwareinfodlg.cpp" line="91"/>
        <source>False</source>
        <translation>否</translation>
    </message>
    <message>
        <location filename="../../develop_view/firmwareinfodlg.cpp" line="92"/>
        <source>True</source>
        <translation>是</translation>
    </message>
    <message>
        <location filename="../../develop_view/firmwareinfodlg.cpp" line="95"/>
        <source>Hexadecimal Format, example: 0x400</source>
        <translation>十六进制格式，例如：0x400</translation>
    </message>
    <message>
        <location filename="../../develop_view/firmwareinfodlg.cpp" line="96"/>
        <location filename="../../develop_view/firmwareinfodlg.cpp" line="97"/>
        <source>Load Address: </source>
        <translation>加载地址：</translation>
    </message>
    <message>
        <location filename="../../develop_view/firmwareinfodlg.cpp" line="98"/>
        <location filename="../../develop_view/firmwareinfodlg.cpp" line="99"/>
        <source>Entry Point: </source>
        <translation>入口地址：</translation>
    </message>
    <message>
        <location filename="../../develop_view/firmwareinfodlg.cpp" line="103"/>
        <location filename="../../develop_view/firmwareinfodlg.cpp" line="104"/>
        <source>Binary Path: </source>
        <translation>固件路径：</translation>
    </message>
    <message>
        <location filename="../../develop_view/firmwareinfodlg.cpp" line="118"/>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <location filename="../../develop_view/firmwareinfodlg.cpp" line="122"/>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <location filename="../../develop_view/firmwareinfodlg.cpp" line="165"/>
        <source>Select</source>
        <translation>选择</translation>
    </message>
    <message>
        <location filename="../../develop_view/firmwareinfodlg.cpp" line="165"/>
        <source>File(*.bin)</source>
        <translation>文件(*.bin)</translation>
    </message>
    <message>
        <location filename="../../develop_view/firmwareinfodlg.cpp" line="172"/>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <location filename="../../develop_view/firmwareinfodlg.cpp" line="178"/>
        <source>Please select an offset type!</source>
        <translation>请选择偏移类型！</translation>
    </message>
    <message>
        <location filename="../../develop_view/firmwareinfodlg.cpp" line="180"/>
        <source>EXIP offset is empty!</source>
        <translation>EXIP 偏移为空！</translation>
    </message>
    <message>
        <location filename="../../develop_view/firmwareinfodlg.cpp" line="182"/>
        <source>Address is empty!</source>
        <translation>地址为空！</translation>
    </message>
    <message>
        <location filename="../../develop_view/firmwareinfodlg.cpp" line="184"/>
        <source>Entry Point is empty!</source>
        <translation>入口地址为空！</translation>
    </message>
    <message>
        <location filename="../../develop_view/firmwareinfodlg.cpp" line="186"/>
        <source>Bin File is empty!</source>
        <translation>固件文件为空！</translation>
    </message>
</context>
<context>
    <name>FlashConfigDlg</name>
    <message>
        <location filename="../../develop_view/flashconfigdlg.cpp" line="61"/>
        <source>eMMC/SD Configuration Dialog</source>
        <translation>eMMC/SD 配置</translation>
    </message>
    <message>
        <location filename="../../develop_view/flashconfigdlg.cpp" line="61"/>
        <source>Flash Option Configuration Dialog</source>
        <translation>闪存选项配置对话框</translation>
    </message>
    <message>
        <location filename="../../develop_view/flashconfigdlg.cpp" line="93"/>
        <source>Configuration fields</source>
        <translation>配置字段</translation>
    </message>
    <message>
        <location filename="../../develop_view/flashconfigdlg.cpp" line="197"/>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <location filename="../../develop_view/flashconfigdlg.cpp" line="201"/>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
</context>
</TS>
