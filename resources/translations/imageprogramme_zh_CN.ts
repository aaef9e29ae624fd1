<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>DevelopViews::ImageProgrammeTab</name>
    <message>
        <source>Sync to...</source>
        <translation>同步到...</translation>
    </message>
    <message>
        <source>Synchronize to Production Commands</source>
        <translation>同步到量产命令</translation>
    </message>
    <message>
        <source>Image Type: </source>
        <translation>镜像类型: </translation>
    </message>
    <message>
        <source>Boot Image</source>
        <translation>启动镜像</translation>
    </message>
    <message>
        <source>In Boot Image, the tool will detect the image to ensure whether the image is correspond with the SoC's boot image and obtain the program address automatically</source>
        <translation>启动镜像模式下，工具会检测镜像是否为该 SoC 的启动镜像，并自动获取烧录地址</translation>
    </message>
    <message>
        <source>User Data</source>
        <translation>用户数据</translation>
    </message>
    <message>
        <source>In User Data, you need to input the program address manually.</source>
        <translation>用户数据模式下，需要手动输入烧录地址。</translation>
    </message>
    <message>
        <source>Image File Path: </source>
        <translation>镜像文件路径: </translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>Image Edit</source>
        <translation>镜像编辑</translation>
    </message>
    <message>
        <source>Memory Type: </source>
        <translation>存储类型: </translation>
    </message>
    <message>
        <source>Sector Index: </source>
        <translation>扇区索引：</translation>
    </message>
    <message>
        <source>Program Address: </source>
        <translation>烧录地址: </translation>
    </message>
    <message>
        <source>Hexadecimal Format, example: 0xFFFF</source>
        <translation>十六进制格式，例如：0xFFFF</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>自定义</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>配置</translation>
    </message>
    <message>
        <source>Run mode</source>
        <translation>运行模式</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>烧录</translation>
    </message>
    <message>
        <source>Program &amp;&amp; Checksum</source>
        <translation>烧录 &amp;&amp; 校验</translation>
    </message>
    <message>
        <source>Cannot write the setting file!</source>
        <translation>无法写入配置文件！</translation>
    </message>
    <message>
        <source>Run command failed!</source>
        <translation>运行命令失败！</translation>
    </message>
    <message>
        <source>Synchronize command failed!</source>
        <translation>同步命令失败！</translation>
    </message>
    <message>
        <source>Tips</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Which stage in Production Commands do you want the commands synchronize to?</source>
        <translation>要将命令同步到量产命令的哪个阶段？</translation>
    </message>
    <message>
        <source>Open Stage</source>
        <translation>开启阶段</translation>
    </message>
    <message>
        <source>Close Stage</source>
        <translation>关闭阶段</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Synchronize Tip</source>
        <translation>同步提示</translation>
    </message>
    <message>
        <source>Do you want to reset the original batch command or append the commands to the batch commands?</source>
        <translation>要重置原有的批量命令，还是将命令追加到批量命令之后？</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>重置</translation>
    </message>
    <message>
        <source>Append</source>
        <translation>追加</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>选择</translation>
    </message>
    <message>
        <source>File not found! Path: </source>
        <translation>文件不存在！路径: </translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Can not find flash config or boot header in this image! Please Edit the image to ensure it can be recognized by BootRom correctly!Or you can switch to user data to program the image forcefully!</source>
        <translation>在该镜像中找不到 Flash 配置或启动头！请编辑镜像以确保 BootRom 能正确识别！或者切换到用户数据强制烧录该镜像！</translation>
    </message>
    <message>
        <source>Edit Image</source>
        <translation>编辑镜像</translation>
    </message>
    <message>
        <source>Switch to User Data</source>
        <translation>切换到用户数据</translation>
    </message>
    <message>
        <source>Do you want to detect the flash configuration in image file directly? Then the custom flash configuration will be cancelled!</source>
        <translation>要直接检测镜像文件中的 Flash 配置吗？自定义 Flash 配置将被取消！</translation>
    </message>
    <message>
        <source>Do you want to select the custom </source>
        <translation>要选择自定义 </translation>
    </message>
    <message>
        <source> configuration to ensure image programme success?</source>
        <translation> 配置以确保镜像烧录成功吗？</translation>
    </message>
</context>
</TS>
