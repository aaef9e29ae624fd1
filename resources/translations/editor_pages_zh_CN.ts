<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="zh_CN">
<context>
    <name>ImageEditor::DescriptorFieldCheck</name>
    <message>
        <source>Flash Word: at most %1 words can be written, %2 were given.</source>
        <translation>Flash Word：最多可写入 %1 个字，实际给出 %2 个。</translation>
    </message>
    <message>
        <source>Flash Word: word %1 is empty.</source>
        <translation>Flash Word：第 %1 个字为空。</translation>
    </message>
    <message>
        <source>Flash Word: word %1 "%2" is not a hexadecimal word such as 0x7.</source>
        <translation>Flash Word：第 %1 个字 "%2" 不是 0x7 这样的十六进制字。</translation>
    </message>
</context>
<context>
    <name>ImageEditor::FWInfoTableWidget</name>
    <message>
        <source>Executable Firmware Type:</source>
        <translation>可执行固件类型：</translation>
    </message>
    <message>
        <source>Hash Type: </source>
        <translation>哈希类型：</translation>
    </message>
    <message>
        <source>The offset value which firmware address subtract container address:</source>
        <translation>固件地址减去容器地址的偏移值：</translation>
    </message>
    <message>
        <source>Firmware offset</source>
        <translation>固件偏移</translation>
    </message>
    <message>
        <source>required</source>
        <translation>必填</translation>
    </message>
    <message>
        <source>Load Address: </source>
        <translation>加载地址：</translation>
    </message>
    <message>
        <source>Entry Point: </source>
        <translation>入口地址：</translation>
    </message>
    <message>
        <source>Hexadecimal Format, example: 0x0</source>
        <translation>十六进制格式，例如：0x0</translation>
    </message>
    <message>
        <source>Firmware information has been detected and filled in the form automatically!</source>
        <translation>已检测到固件信息并自动填入表单！</translation>
    </message>
    <message>
        <source>Firmware information can not be detected and you must input it manually!</source>
        <translation>无法检测到固件信息，请手动输入！</translation>
    </message>
    <message>
        <source>Firmware Information Table</source>
        <translation>固件信息表</translation>
    </message>
    <message>
        <source>Hexadecimal Format, example: 0x80003000</source>
        <translation>十六进制格式，例如：0x80003000</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Firmware's offset is empty!</source>
        <translation>固件偏移为空！</translation>
    </message>
    <message>
        <source>Firmware's offset "%1" is not "auto" or a hexadecimal number such as 0x2000!</source>
        <translation>固件偏移 "%1" 不是 "auto" 或 0x2000 这样的十六进制数！</translation>
    </message>
    <message>
        <source>Firmware's load address is empty!</source>
        <translation>固件加载地址为空！</translation>
    </message>
    <message>
        <source>Firmware's entry point is empty!</source>
        <translation>固件入口地址为空！</translation>
    </message>
    <message>
        <source>Firmware's load address "%1" is not 0 or a hexadecimal number such as 0x80003000!</source>
        <translation>固件加载地址 "%1" 不是 0 或 0x80003000 这样的十六进制数！</translation>
    </message>
    <message>
        <source>Firmware's entry point "%1" is not 0 or a hexadecimal number such as 0x80003000!</source>
        <translation>固件入口地址 "%1" 不是 0 或 0x80003000 这样的十六进制数！</translation>
    </message>
</context>
<context>
    <name>ImageEditor::FlashConfigDlg</name>
    <message>
        <source>Flash Option Configuration Dialog</source>
        <translation>闪存选项配置对话框</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Flash options</source>
        <translation>闪存选项</translation>
    </message>
    <message>
        <source>%1: "%2" is not a number from 0 up.</source>
        <translation>%1："%2" 不是大于等于 0 的数。</translation>
    </message>
    <message>
        <source>%1: the value %2 does not fit into its %3 bits (%4 to %5).</source>
        <translation>%1：值 %2 超出了它的 %3 位（第 %4 位到第 %5 位）。</translation>
    </message>
    <message>
        <source>%1 flash configuration words are more than the %2 that word 0 can count.</source>
        <translation>%1 个闪存配置字超过了字 0 能计数的 %2 个。</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
</context>
<context>
    <name>ImageEditor::ImgBootHeaderWidget</name>
    <message>
        <source>The offset value which firmware container address substract image address: </source>
        <translation>固件容器地址减去镜像地址的偏移值：</translation>
    </message>
    <message>
        <source>Hexadecimal Format, example: 0x1000</source>
        <translation>十六进制格式，例如：0x1000</translation>
    </message>
    <message>
        <source>Firmware container offset</source>
        <translation>固件容器偏移</translation>
    </message>
    <message>
        <source>Software Version(Optional):</source>
        <translation>软件版本（可选）：</translation>
    </message>
    <message>
        <source>Please input integer</source>
        <translation>请输入整数</translation>
    </message>
    <message>
        <source>FUSE Version(Optional):</source>
        <translation>熔丝版本（可选）：</translation>
    </message>
    <message>
        <source>The offset can not be detected and you must input it manually!</source>
        <translation>无法检测到偏移，请手动输入！</translation>
    </message>
    <message>
        <source>The offset, software and fuse version have been detected and filled in the form automatically!</source>
        <translation>已检测到偏移、软件版本和熔丝版本并自动填入表单！</translation>
    </message>
    <message>
        <source>The software and fuse version have been detected and filled in the form automatically!</source>
        <translation>已检测到软件版本和熔丝版本并自动填入表单！</translation>
    </message>
    <message>
        <source>Firmware Container Configuration</source>
        <translation>固件容器配置</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Please input offset!</source>
        <translation>请输入偏移！</translation>
    </message>
    <message>
        <source>Firmware container offset "%1" is not 0 or a hexadecimal number such as 0x1000!</source>
        <translation>固件容器偏移 "%1" 不是 0 或 0x1000 这样的十六进制数！</translation>
    </message>
    <message>
        <source>Software Version "%1" must be an integer from 0 to %2!</source>
        <translation>软件版本 "%1" 必须是 0 到 %2 之间的整数！</translation>
    </message>
    <message>
        <source>FUSE Version "%1" must be an integer from 0 to %2!</source>
        <translation>熔丝版本 "%1" 必须是 0 到 %2 之间的整数！</translation>
    </message>
</context>
<context>
    <name>ImageEditor::ImgFirmware0Widget</name>
    <message>
        <source>Firmware: </source>
        <translation>固件：</translation>
    </message>
    <message>
        <source>Firmware 0 file</source>
        <translation>固件 0 文件</translation>
    </message>
    <message>
        <source>Select a firmware which you want to edit.</source>
        <translation>选择要编辑的固件。</translation>
    </message>
    <message>
        <source>The &lt;b style="color:white;"&gt;Firmware&lt;/b&gt; here means the output binary generated based on &lt;i style="color:white;"&gt;kvn_sdk&lt;/i&gt; or &lt;i style="color:white;"&gt;user project&lt;/i&gt;. </source>
        <translation>这里的&lt;b style="color:white;"&gt;固件&lt;/b&gt;指基于 &lt;i style="color:white;"&gt;kvn_sdk&lt;/i&gt; 或&lt;i style="color:white;"&gt;用户工程&lt;/i&gt;生成的二进制文件。</translation>
    </message>
    <message>
        <source>There are two types of binarys:</source>
        <translation>二进制文件有两种：</translation>
    </message>
    <message>
        <source>&lt;ol&gt;&lt;li&gt;&lt;b style="color:white;"&gt;A Bootable Image.&lt;/b&gt; For example: </source>
        <translation>&lt;ol&gt;&lt;li&gt;&lt;b style="color:white;"&gt;可启动镜像。&lt;/b&gt;例如：</translation>
    </message>
    <message>
        <source>&lt;ul&gt;&lt;li&gt;The binary is an output of "flash_xip" or "flash_sdram_xip" build based on "kvn_sdk"&lt;/li&gt;</source>
        <translation>&lt;ul&gt;&lt;li&gt;基于 "kvn_sdk" 的 "flash_xip" 或 "flash_sdram_xip" 构建输出的二进制文件&lt;/li&gt;</translation>
    </message>
    <message>
        <source>&lt;li&gt;The binary is a bootable image made by users.&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;li&gt;用户自己制作的可启动镜像。&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>In such condition, all the required fields by this tool will be extracted automatically from the binary.&lt;/li&gt;</source>
        <translation>这种情况下，本工具所需的字段都会从二进制文件中自动提取。&lt;/li&gt;</translation>
    </message>
    <message>
        <source>&lt;li&gt;&lt;b style="color:white;"&gt;A raw application binary.&lt;/b&gt; For example:</source>
        <translation>&lt;li&gt;&lt;b style="color:white;"&gt;原始应用程序二进制文件。&lt;/b&gt;例如：</translation>
    </message>
    <message>
        <source>&lt;ul&gt;&lt;li&gt;&lt;b style="color:white;"&gt;RAM application:&lt;/b&gt; The application locates at RAM. For such kind of firmware,</source>
        <translation>&lt;ul&gt;&lt;li&gt;&lt;b style="color:white;"&gt;RAM 应用程序：&lt;/b&gt;应用程序位于 RAM 中。对于这类固件，</translation>
    </message>
    <message>
        <source>the relative offset can be automatically calculated by this tool.&lt;/li&gt;</source>
        <translation>相对偏移可由本工具自动计算。&lt;/li&gt;</translation>
    </message>
    <message>
        <source>&lt;li&gt;&lt;b style="color:white;"&gt;XiP application:&lt;/b&gt; The application locates at RAM. For such kind of firmware,</source>
        <translation>&lt;li&gt;&lt;b style="color:white;"&gt;XiP 应用程序：&lt;/b&gt;应用程序位于 RAM 中。对于这类固件，</translation>
    </message>
    <message>
        <source>the relative offset depends on the start address of firmware, and it needs to be calculated manually.</source>
        <translation>相对偏移取决于固件的起始地址，需要手动计算。</translation>
    </message>
    <message>
        <source>The formual is: &lt;b style="color:white;"&gt;Start address of Firmware(for example: 0x80003000) - Start address of Container(for example: 0x80001000).&lt;/b&gt;&lt;/li&gt;&lt;/ul&gt;&lt;/li&gt;&lt;/ol&gt;</source>
        <translation>公式为：&lt;b style="color:white;"&gt;固件起始地址（例如：0x80003000）- 容器起始地址（例如：0x80001000）。&lt;/b&gt;&lt;/li&gt;&lt;/ul&gt;&lt;/li&gt;&lt;/ol&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b style="color:white;"&gt;Load Address:&lt;/b&gt; The address where the firmware will be loaded to.&lt;br/&gt;</source>
        <translation>&lt;p&gt;&lt;b style="color:white;"&gt;加载地址：&lt;/b&gt;固件被加载到的地址。&lt;br/&gt;</translation>
    </message>
    <message>
        <source>&lt;b style="color:white;"&gt;Entry Point:&lt;/b&gt; The address points to the firsr instruction of the firmware.&lt;br/&gt;</source>
        <translation>&lt;b style="color:white;"&gt;入口地址：&lt;/b&gt;指向固件第一条指令的地址。&lt;br/&gt;</translation>
    </message>
    <message>
        <source>&lt;i&gt;NOTE: If the application is built with the linker file and startup codes provided by kvn_sdk, </source>
        <translation>&lt;i&gt;注意：如果应用程序使用 kvn_sdk 提供的链接文件和启动代码构建，</translation>
    </message>
    <message>
        <source>the "Load Address" is equal to "Entry Point", namely "_start".&lt;/i&gt;&lt;/p&gt;</source>
        <translation>则"加载地址"等于"入口地址"，即 "_start"。&lt;/i&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b style="color:white;"&gt;Hash Type:&lt;/b&gt; This option determinates the HASH algorithm used for integrity check of the firmware.&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;b style="color:white;"&gt;哈希类型：&lt;/b&gt;此选项决定固件完整性校验所用的哈希算法。&lt;/p&gt;</translation>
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
        <source>Open file failed: </source>
        <translation>打开文件失败：</translation>
    </message>
    <message>
        <source>The firmware file %1 is empty!</source>
        <translation>固件文件 %1 为空！</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source> is encrypted and can not be read.</source>
        <translation> 已加密，无法读取。</translation>
    </message>
    <message>
        <source>The flash configuration block of %1 claims more than %2 words and can not be read.</source>
        <translation>%1 的闪存配置块声明了超过 %2 个字，无法读取。</translation>
    </message>
    <message>
        <source>Firmware 0 path is empty!</source>
        <translation>固件 0 路径为空！</translation>
    </message>
</context>
<context>
    <name>ImageEditor::ImgFirmware1Widget</name>
    <message>
        <source>You must input the parameters manually because the image will not be detected automatically!</source>
        <translation>该镜像不会被自动检测，请手动输入参数！</translation>
    </message>
    <message>
        <source>Firmware: </source>
        <translation>固件：</translation>
    </message>
    <message>
        <source>Firmware 1 file</source>
        <translation>固件 1 文件</translation>
    </message>
    <message>
        <source>Do you want to add other firmware? Please check the checkbox if you want.</source>
        <translation>是否添加其他固件？如需添加请勾选。</translation>
    </message>
    <message>
        <source>In the scene of signle core boot, the firmware 0 is required.</source>
        <translation>单核启动场景下，固件 0 为必需。</translation>
    </message>
    <message>
        <source>In the scene of multiple core boot, the firmware 0 is the master firmware and the firmware 1 is the slave firmware.</source>
        <translation>多核启动场景下，固件 0 为主固件，固件 1 为从固件。</translation>
    </message>
    <message>
        <source>You need to input the parameters manually because the informations in firmware 1 will not be detected.</source>
        <translation>固件 1 的信息不会被检测，请手动输入参数。</translation>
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
        <source>Firmware 1 path is empty!</source>
        <translation>固件 1 路径为空！</translation>
    </message>
</context>
<context>
    <name>ImageEditor::ImgFirmwareTypeWidget</name>
    <message>
        <source>Firmware Type: </source>
        <translation>固件类型：</translation>
    </message>
    <message>
        <source>Executable Firmware</source>
        <translation>可执行固件</translation>
    </message>
    <message>
        <source>Commands Container</source>
        <translation>命令容器</translation>
    </message>
    <message>
        <source>You need to ensure the firmware type at first.</source>
        <translation>请先确定固件类型。</translation>
    </message>
    <message>
        <source>There are two kind of image types can be used:</source>
        <translation>可以使用两种镜像类型：</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b style="color:white;"&gt;Executable Firmware:&lt;/b&gt; Executable firmware is a output binary generated based on &lt;i style="color:white;"&gt;kvn_sdk&lt;/i&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;b style="color:white;"&gt;可执行固件：&lt;/b&gt;可执行固件是基于 &lt;i style="color:white;"&gt;kvn_sdk&lt;/i&gt; 生成的二进制文件&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b style="color:white;"&gt;Command Container:&lt;/b&gt; Command container is a packaged format for a set of commands supported by the ROM. This format supports two forms: encrypted (AES-CBC/SM4-CBC) or plaintext. You can choose the appropriate packaging method based on their system's security requirements.&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;b style="color:white;"&gt;命令容器：&lt;/b&gt;命令容器是 ROM 所支持的一组命令的打包格式。该格式支持两种形式：加密（AES-CBC/SM4-CBC）或明文。可根据系统的安全需求选择合适的打包方式。&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>ImageEditor::ImgFlashWidget</name>
    <message>
        <source>CUSTOM</source>
        <translation>自定义</translation>
    </message>
    <message>
        <source>Flash Word Typical configuration:</source>
        <translation>Flash Word 典型配置：</translation>
    </message>
    <message>
        <source>Address: </source>
        <translation>地址：</translation>
    </message>
    <message>
        <source>Hexadecimal Format, example: 0x400</source>
        <translation>十六进制格式，例如：0x400</translation>
    </message>
    <message>
        <source>Flash configuration address</source>
        <translation>闪存配置地址</translation>
    </message>
    <message>
        <source>Flash Word: </source>
        <translation>Flash Word：</translation>
    </message>
    <message>
        <source>Flash Option Configuration Dialog</source>
        <translation>闪存选项配置对话框</translation>
    </message>
    <message>
        <source>XPI Flash option has been detected and filled in the form automatically!</source>
        <translation>已检测到 XPI 闪存选项并自动填入表单！</translation>
    </message>
    <message>
        <source>XPI Flash option can not be detected and you must input it manually!</source>
        <translation>无法检测到 XPI 闪存选项，请手动输入！</translation>
    </message>
    <message>
        <source>XPI Flash Configuration</source>
        <translation>XPI 闪存配置</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Address is empty!</source>
        <translation>地址为空！</translation>
    </message>
    <message>
        <source>Flash option is empty!</source>
        <translation>闪存选项为空！</translation>
    </message>
    <message>
        <source>Address "%1" is not 0 or a hexadecimal number such as 0x400!</source>
        <translation>地址 "%1" 不是 0 或 0x400 这样的十六进制数！</translation>
    </message>
</context>
</TS>