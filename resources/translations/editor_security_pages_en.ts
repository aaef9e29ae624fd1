<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>ImageEditor::ExipSettings</name>
    <message>
        <source>In region </source>
        <translation>In region </translation>
    </message>
    <message>
        <source>, the parameters are not complete</source>
        <translation>, the parameters are not complete</translation>
    </message>
    <message>
        <source>, the region start address must be a hexadecimal number such as 0x80003000</source>
        <translation>, the region start address must be a hexadecimal number such as 0x80003000</translation>
    </message>
    <message>
        <source>, the region start address must greater than 0x</source>
        <translation>, the region start address must greater than 0x</translation>
    </message>
    <message>
        <source>, the region start address must be aligned to 1KB</source>
        <translation>, the region start address must be aligned to 1KB</translation>
    </message>
    <message>
        <source>, the region size must be a hexadecimal number such as 0x400</source>
        <translation>, the region size must be a hexadecimal number such as 0x400</translation>
    </message>
    <message>
        <source>, the region size must be aligned to 1KB</source>
        <translation>, the region size must be aligned to 1KB</translation>
    </message>
    <message>
        <source>, the region size can not be 0</source>
        <translation>, the region size can not be 0</translation>
    </message>
    <message>
        <source>, the region passes the end of the 4 GiB address space</source>
        <translation>, the region passes the end of the 4 GiB address space</translation>
    </message>
    <message>
        <source>, please input 16 byte hexadecimal AES key</source>
        <translation>, please input 16 byte hexadecimal AES key</translation>
    </message>
    <message>
        <source>, please input 8 byte hexadecimal nonce value</source>
        <translation>, please input 8 byte hexadecimal nonce value</translation>
    </message>
    <message>
        <source>, AES key can not be empty because nonce value is not empty</source>
        <translation>, AES key can not be empty because nonce value is not empty</translation>
    </message>
    <message>
        <source>Please input the EXIP KEK if you want to encrypt the image!</source>
        <translation>Please input the EXIP KEK if you want to encrypt the image!</translation>
    </message>
    <message>
        <source>Please input 16 byte hexadecimal encryption key!</source>
        <translation>Please input 16 byte hexadecimal encryption key!</translation>
    </message>
    <message>
        <source>The SoC has no flash base address, so the image can not be encrypted!</source>
        <translation>The SoC has no flash base address, so the image can not be encrypted!</translation>
    </message>
    <message>
        <source>Region </source>
        <translation>Region </translation>
    </message>
    <message>
        <source> and region </source>
        <translation> and region </translation>
    </message>
    <message>
        <source> overlap with each other.</source>
        <translation> overlap with each other.</translation>
    </message>
    <message>
        <source>Please select at least one region if you want to encrypt the image!</source>
        <translation>Please select at least one region if you want to encrypt the image!</translation>
    </message>
</context>
<context>
    <name>ImageEditor::ImgExipInfoWidget</name>
    <message>
        <source>Do you want to encrypt the image? Please check the checkbox if you want.</source>
        <translation>Do you want to encrypt the image? Please check the checkbox if you want.</translation>
    </message>
    <message>
        <source>Encrypt XIP</source>
        <translation>Encrypt XIP</translation>
    </message>
    <message>
        <source>BootROM supports Encrypt XiP by XPI NOR. You need to check the checkbox to enable it.</source>
        <translation>BootROM supports Encrypt XiP by XPI NOR. You need to check the checkbox to enable it.</translation>
    </message>
    <message>
        <source>You need to set the key of encryption key and select at least one region to encrypt.</source>
        <translation>You need to set the key of encryption key and select at least one region to encrypt.</translation>
    </message>
    <message>
        <source>The content after the firmware container such as the firmware can be encrypted, and the start address and size of region must be aligned to 1KB.</source>
        <translation>The content after the firmware container such as the firmware can be encrypted, and the start address and size of region must be aligned to 1KB.</translation>
    </message>
    <message>
        <source>You also need to synchronize the EXIP_KEK and other OTP words to OTP to enable this function.</source>
        <translation>You also need to synchronize the EXIP_KEK and other OTP words to OTP to enable this function.</translation>
    </message>
    <message>
        <source>32 hexadecimal numbers, example: a3f09c1e,5b7d2846,e1c0b9f8,d7a65432</source>
        <translation>32 hexadecimal numbers, example: a3f09c1e,5b7d2846,e1c0b9f8,d7a65432</translation>
    </message>
    <message>
        <source>16 hexadecimal numbers, example: a3f09c1e,d7a65432</source>
        <translation>16 hexadecimal numbers, example: a3f09c1e,d7a65432</translation>
    </message>
    <message>
        <source>Key of Encryption Key(KEK): </source>
        <translation>Key of Encryption Key(KEK): </translation>
    </message>
    <message>
        <source>Key of Encryption Key(KEK)</source>
        <translation>Key of Encryption Key(KEK)</translation>
    </message>
    <message>
        <source>Random</source>
        <translation>Random</translation>
    </message>
    <message>
        <source>Random KEK</source>
        <translation>Random KEK</translation>
    </message>
    <message>
        <source>Flash Base Address: </source>
        <translation>Flash Base Address: </translation>
    </message>
    <message>
        <source>Flash Base Address</source>
        <translation>Flash Base Address</translation>
    </message>
    <message>
        <source>Regions of Encryption</source>
        <translation>Regions of Encryption</translation>
    </message>
    <message>
        <source>Start Address</source>
        <translation>Start Address</translation>
    </message>
    <message>
        <source>Byte Length</source>
        <translation>Byte Length</translation>
    </message>
    <message>
        <source>AES Key(Optional)</source>
        <translation>AES Key(Optional)</translation>
    </message>
    <message>
        <source>Nonce(Optional)</source>
        <translation>Nonce(Optional)</translation>
    </message>
    <message>
        <source>Region %1</source>
        <translation>Region %1</translation>
    </message>
    <message>
        <source>Region %1 start address</source>
        <translation>Region %1 start address</translation>
    </message>
    <message>
        <source>Region %1 byte length</source>
        <translation>Region %1 byte length</translation>
    </message>
    <message>
        <source>Region %1 AES key</source>
        <translation>Region %1 AES key</translation>
    </message>
    <message>
        <source>Region %1 nonce</source>
        <translation>Region %1 nonce</translation>
    </message>
    <message>
        <source>Random AES key of region %1</source>
        <translation>Random AES key of region %1</translation>
    </message>
    <message>
        <source>Random nonce of region %1</source>
        <translation>Random nonce of region %1</translation>
    </message>
    <message>
        <source>Sync EXIP KEK OTP word to OTP Write View</source>
        <translation>Sync EXIP KEK OTP word to OTP Write View</translation>
    </message>
    <message>
        <source>Synchronize EXIP KEK data to OTP writable tab.</source>
        <translation>Synchronize EXIP KEK data to OTP writable tab.</translation>
    </message>
    <message>
        <source>Select EXIP KEK: </source>
        <translation>Select EXIP KEK: </translation>
    </message>
    <message>
        <source>Select EXIP KEK</source>
        <translation>Select EXIP KEK</translation>
    </message>
    <message>
        <source>Enable Encrypt XIP</source>
        <translation>Enable Encrypt XIP</translation>
    </message>
    <message>
        <source>Encrypt XIP can only be enabled as long as this OTP bit is programmed! The OTP bit can be synchronized to the OTP write view when the checkbox is selected.</source>
        <translation>Encrypt XIP can only be enabled as long as this OTP bit is programmed! The OTP bit can be synchronized to the OTP write view when the checkbox is selected.</translation>
    </message>
    <message>
        <source>Hide EXIP KEK</source>
        <translation>Hide EXIP KEK</translation>
    </message>
    <message>
        <source>Set EXIP KEK Word Hard Lock</source>
        <translation>Set EXIP KEK Word Hard Lock</translation>
    </message>
    <message>
        <source>The KEK value can not be read when the hard lock bit is set! The OTP bit can be synchronized to the OTP write view when the checkbox is selected.</source>
        <translation>The KEK value can not be read when the hard lock bit is set! The OTP bit can be synchronized to the OTP write view when the checkbox is selected.</translation>
    </message>
    <message>
        <source>The SoC names no OTP word for the EXIP KEK, so the KEK can not be synchronized to OTP Write View.</source>
        <translation>The SoC names no OTP word for the EXIP KEK, so the KEK can not be synchronized to OTP Write View.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Do you really want to unselect it?</source>
        <translation>Do you really want to unselect it?</translation>
    </message>
    <message>
        <source>The OTP bit must be programmed if you want to use Encrypt XIP, and it can be synchronized to OTP Write View automatically if this checkbox is selected!</source>
        <translation>The OTP bit must be programmed if you want to use Encrypt XIP, and it can be synchronized to OTP Write View automatically if this checkbox is selected!</translation>
    </message>
    <message>
        <source>The KEK can be read normally if the KEK hard lock bit is not set! The KEK hard lock bit can be synchronized to OTP Write View automatically if this checkbox is selected!</source>
        <translation>The KEK can be read normally if the KEK hard lock bit is not set! The KEK hard lock bit can be synchronized to OTP Write View automatically if this checkbox is selected!</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
</context>
<context>
    <name>ImageEditor::ImgSignInfoWidget</name>
    <message>
        <source>Do you want to get the signature of the image? Please check the checkbox if you want.</source>
        <translation>Do you want to get the signature of the image? Please check the checkbox if you want.</translation>
    </message>
    <message>
        <source>Signature</source>
        <translation>Signature</translation>
    </message>
    <message>
        <source>You can check the checkbox to use the Secure Boot function.</source>
        <translation>You can check the checkbox to use the Secure Boot function.</translation>
    </message>
    <message>
        <source>You can use the first-level certificates to do the signature verifycation which are generated by CA.</source>
        <translation>You can use the first-level certificates to do the signature verifycation which are generated by CA.</translation>
    </message>
    <message>
        <source>And the total of the first-level certificates which is supported is four.</source>
        <translation>And the total of the first-level certificates which is supported is four.</translation>
    </message>
    <message>
        <source>You can also use the second-level certificate which is signed by first-level certificates to do the signauture verifycation.</source>
        <translation>You can also use the second-level certificate which is signed by first-level certificates to do the signauture verifycation.</translation>
    </message>
    <message>
        <source>The number of second-level certificate which is supported is one. When second-leverl certificate is enabled, it is relevant with SRK Index.</source>
        <translation>The number of second-level certificate which is supported is one. When second-leverl certificate is enabled, it is relevant with SRK Index.</translation>
    </message>
    <message>
        <source>If the certificate is generated by new super root dialog, the certifcate will be changed if SRK Index is changed.</source>
        <translation>If the certificate is generated by new super root dialog, the certifcate will be changed if SRK Index is changed.</translation>
    </message>
    <message>
        <source>If the certificate is loaded by browsering or restored when run the tool, it can not be relevant with SRK Index and needs to be changed manually.</source>
        <translation>If the certificate is loaded by browsering or restored when run the tool, it can not be relevant with SRK Index and needs to be changed manually.</translation>
    </message>
    <message>
        <source>New Super Root Key</source>
        <translation>New Super Root Key</translation>
    </message>
    <message>
        <source>Root Key%1: </source>
        <translation>Root Key%1: </translation>
    </message>
    <message>
        <source>Root Key%1</source>
        <translation>Root Key%1</translation>
    </message>
    <message>
        <source>SRK Index: </source>
        <translation>SRK Index: </translation>
    </message>
    <message>
        <source>SRK Index</source>
        <translation>SRK Index</translation>
    </message>
    <message>
        <source>Signature Type: </source>
        <translation>Signature Type: </translation>
    </message>
    <message>
        <source>Signature Type</source>
        <translation>Signature Type</translation>
    </message>
    <message>
        <source>Secondary Root Key:</source>
        <translation>Secondary Root Key:</translation>
    </message>
    <message>
        <source>Secondary Root Key</source>
        <translation>Secondary Root Key</translation>
    </message>
    <message>
        <source>SRK Set: </source>
        <translation>SRK Set: </translation>
    </message>
    <message>
        <source>SRK Set</source>
        <translation>SRK Set</translation>
    </message>
    <message>
        <source>SRK Revoke Mask(Optional): </source>
        <translation>SRK Revoke Mask(Optional): </translation>
    </message>
    <message>
        <source>SRK Revoke Mask</source>
        <translation>SRK Revoke Mask</translation>
    </message>
    <message>
        <source>Hexadecimal Format, less than 0xFU example: 0xFU</source>
        <translation>Hexadecimal Format, less than 0xFU example: 0xFU</translation>
    </message>
    <message>
        <source>Sync SRK Hash OTP word to OTP Write View</source>
        <translation>Sync SRK Hash OTP word to OTP Write View</translation>
    </message>
    <message>
        <source>If you want copy SRK Hash to OTP Write View automatically, please select this checkbox.</source>
        <translation>If you want copy SRK Hash to OTP Write View automatically, please select this checkbox.</translation>
    </message>
    <message>
        <source>The SoC names no OTP word for the SRK hash, so it can not be synchronized to OTP Write View.</source>
        <translation>The SoC names no OTP word for the SRK hash, so it can not be synchronized to OTP Write View.</translation>
    </message>
    <message>
        <source>Sync signing for boot loader firmware</source>
        <translation>Sync signing for boot loader firmware</translation>
    </message>
    <message>
        <source>If soc's life cyle is in secure mode, the boot loader firmware must be signed used the same SRK, you can select this checkbox to create signed bootloader firmware and copy to relative folder automatically.</source>
        <translation>If soc's life cyle is in secure mode, the boot loader firmware must be signed used the same SRK, you can select this checkbox to create signed bootloader firmware and copy to relative folder automatically.</translation>
    </message>
    <message>
        <source>Select Key</source>
        <translation>Select Key</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Please select the four root keys!</source>
        <translation>Please select the four root keys!</translation>
    </message>
    <message>
        <source>Please select the sign key!</source>
        <translation>Please select the sign key!</translation>
    </message>
    <message>
        <source>SRK Revoke Mask is out of range!</source>
        <translation>SRK Revoke Mask is out of range!</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source> is exist in bl_fw folder and will be overrided if you generate new signed boot loader firmware! Do you want to remove the old one and continue?</source>
        <translation> is exist in bl_fw folder and will be overrided if you generate new signed boot loader firmware! Do you want to remove the old one and continue?</translation>
    </message>
    <message>
        <source> is not standard certificate folder. Thus bootloader firmware can not be synchronized!</source>
        <translation> is not standard certificate folder. Thus bootloader firmware can not be synchronized!</translation>
    </message>
</context>
<context>
    <name>ImageEditor::ImgUserDataWidget</name>
    <message>
        <source>Custom Data Configuration</source>
        <translation>Custom Data Configuration</translation>
    </message>
    <message>
        <source>You can program any user data in this way.</source>
        <translation>You can program any user data in this way.</translation>
    </message>
    <message>
        <source>You need select your data first and then input the offset of the image data.</source>
        <translation>You need select your data first and then input the offset of the image data.</translation>
    </message>
    <message>
        <source>The offset value which user data address substract image address: </source>
        <translation>The offset value which user data address substract image address: </translation>
    </message>
    <message>
        <source>Hexadecimal Format, example: 0x400</source>
        <translation>Hexadecimal Format, example: 0x400</translation>
    </message>
    <message>
        <source>User data offset</source>
        <translation>User data offset</translation>
    </message>
    <message>
        <source>User Data Path: </source>
        <translation>User Data Path: </translation>
    </message>
    <message>
        <source>User Data Path</source>
        <translation>User Data Path</translation>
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
        <source>User data file path is empty!</source>
        <translation>User data file path is empty!</translation>
    </message>
    <message>
        <source>User data offset is empty!</source>
        <translation>User data offset is empty!</translation>
    </message>
    <message>
        <source>User data offset must be "0x" followed by one to eight hexadecimal digits!</source>
        <translation>User data offset must be "0x" followed by one to eight hexadecimal digits!</translation>
    </message>
</context>
</TS>
