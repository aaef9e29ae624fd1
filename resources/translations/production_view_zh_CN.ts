<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>ProductViews::MainWindow</name>
    <message>
        <source>Import</source>
        <translation>导入</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>帮助</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>菜单</translation>
    </message>
    <message>
        <source>Production</source>
        <translation>量产</translation>
    </message>
    <message>
        <source>Loading</source>
        <translation>加载中</translation>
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
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Import configuration failed!</source>
        <translation>导入配置失败！</translation>
    </message>
    <message>
        <source>Import failed! The configuration is locked!</source>
        <translation>导入失败！配置已锁定！</translation>
    </message>
    <message>
        <source>Import failed! The configuration file is broken!</source>
        <translation>导入失败！配置文件已损坏！</translation>
    </message>
    <message>
        <source>Warn</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Some program jobs are running, please wait a moment!</source>
        <translation>有烧录任务正在运行，请稍候！</translation>
    </message>
    <message>
        <source>Detected usb device arrival: </source>
        <translation>检测到 USB 设备接入：</translation>
    </message>
    <message>
        <source>Detected usb device remove: </source>
        <translation>检测到 USB 设备移除：</translation>
    </message>
    <message>
        <source>Detected serial port device arrival: </source>
        <translation>检测到串口设备接入：</translation>
    </message>
    <message>
        <source>Detected serial port device remove: </source>
        <translation>检测到串口设备移除：</translation>
    </message>
</context>
<context>
    <name>ProductViews::CentralWidget</name>
    <message>
        <source>Download Infomation</source>
        <translation>下载信息</translation>
    </message>
    <message>
        <source>USB</source>
        <translation>USB</translation>
    </message>
    <message>
        <source>Serial Port</source>
        <translation>串口</translation>
    </message>
    <message>
        <source>START</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>STOP</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Current configuration doesn't have any batch commands!</source>
        <translation>当前配置没有任何批量命令！</translation>
    </message>
    <message>
        <source>Image path in configuration is not exist! Path: </source>
        <translation>配置中的镜像路径不存在！路径：</translation>
    </message>
    <message>
        <source>Tip</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Import configuration success!</source>
        <translation>导入配置成功！</translation>
    </message>
    <message>
        <source>Import configuration failed!</source>
        <translation>导入配置失败！</translation>
    </message>
</context>
<context>
    <name>QWidget</name>
    <message>
        <source>An image folder parameter in write memory command has been detected:</source>
        <translation>检测到写存储器命令中含有镜像文件夹参数：</translation>
    </message>
    <message>
        <source>And no file is selected. Please select a bin file at first!</source>
        <translation>且尚未选择文件。请先选择一个 bin 文件！</translation>
    </message>
    <message>
        <source>And the selected file is: </source>
        <translation>当前选择的文件是：</translation>
    </message>
    <message>
        <source>Do you want to change it?</source>
        <translation>是否要更换？</translation>
    </message>
    <message>
        <source>Yes, change image path</source>
        <translation>是，更换镜像路径</translation>
    </message>
    <message>
        <source>No, start directly</source>
        <translation>否，直接开始</translation>
    </message>
    <message>
        <source>Tips</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>打开文件</translation>
    </message>
</context>
<context>
    <name>ProgramSettingDlg</name>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
</TS>
