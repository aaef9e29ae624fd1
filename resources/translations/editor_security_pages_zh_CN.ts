<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>ImageEditor::ExipSettings</name>
    <message>
        <source>In region </source>
        <translation>区域 </translation>
    </message>
    <message>
        <source>, the parameters are not complete</source>
        <translation>，参数不完整</translation>
    </message>
    <message>
        <source>, the region start address must be a hexadecimal number such as 0x80003000</source>
        <translation>，区域起始地址必须是十六进制数，例如 0x80003000</translation>
    </message>
    <message>
        <source>, the region start address must greater than 0x</source>
        <translation>，区域起始地址必须大于 0x</translation>
    </message>
    <message>
        <source>, the region start address must be aligned to 1KB</source>
        <translation>，区域起始地址必须按 1KB 对齐</translation>
    </message>
    <message>
        <source>, the region size must be a hexadecimal number such as 0x400</source>
        <translation>，区域大小必须是十六进制数，例如 0x400</translation>
    </message>
    <message>
        <source>, the region size must be aligned to 1KB</source>
        <translation>，区域大小必须按 1KB 对齐</translation>
    </message>
    <message>
        <source>, the region size can not be 0</source>
        <translation>，区域大小不能为 0</translation>
    </message>
    <message>
        <source>, the region passes the end of the 4 GiB address space</source>
        <translation>，区域超出了 4 GiB 地址空间的末尾</translation>
    </message>
    <message>
        <source>, please input 16 byte hexadecimal AES key</source>
        <translation>，请输入 16 字节十六进制 AES 密钥</translation>
    </message>
    <message>
        <source>, please input 8 byte hexadecimal nonce value</source>
        <translation>，请输入 8 字节十六进制 nonce 值</translation>
    </message>
    <message>
        <source>, AES key can not be empty because nonce value is not empty</source>
        <translation>，nonce 值不为空，因此 AES 密钥不能为空</translation>
    </message>
    <message>
        <source>Please input the EXIP KEK if you want to encrypt the image!</source>
        <translation>如需加密镜像，请输入 EXIP KEK！</translation>
    </message>
    <message>
        <source>Please input 16 byte hexadecimal encryption key!</source>
        <translation>请输入 16 字节十六进制加密密钥！</translation>
    </message>
    <message>
        <source>The SoC has no flash base address, so the image can not be encrypted!</source>
        <translation>该 SoC 没有 Flash 基地址，因此无法加密镜像！</translation>
    </message>
    <message>
        <source>Region </source>
        <translation>区域 </translation>
    </message>
    <message>
        <source> and region </source>
        <translation> 与区域 </translation>
    </message>
    <message>
        <source> overlap with each other.</source>
        <translation> 相互重叠。</translation>
    </message>
    <message>
        <source>Please select at least one region if you want to encrypt the image!</source>
        <translation>如需加密镜像，请至少选择一个区域！</translation>
    </message>
</context>
<context>
    <name>ImageEditor::ImgExipInfoWidget</name>
    <message>
        <source>Do you want to encrypt the image? Please check the checkbox if you want.</source>
        <translation>是否加密镜像？如需加密请勾选。</translation>
    </message>
    <message>
        <source>Encrypt XIP</source>
        <translation>加密 XIP</translation>
    </message>
    <message>
        <source>BootROM supports Encrypt XiP by XPI NOR. You need to check the checkbox to enable it.</source>
        <translation>BootROM 支持通过 XPI NOR 加密 XiP。需要勾选复选框以启用。</translation>
    </message>
    <message>
        <source>You need to set the key of encryption key and select at least one region to encrypt.</source>
        <translation>需要设置密钥加密密钥，并至少选择一个要加密的区域。</translation>
    </message>
    <message>
        <source>The content after the firmware container such as the firmware can be encrypted, and the start address and size of region must be aligned to 1KB.</source>
        <translation>固件容器之后的内容（例如固件）可以被加密，区域的起始地址和大小必须按 1KB 对齐。</translation>
    </message>
    <message>
        <source>You also need to synchronize the EXIP_KEK and other OTP words to OTP to enable this function.</source>
        <translation>还需要将 EXIP_KEK 及其他 OTP 字同步到 OTP 才能启用此功能。</translation>
    </message>
    <message>
        <source>32 hexadecimal numbers, example: a3f09c1e,5b7d2846,e1c0b9f8,d7a65432</source>
        <translation>32 个十六进制数，例如：a3f09c1e,5b7d2846,e1c0b9f8,d7a65432</translation>
    </message>
    <message>
        <source>16 hexadecimal numbers, example: a3f09c1e,d7a65432</source>
        <translation>16 个十六进制数，例如：a3f09c1e,d7a65432</translation>
    </message>
    <message>
        <source>Key of Encryption Key(KEK): </source>
        <translation>密钥加密密钥(KEK)：</translation>
    </message>
    <message>
        <source>Key of Encryption Key(KEK)</source>
        <translation>密钥加密密钥(KEK)</translation>
    </message>
    <message>
        <source>Random</source>
        <translation>随机</translation>
    </message>
    <message>
        <source>Random KEK</source>
        <translation>随机 KEK</translation>
    </message>
    <message>
        <source>Flash Base Address: </source>
        <translation>Flash 基地址：</translation>
    </message>
    <message>
        <source>Flash Base Address</source>
        <translation>Flash 基地址</translation>
    </message>
    <message>
        <source>Regions of Encryption</source>
        <translation>加密区域</translation>
    </message>
    <message>
        <source>Start Address</source>
        <translation>起始地址</translation>
    </message>
    <message>
        <source>Byte Length</source>
        <translation>字节长度</translation>
    </message>
    <message>
        <source>AES Key(Optional)</source>
        <translation>AES 密钥(可选)</translation>
    </message>
    <message>
        <source>Nonce(Optional)</source>
        <translation>Nonce(可选)</translation>
    </message>
    <message>
        <source>Region %1</source>
        <translation>区域 %1</translation>
    </message>
    <message>
        <source>Region %1 start address</source>
        <translation>区域 %1 起始地址</translation>
    </message>
    <message>
        <source>Region %1 byte length</source>
        <translation>区域 %1 字节长度</translation>
    </message>
    <message>
        <source>Region %1 AES key</source>
        <translation>区域 %1 AES 密钥</translation>
    </message>
    <message>
        <source>Region %1 nonce</source>
        <translation>区域 %1 nonce</translation>
    </message>
    <message>
        <source>Random AES key of region %1</source>
        <translation>随机生成区域 %1 的 AES 密钥</translation>
    </message>
    <message>
        <source>Random nonce of region %1</source>
        <translation>随机生成区域 %1 的 nonce</translation>
    </message>
    <message>
        <source>Sync EXIP KEK OTP word to OTP Write View</source>
        <translation>同步 EXIP KEK OTP 字到 OTP 写视图</translation>
    </message>
    <message>
        <source>Synchronize EXIP KEK data to OTP writable tab.</source>
        <translation>将 EXIP KEK 数据同步到 OTP 写页签。</translation>
    </message>
    <message>
        <source>Select EXIP KEK: </source>
        <translation>选择 EXIP KEK：</translation>
    </message>
    <message>
        <source>Select EXIP KEK</source>
        <translation>选择 EXIP KEK</translation>
    </message>
    <message>
        <source>Enable Encrypt XIP</source>
        <translation>启用加密 XIP</translation>
    </message>
    <message>
        <source>Encrypt XIP can only be enabled as long as this OTP bit is programmed! The OTP bit can be synchronized to the OTP write view when the checkbox is selected.</source>
        <translation>只有烧写了此 OTP 位才能启用加密 XIP！勾选此复选框时，该 OTP 位可同步到 OTP 写视图。</translation>
    </message>
    <message>
        <source>Hide EXIP KEK</source>
        <translation>隐藏 EXIP KEK</translation>
    </message>
    <message>
        <source>Set EXIP KEK Word Hard Lock</source>
        <translation>设置 EXIP KEK 字硬锁</translation>
    </message>
    <message>
        <source>The KEK value can not be read when the hard lock bit is set! The OTP bit can be synchronized to the OTP write view when the checkbox is selected.</source>
        <translation>设置硬锁位后 KEK 值将无法读取！勾选此复选框时，该 OTP 位可同步到 OTP 写视图。</translation>
    </message>
    <message>
        <source>The SoC names no OTP word for the EXIP KEK, so the KEK can not be synchronized to OTP Write View.</source>
        <translation>该 SoC 未指定 EXIP KEK 的 OTP 字，因此 KEK 无法同步到 OTP 写视图。</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Do you really want to unselect it?</source>
        <translation>确定要取消勾选吗？</translation>
    </message>
    <message>
        <source>The OTP bit must be programmed if you want to use Encrypt XIP, and it can be synchronized to OTP Write View automatically if this checkbox is selected!</source>
        <translation>如需使用加密 XIP，必须烧写该 OTP 位；勾选此复选框时可自动同步到 OTP 写视图！</translation>
    </message>
    <message>
        <source>The KEK can be read normally if the KEK hard lock bit is not set! The KEK hard lock bit can be synchronized to OTP Write View automatically if this checkbox is selected!</source>
        <translation>未设置 KEK 硬锁位时 KEK 可被正常读取！勾选此复选框时，KEK 硬锁位可自动同步到 OTP 写视图！</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
</context>
<context>
    <name>ImageEditor::ImgSignInfoWidget</name>
    <message>
        <source>Do you want to get the signature of the image? Please check the checkbox if you want.</source>
        <translation>是否为镜像签名？如需签名请勾选。</translation>
    </message>
    <message>
        <source>Signature</source>
        <translation>签名</translation>
    </message>
    <message>
        <source>You can check the checkbox to use the Secure Boot function.</source>
        <translation>勾选复选框即可使用安全启动功能。</translation>
    </message>
    <message>
        <source>You can use the first-level certificates to do the signature verifycation which are generated by CA.</source>
        <translation>可以使用由 CA 生成的一级证书进行签名验证。</translation>
    </message>
    <message>
        <source>And the total of the first-level certificates which is supported is four.</source>
        <translation>支持的一级证书总数为四个。</translation>
    </message>
    <message>
        <source>You can also use the second-level certificate which is signed by first-level certificates to do the signauture verifycation.</source>
        <translation>也可以使用由一级证书签发的二级证书进行签名验证。</translation>
    </message>
    <message>
        <source>The number of second-level certificate which is supported is one. When second-leverl certificate is enabled, it is relevant with SRK Index.</source>
        <translation>支持的二级证书数量为一个。启用二级证书时，它与 SRK 索引相关。</translation>
    </message>
    <message>
        <source>If the certificate is generated by new super root dialog, the certifcate will be changed if SRK Index is changed.</source>
        <translation>如果证书由新建超级根密钥对话框生成，更改 SRK 索引时证书会随之更改。</translation>
    </message>
    <message>
        <source>If the certificate is loaded by browsering or restored when run the tool, it can not be relevant with SRK Index and needs to be changed manually.</source>
        <translation>如果证书是浏览选择的或在启动工具时恢复的，则与 SRK 索引无关，需要手动更改。</translation>
    </message>
    <message>
        <source>New Super Root Key</source>
        <translation>新建超级根密钥</translation>
    </message>
    <message>
        <source>Root Key%1: </source>
        <translation>根密钥%1：</translation>
    </message>
    <message>
        <source>Root Key%1</source>
        <translation>根密钥%1</translation>
    </message>
    <message>
        <source>SRK Index: </source>
        <translation>SRK 索引：</translation>
    </message>
    <message>
        <source>SRK Index</source>
        <translation>SRK 索引</translation>
    </message>
    <message>
        <source>Signature Type: </source>
        <translation>签名类型：</translation>
    </message>
    <message>
        <source>Signature Type</source>
        <translation>签名类型</translation>
    </message>
    <message>
        <source>Secondary Root Key:</source>
        <translation>二级根密钥：</translation>
    </message>
    <message>
        <source>Secondary Root Key</source>
        <translation>二级根密钥</translation>
    </message>
    <message>
        <source>SRK Set: </source>
        <translation>SRK 集合：</translation>
    </message>
    <message>
        <source>SRK Set</source>
        <translation>SRK 集合</translation>
    </message>
    <message>
        <source>SRK Revoke Mask(Optional): </source>
        <translation>SRK 吊销掩码(可选)：</translation>
    </message>
    <message>
        <source>SRK Revoke Mask</source>
        <translation>SRK 吊销掩码</translation>
    </message>
    <message>
        <source>Hexadecimal Format, less than 0xFU example: 0xFU</source>
        <translation>十六进制格式，不大于 0xFU，例如：0xFU</translation>
    </message>
    <message>
        <source>Sync SRK Hash OTP word to OTP Write View</source>
        <translation>同步 SRK 哈希 OTP 字到 OTP 写视图</translation>
    </message>
    <message>
        <source>If you want copy SRK Hash to OTP Write View automatically, please select this checkbox.</source>
        <translation>如需将 SRK 哈希自动复制到 OTP 写视图，请勾选此复选框。</translation>
    </message>
    <message>
        <source>The SoC names no OTP word for the SRK hash, so it can not be synchronized to OTP Write View.</source>
        <translation>该 SoC 未指定 SRK 哈希的 OTP 字，因此无法同步到 OTP 写视图。</translation>
    </message>
    <message>
        <source>Sync signing for boot loader firmware</source>
        <translation>同步签名引导加载固件</translation>
    </message>
    <message>
        <source>If soc's life cyle is in secure mode, the boot loader firmware must be signed used the same SRK, you can select this checkbox to create signed bootloader firmware and copy to relative folder automatically.</source>
        <translation>如果 SoC 的生命周期处于安全模式，引导加载固件必须使用相同的 SRK 签名；勾选此复选框可自动生成已签名的引导加载固件并复制到相应文件夹。</translation>
    </message>
    <message>
        <source>Select Key</source>
        <translation>选择密钥</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Please select the four root keys!</source>
        <translation>请选择四个根密钥！</translation>
    </message>
    <message>
        <source>Please select the sign key!</source>
        <translation>请选择签名密钥！</translation>
    </message>
    <message>
        <source>SRK Revoke Mask is out of range!</source>
        <translation>SRK 吊销掩码超出范围！</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source> is exist in bl_fw folder and will be overrided if you generate new signed boot loader firmware! Do you want to remove the old one and continue?</source>
        <translation> 已存在于 bl_fw 文件夹中，生成新的已签名引导加载固件时将被覆盖！是否删除旧文件并继续？</translation>
    </message>
    <message>
        <source> is not standard certificate folder. Thus bootloader firmware can not be synchronized!</source>
        <translation> 不在标准证书文件夹中，因此无法同步引导加载固件！</translation>
    </message>
</context>
<context>
    <name>ImageEditor::ImgUserDataWidget</name>
    <message>
        <source>Custom Data Configuration</source>
        <translation>自定义数据配置</translation>
    </message>
    <message>
        <source>You can program any user data in this way.</source>
        <translation>可以用这种方式烧写任意用户数据。</translation>
    </message>
    <message>
        <source>You need select your data first and then input the offset of the image data.</source>
        <translation>需要先选择数据，再输入镜像数据的偏移。</translation>
    </message>
    <message>
        <source>The offset value which user data address substract image address: </source>
        <translation>用户数据地址减去镜像地址的偏移值：</translation>
    </message>
    <message>
        <source>Hexadecimal Format, example: 0x400</source>
        <translation>十六进制格式，例如：0x400</translation>
    </message>
    <message>
        <source>User data offset</source>
        <translation>用户数据偏移</translation>
    </message>
    <message>
        <source>User Data Path: </source>
        <translation>用户数据路径：</translation>
    </message>
    <message>
        <source>User Data Path</source>
        <translation>用户数据路径</translation>
    </message>
    <message>
        <source>Select Bin File</source>
        <translation>选择 Bin 文件</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>User data file path is empty!</source>
        <translation>用户数据文件路径为空！</translation>
    </message>
    <message>
        <source>User data offset is empty!</source>
        <translation>用户数据偏移为空！</translation>
    </message>
    <message>
        <source>User data offset must be "0x" followed by one to eight hexadecimal digits!</source>
        <translation>用户数据偏移必须是 "0x" 后跟一到八位十六进制数字！</translation>
    </message>
</context>
</TS>
