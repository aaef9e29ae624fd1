<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="en">
<context>
    <name>ImageEditor::DescriptorFieldCheck</name>
    <message>
        <source>Flash Word: at most %1 words can be written, %2 were given.</source>
        <translation>Flash Word: at most %1 words can be written, %2 were given.</translation>
    </message>
    <message>
        <source>Flash Word: word %1 is empty.</source>
        <translation>Flash Word: word %1 is empty.</translation>
    </message>
    <message>
        <source>Flash Word: word %1 "%2" is not a hexadecimal word such as 0x7.</source>
        <translation>Flash Word: word %1 "%2" is not a hexadecimal word such as 0x7.</translation>
    </message>
</context>
<context>
    <name>ImageEditor::FWInfoTableWidget</name>
    <message>
        <source>Executable Firmware Type:</source>
        <translation>Executable Firmware Type:</translation>
    </message>
    <message>
        <source>Hash Type: </source>
        <translation>Hash Type: </translation>
    </message>
    <message>
        <source>The offset value which firmware address subtract container address:</source>
        <translation>The offset value which firmware address subtract container address:</translation>
    </message>
    <message>
        <source>Firmware offset</source>
        <translation>Firmware offset</translation>
    </message>
    <message>
        <source>required</source>
        <translation>required</translation>
    </message>
    <message>
        <source>Load Address: </source>
        <translation>Load Address: </translation>
    </message>
    <message>
        <source>Entry Point: </source>
        <translation>Entry Point: </translation>
    </message>
    <message>
        <source>Hexadecimal Format, example: 0x0</source>
        <translation>Hexadecimal Format, example: 0x0</translation>
    </message>
    <message>
        <source>Firmware information has been detected and filled in the form automatically!</source>
        <translation>Firmware information has been detected and filled in the form automatically!</translation>
    </message>
    <message>
        <source>Firmware information can not be detected and you must input it manually!</source>
        <translation>Firmware information can not be detected and you must input it manually!</translation>
    </message>
    <message>
        <source>Firmware Information Table</source>
        <translation>Firmware Information Table</translation>
    </message>
    <message>
        <source>Hexadecimal Format, example: 0x80003000</source>
        <translation>Hexadecimal Format, example: 0x80003000</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Firmware's offset is empty!</source>
        <translation>Firmware's offset is empty!</translation>
    </message>
    <message>
        <source>Firmware's offset "%1" is not "auto" or a hexadecimal number such as 0x2000!</source>
        <translation>Firmware's offset "%1" is not "auto" or a hexadecimal number such as 0x2000!</translation>
    </message>
    <message>
        <source>Firmware's load address is empty!</source>
        <translation>Firmware's load address is empty!</translation>
    </message>
    <message>
        <source>Firmware's entry point is empty!</source>
        <translation>Firmware's entry point is empty!</translation>
    </message>
    <message>
        <source>Firmware's load address "%1" is not 0 or a hexadecimal number such as 0x80003000!</source>
        <translation>Firmware's load address "%1" is not 0 or a hexadecimal number such as 0x80003000!</translation>
    </message>
    <message>
        <source>Firmware's entry point "%1" is not 0 or a hexadecimal number such as 0x80003000!</source>
        <translation>Firmware's entry point "%1" is not 0 or a hexadecimal number such as 0x80003000!</translation>
    </message>
</context>
<context>
    <name>ImageEditor::FlashConfigDlg</name>
    <message>
        <source>Flash Option Configuration Dialog</source>
        <translation>Flash Option Configuration Dialog</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Flash options</source>
        <translation>Flash options</translation>
    </message>
    <message>
        <source>%1: "%2" is not a number from 0 up.</source>
        <translation>%1: "%2" is not a number from 0 up.</translation>
    </message>
    <message>
        <source>%1: the value %2 does not fit into its %3 bits (%4 to %5).</source>
        <translation>%1: the value %2 does not fit into its %3 bits (%4 to %5).</translation>
    </message>
    <message>
        <source>%1 flash configuration words are more than the %2 that word 0 can count.</source>
        <translation>%1 flash configuration words are more than the %2 that word 0 can count.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
</context>
<context>
    <name>ImageEditor::ImgBootHeaderWidget</name>
    <message>
        <source>The offset value which firmware container address substract image address: </source>
        <translation>The offset value which firmware container address substract image address: </translation>
    </message>
    <message>
        <source>Hexadecimal Format, example: 0x1000</source>
        <translation>Hexadecimal Format, example: 0x1000</translation>
    </message>
    <message>
        <source>Firmware container offset</source>
        <translation>Firmware container offset</translation>
    </message>
    <message>
        <source>Software Version(Optional):</source>
        <translation>Software Version(Optional):</translation>
    </message>
    <message>
        <source>Please input integer</source>
        <translation>Please input integer</translation>
    </message>
    <message>
        <source>FUSE Version(Optional):</source>
        <translation>FUSE Version(Optional):</translation>
    </message>
    <message>
        <source>The offset can not be detected and you must input it manually!</source>
        <translation>The offset can not be detected and you must input it manually!</translation>
    </message>
    <message>
        <source>The offset, software and fuse version have been detected and filled in the form automatically!</source>
        <translation>The offset, software and fuse version have been detected and filled in the form automatically!</translation>
    </message>
    <message>
        <source>The software and fuse version have been detected and filled in the form automatically!</source>
        <translation>The software and fuse version have been detected and filled in the form automatically!</translation>
    </message>
    <message>
        <source>Firmware Container Configuration</source>
        <translation>Firmware Container Configuration</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Please input offset!</source>
        <translation>Please input offset!</translation>
    </message>
    <message>
        <source>Firmware container offset "%1" is not 0 or a hexadecimal number such as 0x1000!</source>
        <translation>Firmware container offset "%1" is not 0 or a hexadecimal number such as 0x1000!</translation>
    </message>
    <message>
        <source>Software Version "%1" must be an integer from 0 to %2!</source>
        <translation>Software Version "%1" must be an integer from 0 to %2!</translation>
    </message>
    <message>
        <source>FUSE Version "%1" must be an integer from 0 to %2!</source>
        <translation>FUSE Version "%1" must be an integer from 0 to %2!</translation>
    </message>
</context>
<context>
    <name>ImageEditor::ImgFirmware0Widget</name>
    <message>
        <source>Firmware: </source>
        <translation>Firmware: </translation>
    </message>
    <message>
        <source>Firmware 0 file</source>
        <translation>Firmware 0 file</translation>
    </message>
    <message>
        <source>Select a firmware which you want to edit.</source>
        <translation>Select a firmware which you want to edit.</translation>
    </message>
    <message>
        <source>The &lt;b style="color:white;"&gt;Firmware&lt;/b&gt; here means the output binary generated based on &lt;i style="color:white;"&gt;kvn_sdk&lt;/i&gt; or &lt;i style="color:white;"&gt;user project&lt;/i&gt;. </source>
        <translation>The &lt;b style="color:white;"&gt;Firmware&lt;/b&gt; here means the output binary generated based on &lt;i style="color:white;"&gt;kvn_sdk&lt;/i&gt; or &lt;i style="color:white;"&gt;user project&lt;/i&gt;. </translation>
    </message>
    <message>
        <source>There are two types of binarys:</source>
        <translation>There are two types of binarys:</translation>
    </message>
    <message>
        <source>&lt;ol&gt;&lt;li&gt;&lt;b style="color:white;"&gt;A Bootable Image.&lt;/b&gt; For example: </source>
        <translation>&lt;ol&gt;&lt;li&gt;&lt;b style="color:white;"&gt;A Bootable Image.&lt;/b&gt; For example: </translation>
    </message>
    <message>
        <source>&lt;ul&gt;&lt;li&gt;The binary is an output of "flash_xip" or "flash_sdram_xip" build based on "kvn_sdk"&lt;/li&gt;</source>
        <translation>&lt;ul&gt;&lt;li&gt;The binary is an output of "flash_xip" or "flash_sdram_xip" build based on "kvn_sdk"&lt;/li&gt;</translation>
    </message>
    <message>
        <source>&lt;li&gt;The binary is a bootable image made by users.&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;li&gt;The binary is a bootable image made by users.&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>In such condition, all the required fields by this tool will be extracted automatically from the binary.&lt;/li&gt;</source>
        <translation>In such condition, all the required fields by this tool will be extracted automatically from the binary.&lt;/li&gt;</translation>
    </message>
    <message>
        <source>&lt;li&gt;&lt;b style="color:white;"&gt;A raw application binary.&lt;/b&gt; For example:</source>
        <translation>&lt;li&gt;&lt;b style="color:white;"&gt;A raw application binary.&lt;/b&gt; For example:</translation>
    </message>
    <message>
        <source>&lt;ul&gt;&lt;li&gt;&lt;b style="color:white;"&gt;RAM application:&lt;/b&gt; The application locates at RAM. For such kind of firmware,</source>
        <translation>&lt;ul&gt;&lt;li&gt;&lt;b style="color:white;"&gt;RAM application:&lt;/b&gt; The application locates at RAM. For such kind of firmware,</translation>
    </message>
    <message>
        <source>the relative offset can be automatically calculated by this tool.&lt;/li&gt;</source>
        <translation>the relative offset can be automatically calculated by this tool.&lt;/li&gt;</translation>
    </message>
    <message>
        <source>&lt;li&gt;&lt;b style="color:white;"&gt;XiP application:&lt;/b&gt; The application locates at RAM. For such kind of firmware,</source>
        <translation>&lt;li&gt;&lt;b style="color:white;"&gt;XiP application:&lt;/b&gt; The application locates at RAM. For such kind of firmware,</translation>
    </message>
    <message>
        <source>the relative offset depends on the start address of firmware, and it needs to be calculated manually.</source>
        <translation>the relative offset depends on the start address of firmware, and it needs to be calculated manually.</translation>
    </message>
    <message>
        <source>The formual is: &lt;b style="color:white;"&gt;Start address of Firmware(for example: 0x80003000) - Start address of Container(for example: 0x80001000).&lt;/b&gt;&lt;/li&gt;&lt;/ul&gt;&lt;/li&gt;&lt;/ol&gt;</source>
        <translation>The formual is: &lt;b style="color:white;"&gt;Start address of Firmware(for example: 0x80003000) - Start address of Container(for example: 0x80001000).&lt;/b&gt;&lt;/li&gt;&lt;/ul&gt;&lt;/li&gt;&lt;/ol&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b style="color:white;"&gt;Load Address:&lt;/b&gt; The address where the firmware will be loaded to.&lt;br/&gt;</source>
        <translation>&lt;p&gt;&lt;b style="color:white;"&gt;Load Address:&lt;/b&gt; The address where the firmware will be loaded to.&lt;br/&gt;</translation>
    </message>
    <message>
        <source>&lt;b style="color:white;"&gt;Entry Point:&lt;/b&gt; The address points to the firsr instruction of the firmware.&lt;br/&gt;</source>
        <translation>&lt;b style="color:white;"&gt;Entry Point:&lt;/b&gt; The address points to the firsr instruction of the firmware.&lt;br/&gt;</translation>
    </message>
    <message>
        <source>&lt;i&gt;NOTE: If the application is built with the linker file and startup codes provided by kvn_sdk, </source>
        <translation>&lt;i&gt;NOTE: If the application is built with the linker file and startup codes provided by kvn_sdk, </translation>
    </message>
    <message>
        <source>the "Load Address" is equal to "Entry Point", namely "_start".&lt;/i&gt;&lt;/p&gt;</source>
        <translation>the "Load Address" is equal to "Entry Point", namely "_start".&lt;/i&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b style="color:white;"&gt;Hash Type:&lt;/b&gt; This option determinates the HASH algorithm used for integrity check of the firmware.&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;b style="color:white;"&gt;Hash Type:&lt;/b&gt; This option determinates the HASH algorithm used for integrity check of the firmware.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Select Bin File</source>
        <translation>Select Bin File</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Open file failed: </source>
        <translation>Open file failed: </translation>
    </message>
    <message>
        <source>The firmware file %1 is empty!</source>
        <translation>The firmware file %1 is empty!</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source> is encrypted and can not be read.</source>
        <translation> is encrypted and can not be read.</translation>
    </message>
    <message>
        <source>The flash configuration block of %1 claims more than %2 words and can not be read.</source>
        <translation>The flash configuration block of %1 claims more than %2 words and can not be read.</translation>
    </message>
    <message>
        <source>Firmware 0 path is empty!</source>
        <translation>Firmware 0 path is empty!</translation>
    </message>
</context>
<context>
    <name>ImageEditor::ImgFirmware1Widget</name>
    <message>
        <source>You must input the parameters manually because the image will not be detected automatically!</source>
        <translation>You must input the parameters manually because the image will not be detected automatically!</translation>
    </message>
    <message>
        <source>Firmware: </source>
        <translation>Firmware: </translation>
    </message>
    <message>
        <source>Firmware 1 file</source>
        <translation>Firmware 1 file</translation>
    </message>
    <message>
        <source>Do you want to add other firmware? Please check the checkbox if you want.</source>
        <translation>Do you want to add other firmware? Please check the checkbox if you want.</translation>
    </message>
    <message>
        <source>In the scene of signle core boot, the firmware 0 is required.</source>
        <translation>In the scene of signle core boot, the firmware 0 is required.</translation>
    </message>
    <message>
        <source>In the scene of multiple core boot, the firmware 0 is the master firmware and the firmware 1 is the slave firmware.</source>
        <translation>In the scene of multiple core boot, the firmware 0 is the master firmware and the firmware 1 is the slave firmware.</translation>
    </message>
    <message>
        <source>You need to input the parameters manually because the informations in firmware 1 will not be detected.</source>
        <translation>You need to input the parameters manually because the informations in firmware 1 will not be detected.</translation>
    </message>
    <message>
        <source>Select Bin File</source>
        <translation>Select Bin File</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Firmware 1 path is empty!</source>
        <translation>Firmware 1 path is empty!</translation>
    </message>
</context>
<context>
    <name>ImageEditor::ImgFirmwareTypeWidget</name>
    <message>
        <source>Firmware Type: </source>
        <translation>Firmware Type: </translation>
    </message>
    <message>
        <source>Executable Firmware</source>
        <translation>Executable Firmware</translation>
    </message>
    <message>
        <source>Commands Container</source>
        <translation>Commands Container</translation>
    </message>
    <message>
        <source>You need to ensure the firmware type at first.</source>
        <translation>You need to ensure the firmware type at first.</translation>
    </message>
    <message>
        <source>There are two kind of image types can be used:</source>
        <translation>There are two kind of image types can be used:</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b style="color:white;"&gt;Executable Firmware:&lt;/b&gt; Executable firmware is a output binary generated based on &lt;i style="color:white;"&gt;kvn_sdk&lt;/i&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;b style="color:white;"&gt;Executable Firmware:&lt;/b&gt; Executable firmware is a output binary generated based on &lt;i style="color:white;"&gt;kvn_sdk&lt;/i&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b style="color:white;"&gt;Command Container:&lt;/b&gt; Command container is a packaged format for a set of commands supported by the ROM. This format supports two forms: encrypted (AES-CBC/SM4-CBC) or plaintext. You can choose the appropriate packaging method based on their system's security requirements.&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;b style="color:white;"&gt;Command Container:&lt;/b&gt; Command container is a packaged format for a set of commands supported by the ROM. This format supports two forms: encrypted (AES-CBC/SM4-CBC) or plaintext. You can choose the appropriate packaging method based on their system's security requirements.&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>ImageEditor::ImgFlashWidget</name>
    <message>
        <source>CUSTOM</source>
        <translation>CUSTOM</translation>
    </message>
    <message>
        <source>Flash Word Typical configuration:</source>
        <translation>Flash Word Typical configuration:</translation>
    </message>
    <message>
        <source>Address: </source>
        <translation>Address: </translation>
    </message>
    <message>
        <source>Hexadecimal Format, example: 0x400</source>
        <translation>Hexadecimal Format, example: 0x400</translation>
    </message>
    <message>
        <source>Flash configuration address</source>
        <translation>Flash configuration address</translation>
    </message>
    <message>
        <source>Flash Word: </source>
        <translation>Flash Word: </translation>
    </message>
    <message>
        <source>Flash Option Configuration Dialog</source>
        <translation>Flash Option Configuration Dialog</translation>
    </message>
    <message>
        <source>XPI Flash option has been detected and filled in the form automatically!</source>
        <translation>XPI Flash option has been detected and filled in the form automatically!</translation>
    </message>
    <message>
        <source>XPI Flash option can not be detected and you must input it manually!</source>
        <translation>XPI Flash option can not be detected and you must input it manually!</translation>
    </message>
    <message>
        <source>XPI Flash Configuration</source>
        <translation>XPI Flash Configuration</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Address is empty!</source>
        <translation>Address is empty!</translation>
    </message>
    <message>
        <source>Flash option is empty!</source>
        <translation>Flash option is empty!</translation>
    </message>
    <message>
        <source>Address "%1" is not 0 or a hexadecimal number such as 0x400!</source>
        <translation>Address "%1" is not 0 or a hexadecimal number such as 0x400!</translation>
    </message>
</context>
</TS>