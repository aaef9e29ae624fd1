<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>QObject</name>
    <message>
        <source>Cannot detect device connection automatically. Please reset the device and connect it again.</source>
        <translation>无法自动检测设备连接。请复位设备后重新连接。</translation>
    </message>
    <message>
        <source>Support Primary Boot</source>
        <translation>支持主启动</translation>
    </message>
    <message>
        <source>Support Recovery Boot</source>
        <translation>支持恢复启动</translation>
    </message>
    <message>
        <source>Support Serial Boot</source>
        <translation>支持串行启动</translation>
    </message>
    <message>
        <source>Support ISP Boot</source>
        <translation>支持 ISP 启动</translation>
    </message>
    <message>
        <source>Support Secure Boot</source>
        <translation>支持安全启动</translation>
    </message>
    <message>
        <source>Support Encrypted Boot</source>
        <translation>支持加密启动</translation>
    </message>
    <message>
        <source>Support Command Container</source>
        <translation>支持命令容器</translation>
    </message>
    <message>
        <source>Support Device Configuration Block</source>
        <translation>支持设备配置块</translation>
    </message>
    <message>
        <source>Support ECDSA-P256</source>
        <translation>支持 ECDSA-P256</translation>
    </message>
    <message>
        <source>Support ECDSA-P384</source>
        <translation>支持 ECDSA-P384</translation>
    </message>
    <message>
        <source>Support ECDSA-P521</source>
        <translation>支持 ECDSA-P521</translation>
    </message>
    <message>
        <source>Support SM2</source>
        <translation>支持 SM2</translation>
    </message>
    <message>
        <source>Support AES-CCM(128-bit key)</source>
        <translation>支持 AES-CCM（128 位密钥）</translation>
    </message>
    <message>
        <source>Support AES-CCM(256-bit key)</source>
        <translation>支持 AES-CCM（256 位密钥）</translation>
    </message>
    <message>
        <source>Support SM4-CCM</source>
        <translation>支持 SM4-CCM</translation>
    </message>
</context>
<context>
    <name>RomCmd::DownloadCmd</name>
    <message>
        <source>There exists not supported commands, please reconnect the device and try again!</source>
        <translation>存在不支持的命令，请重新连接设备后重试！</translation>
    </message>
    <message>
        <source>Can not find command: </source>
        <translation>找不到命令：</translation>
    </message>
    <message>
        <source>! Please ensure this tool have right permissions to open device!</source>
        <translation>！请确保本工具有权限打开设备！</translation>
    </message>
    <message>
        <source>Too many words! At most %1 words in one command. count: %2 DeviceId: %3</source>
        <translation>字数过多！一条命令最多 %1 个字。数量：%2 设备 ID：%3</translation>
    </message>
    <message>
        <source>Please check whether the boot mode is correct!</source>
        <translation>请检查启动模式是否正确！</translation>
    </message>
    <message>
        <source>Read memory: </source>
        <translation>读取内存：</translation>
    </message>
    <message>
        <source>The address and length exceed OTP word length! address: %1 length: %2</source>
        <translation>地址和长度超出 OTP 字长度！地址：%1 长度：%2</translation>
    </message>
    <message>
        <source>OTP lock word cannot be read, OTP words cannot be written! DeviceId: %1</source>
        <translation>无法读取 OTP 锁定字，无法写入 OTP 字！设备 ID：%1</translation>
    </message>
    <message>
        <source>OTP word is locked and cannot be read or wrote! word index: </source>
        <translation>OTP 字已锁定，无法读写！字索引：</translation>
    </message>
</context>
<context>
    <name>RomCmd::RomUiMode</name>
    <message>
        <source>Current soc revision is less than minimal soc revision: </source>
        <translation>当前 SoC 版本低于最低 SoC 版本：</translation>
    </message>
    <message>
        <source>Try to load firmware failed!</source>
        <translation>尝试加载固件失败！</translation>
    </message>
    <message>
        <source>Unknown ROM version: %1! The device answers neither as mask ROM nor as bootloader firmware.</source>
        <translation>未知的 ROM 版本：%1！设备的应答既不是掩膜 ROM 也不是引导加载固件。</translation>
    </message>
    <message>
        <source>Waiting for the device to restart! Please don&apos;t operate the device!</source>
        <translation>等待设备重启！请勿操作设备！</translation>
    </message>
    <message>
        <source>Query ROM commands...</source>
        <translation>查询 ROM 命令...</translation>
    </message>
    <message>
        <source>Run batch commands life cycle: </source>
        <translation>运行批量命令，生命周期：</translation>
    </message>
    <message>
        <source>Find bootloader firmware and load...Times: </source>
        <translation>查找并加载引导加载固件...次数：</translation>
    </message>
    <message>
        <source>Cannot locate bootloader firmware folder path: </source>
        <translation>找不到引导加载固件文件夹路径：</translation>
    </message>
    <message>
        <source>Cannot locate bootloader firmware path: </source>
        <translation>找不到引导加载固件路径：</translation>
    </message>
    <message>
        <source>load firmware: </source>
        <translation>加载固件：</translation>
    </message>
    <message>
        <source>Open file failed: </source>
        <translation>打开文件失败：</translation>
    </message>
    <message>
        <source>Seek file error! Error: </source>
        <translation>文件定位错误！错误：</translation>
    </message>
    <message>
        <source>Read address length error! Address offset: </source>
        <translation>读取地址长度错误！地址偏移：</translation>
    </message>
    <message>
        <source>Refresh UART: </source>
        <translation>刷新 UART：</translation>
    </message>
    <message>
        <source>Detect UART: </source>
        <translation>检测到 UART：</translation>
    </message>
</context>
<context>
    <name>RomCmd::StageDownloadTask</name>
    <message>
        <source>There exists not supported commands, please reconnect the device and try again!</source>
        <translation>存在不支持的命令，请重新连接设备后重试！</translation>
    </message>
</context>
</TS>
