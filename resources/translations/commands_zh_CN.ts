<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CmdAddressRule</name>
    <message>
        <source>Start Address:</source>
        <translation>起始地址：</translation>
    </message>
    <message>
        <source>Decimal or hexadecimal number</source>
        <translation>十进制或十六进制数</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation>地址：</translation>
    </message>
    <message>
        <source>Hexadecimal Format, example: 0xFFFF</source>
        <translation>十六进制格式，例如：0xFFFF</translation>
    </message>
</context>
<context>
    <name>CmdChipEraseWidget</name>
    <message>
        <source>Memory ID: </source>
        <translation>存储器 ID：</translation>
    </message>
</context>
<context>
    <name>CmdConfigMemoryWidget</name>
    <message>
        <source>Memory ID: </source>
        <translation>存储器 ID：</translation>
    </message>
    <message>
        <source>Address: </source>
        <translation>地址：</translation>
    </message>
    <message>
        <source>Hexadecimal Format, example: 0xFFFF</source>
        <translation>十六进制格式，例如：0xFFFF</translation>
    </message>
    <message>
        <source>Please input an address!</source>
        <translation>请输入地址！</translation>
    </message>
</context>
<context>
    <name>CmdEraseRegionWidget</name>
    <message>
        <source>Memory ID: </source>
        <translation>存储器 ID：</translation>
    </message>
    <message>
        <source>Address: </source>
        <translation>地址：</translation>
    </message>
    <message>
        <source>Length: </source>
        <translation>长度：</translation>
    </message>
    <message>
        <source>Hexadecimal Format: 0xFFFF</source>
        <translation>十六进制格式：0xFFFF</translation>
    </message>
    <message>
        <source>Decimal or hexadecimal format</source>
        <translation>十进制或十六进制格式</translation>
    </message>
    <message>
        <source>Please input an address and a length!</source>
        <translation>请输入地址和长度！</translation>
    </message>
</context>
<context>
    <name>CmdLoadImageWidget</name>
    <message>
        <source>Image Path: </source>
        <translation>镜像路径：</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>选择</translation>
    </message>
    <message>
        <source>Bin (*.bin)</source>
        <translation>二进制文件 (*.bin)</translation>
    </message>
</context>
<context>
    <name>CmdQueryRteWidget</name>
    <message>
        <source>Query Infomation: </source>
        <translation>查询信息：</translation>
    </message>
</context>
<context>
    <name>CmdReadMemoryWidget</name>
    <message>
        <source>Memory ID: </source>
        <translation>存储器 ID：</translation>
    </message>
    <message>
        <source>Byte length: </source>
        <translation>字节长度：</translation>
    </message>
    <message>
        <source>Save Path: </source>
        <translation>保存路径：</translation>
    </message>
    <message>
        <source>Address: </source>
        <translation>地址：</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>地址</translation>
    </message>
    <message>
        <source>Hexadecimal format, example: 0xFFFF</source>
        <translation>十六进制格式，例如：0xFFFF</translation>
    </message>
    <message>
        <source>Decimal or hexadecimal format</source>
        <translation>十进制或十六进制格式</translation>
    </message>
    <message>
        <source>Save to File</source>
        <translation>保存到文件</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>选择</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>保存文件</translation>
    </message>
    <message>
        <source>Bin File (*.bin)</source>
        <translation>二进制文件 (*.bin)</translation>
    </message>
    <message>
        <source>Please input an address and a length!</source>
        <translation>请输入地址和长度！</translation>
    </message>
    <message>
        <source>Please select a file path!</source>
        <translation>请选择文件路径！</translation>
    </message>
</context>
<context>
    <name>CmdResetWidget</name>
    <message>
        <source>Reset Type: </source>
        <translation>复位类型：</translation>
    </message>
</context>
<context>
    <name>CmdVerifyChecksumWidget</name>
    <message>
        <source>Memory ID: </source>
        <translation>存储器 ID：</translation>
    </message>
    <message>
        <source>Address: </source>
        <translation>地址：</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>地址</translation>
    </message>
    <message>
        <source>Hexadecimal Format, example: 0xFFFF</source>
        <translation>十六进制格式，例如：0xFFFF</translation>
    </message>
    <message>
        <source>Select method and input the data that ready for verifying checksum</source>
        <translation>选择方式并输入待校验的数据</translation>
    </message>
    <message>
        <source>Four-byte hexadecimal array: </source>
        <translation>四字节十六进制数组：</translation>
    </message>
    <message>
        <source>File path: </source>
        <translation>文件路径：</translation>
    </message>
    <message>
        <source>Multiple four-byte hexadecimal format starting with &apos;0x&apos;, separated by commas</source>
        <translation>多个以“0x”开头、以逗号分隔的四字节十六进制数</translation>
    </message>
    <message>
        <source>Four-byte hexadecimal array</source>
        <translation>四字节十六进制数组</translation>
    </message>
    <message>
        <source>File path</source>
        <translation>文件路径</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>选择</translation>
    </message>
    <message>
        <source>Bin (*.bin)</source>
        <translation>二进制文件 (*.bin)</translation>
    </message>
    <message>
        <source>Please input an address!</source>
        <translation>请输入地址！</translation>
    </message>
    <message>
        <source>Please input hexadecimal array!</source>
        <translation>请输入十六进制数组！</translation>
    </message>
    <message>
        <source>The hexadecimal array format is error! Please input multiple four-byte hexadecimal format starting with &apos;0x&apos;, separated by commas</source>
        <translation>十六进制数组格式错误！请输入多个以“0x”开头、以逗号分隔的四字节十六进制数</translation>
    </message>
    <message>
        <source>Please select a file path!</source>
        <translation>请选择文件路径！</translation>
    </message>
</context>
<context>
    <name>CmdWriteMemoryWidget</name>
    <message>
        <source>Memory ID: </source>
        <translation>存储器 ID：</translation>
    </message>
    <message>
        <source>Address: </source>
        <translation>地址：</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>地址</translation>
    </message>
    <message>
        <source>Hexadecimal Format, example: 0xFFFF</source>
        <translation>十六进制格式，例如：0xFFFF</translation>
    </message>
    <message>
        <source>Select the method for writing data</source>
        <translation>选择写入数据的方式</translation>
    </message>
    <message>
        <source>Verify checksum after writing memory.</source>
        <translation>写入存储器后校验校验和。</translation>
    </message>
    <message>
        <source>Write four-byte hexadecimal values directly, starting with &apos;0x&apos; and separated by commas, for example: 0xfcf90001, 0x00000007, 0x0, 0x0</source>
        <translation>直接写入以“0x”开头、以逗号分隔的四字节十六进制数，例如：0xfcf90001, 0x00000007, 0x0, 0x0</translation>
    </message>
    <message>
        <source>Four-byte hexadecimal Array: </source>
        <translation>四字节十六进制数组：</translation>
    </message>
    <message>
        <source>Multiple four-byte hexadecimal format starting with &apos;0x&apos;, separated by commas</source>
        <translation>多个以“0x”开头、以逗号分隔的四字节十六进制数</translation>
    </message>
    <message>
        <source>Write the binary file contents directly</source>
        <translation>直接写入二进制文件内容</translation>
    </message>
    <message>
        <source>Select a binary file to write directly</source>
        <translation>选择一个二进制文件直接写入</translation>
    </message>
    <message>
        <source>File Path: </source>
        <translation>文件路径：</translation>
    </message>
    <message>
        <source>You can pre-select a folder including binary files. The tool will automatically list available files, allowing you to manually choose the target file before programming.</source>
        <translation>可以预先选择包含二进制文件的文件夹，工具会自动列出可用文件，烧录前手动选择目标文件。</translation>
    </message>
    <message>
        <source>Folder Path: </source>
        <translation>文件夹路径：</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>选择</translation>
    </message>
    <message>
        <source>Bin (*.bin)</source>
        <translation>二进制文件 (*.bin)</translation>
    </message>
    <message>
        <source>Please input an address!</source>
        <translation>请输入地址！</translation>
    </message>
    <message>
        <source>Please input hexadecimal array!</source>
        <translation>请输入十六进制数组！</translation>
    </message>
    <message>
        <source>The hexadecimal array format is error! Please input multiple four-byte hexadecimal format starting with &apos;0x&apos;, separated by commas</source>
        <translation>十六进制数组格式错误！请输入多个以“0x”开头、以逗号分隔的四字节十六进制数</translation>
    </message>
    <message>
        <source>Please select a file path!</source>
        <translation>请选择文件路径！</translation>
    </message>
    <message>
        <source>Please select an image folder!</source>
        <translation>请选择镜像文件夹！</translation>
    </message>
</context>
<context>
    <name>CommandDlg</name>
    <message>
        <source>Command Dialog</source>
        <translation>命令对话框</translation>
    </message>
    <message>
        <source>Select Commands: </source>
        <translation>选择命令：</translation>
    </message>
    <message>
        <source>Select Stage: </source>
        <translation>选择阶段：</translation>
    </message>
    <message>
        <source>Parameters: </source>
        <translation>参数：</translation>
    </message>
    <message>
        <source>Select Commands</source>
        <translation>选择命令</translation>
    </message>
    <message>
        <source>Select Stage</source>
        <translation>选择阶段</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Open 阶段</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close 阶段</translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation>参数</translation>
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
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>This command cannot be edited here!</source>
        <translation>此命令无法在这里编辑！</translation>
    </message>
    <message>
        <source>The command could not be stored!</source>
        <translation>命令未能保存！</translation>
    </message>
</context>
<context>
    <name>DevelopViews::BatchProductTab</name>
    <message>
        <source>Production Commands</source>
        <translation>量产命令</translation>
    </message>
    <message>
        <source>Production Commands List</source>
        <translation>量产命令列表</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>烧录</translation>
    </message>
    <message>
        <source>New</source>
        <translation>新建</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>移除</translation>
    </message>
    <message>
        <source>Remove selected items</source>
        <translation>移除选中项</translation>
    </message>
    <message>
        <source>Build Production Package</source>
        <translation>生成量产包</translation>
    </message>
    <message>
        <source>Build production zip package</source>
        <translation>生成量产压缩包</translation>
    </message>
    <message>
        <source>Stage Open</source>
        <translation>Open 阶段</translation>
    </message>
    <message>
        <source>Stage Close</source>
        <translation>Close 阶段</translation>
    </message>
    <message>
        <source>The ROM of current device is not support verify checksum and query command, and these commands will be removed in the production command list.</source>
        <translation>当前设备的 ROM 不支持校验和命令及其查询命令，这些命令将从量产命令列表中移除。</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Update image folder: </source>
        <translation>更新镜像文件夹：</translation>
    </message>
    <message>
        <source> is not exist! Please update the folder!</source>
        <translation> 不存在！请更新文件夹！</translation>
    </message>
    <message>
        <source>The select item </source>
        <translation>选中的文件 </translation>
    </message>
    <message>
        <source> is not exist! Please select another one!</source>
        <translation> 不存在！请选择其他文件！</translation>
    </message>
    <message>
        <source>Cannot find file: </source>
        <translation>找不到文件：</translation>
    </message>
    <message>
        <source>Do you want to delete the command?</source>
        <translation>是否删除该命令？</translation>
    </message>
    <message>
        <source>There is no command selected to be removed!</source>
        <translation>没有选中要移除的命令！</translation>
    </message>
    <message>
        <source>Do you really want to delete the selected command?</source>
        <translation>确定要删除选中的命令吗？</translation>
    </message>
    <message>
        <source>Please select an specify image in write-memory command!</source>
        <translation>请在 write-memory 命令中选择一个镜像！</translation>
    </message>
    <message>
        <source>Unknown Command</source>
        <translation>未知命令</translation>
    </message>
</context>
<context>
    <name>ICmdWidget</name>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
</context>
</TS>
