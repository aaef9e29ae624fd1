<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>QObject</name>
    <message>
        <source>Cannot detect device connection automatically. Please reset the device and connect it again.</source>
        <translation>Cannot detect device connection automatically. Please reset the device and connect it again.</translation>
    </message>
    <message>
        <source>Support Primary Boot</source>
        <translation>Support Primary Boot</translation>
    </message>
    <message>
        <source>Support Recovery Boot</source>
        <translation>Support Recovery Boot</translation>
    </message>
    <message>
        <source>Support Serial Boot</source>
        <translation>Support Serial Boot</translation>
    </message>
    <message>
        <source>Support ISP Boot</source>
        <translation>Support ISP Boot</translation>
    </message>
    <message>
        <source>Support Secure Boot</source>
        <translation>Support Secure Boot</translation>
    </message>
    <message>
        <source>Support Encrypted Boot</source>
        <translation>Support Encrypted Boot</translation>
    </message>
    <message>
        <source>Support Command Container</source>
        <translation>Support Command Container</translation>
    </message>
    <message>
        <source>Support Device Configuration Block</source>
        <translation>Support Device Configuration Block</translation>
    </message>
    <message>
        <source>Support ECDSA-P256</source>
        <translation>Support ECDSA-P256</translation>
    </message>
    <message>
        <source>Support ECDSA-P384</source>
        <translation>Support ECDSA-P384</translation>
    </message>
    <message>
        <source>Support ECDSA-P521</source>
        <translation>Support ECDSA-P521</translation>
    </message>
    <message>
        <source>Support SM2</source>
        <translation>Support SM2</translation>
    </message>
    <message>
        <source>Support AES-CCM(128-bit key)</source>
        <translation>Support AES-CCM(128-bit key)</translation>
    </message>
    <message>
        <source>Support AES-CCM(256-bit key)</source>
        <translation>Support AES-CCM(256-bit key)</translation>
    </message>
    <message>
        <source>Support SM4-CCM</source>
        <translation>Support SM4-CCM</translation>
    </message>
</context>
<context>
    <name>RomCmd::DownloadCmd</name>
    <message>
        <source>There exists not supported commands, please reconnect the device and try again!</source>
        <translation>There exists not supported commands, please reconnect the device and try again!</translation>
    </message>
    <message>
        <source>Can not find command: </source>
        <translation>Can not find command: </translation>
    </message>
    <message>
        <source>! Please ensure this tool have right permissions to open device!</source>
        <translation>! Please ensure this tool have right permissions to open device!</translation>
    </message>
    <message>
        <source>Too many words! At most %1 words in one command. count: %2 DeviceId: %3</source>
        <translation>Too many words! At most %1 words in one command. count: %2 DeviceId: %3</translation>
    </message>
    <message>
        <source>Please check whether the boot mode is correct!</source>
        <translation>Please check whether the boot mode is correct!</translation>
    </message>
    <message>
        <source>Read memory: </source>
        <translation>Read memory: </translation>
    </message>
    <message>
        <source>The address and length exceed OTP word length! address: %1 length: %2</source>
        <translation>The address and length exceed OTP word length! address: %1 length: %2</translation>
    </message>
    <message>
        <source>OTP lock word cannot be read, OTP words cannot be written! DeviceId: %1</source>
        <translation>OTP lock word cannot be read, OTP words cannot be written! DeviceId: %1</translation>
    </message>
    <message>
        <source>OTP word is locked and cannot be read or wrote! word index: </source>
        <translation>OTP word is locked and cannot be read or wrote! word index: </translation>
    </message>
</context>
<context>
    <name>RomCmd::RomUiMode</name>
    <message>
        <source>Current soc revision is less than minimal soc revision: </source>
        <translation>Current soc revision is less than minimal soc revision: </translation>
    </message>
    <message>
        <source>Try to load firmware failed!</source>
        <translation>Try to load firmware failed!</translation>
    </message>
    <message>
        <source>Unknown ROM version: %1! The device answers neither as mask ROM nor as bootloader firmware.</source>
        <translation>Unknown ROM version: %1! The device answers neither as mask ROM nor as bootloader firmware.</translation>
    </message>
    <message>
        <source>Waiting for the device to restart! Please don&apos;t operate the device!</source>
        <translation>Waiting for the device to restart! Please don&apos;t operate the device!</translation>
    </message>
    <message>
        <source>Query ROM commands...</source>
        <translation>Query ROM commands...</translation>
    </message>
    <message>
        <source>Run batch commands life cycle: </source>
        <translation>Run batch commands life cycle: </translation>
    </message>
    <message>
        <source>Find bootloader firmware and load...Times: </source>
        <translation>Find bootloader firmware and load...Times: </translation>
    </message>
    <message>
        <source>Cannot locate bootloader firmware folder path: </source>
        <translation>Cannot locate bootloader firmware folder path: </translation>
    </message>
    <message>
        <source>Cannot locate bootloader firmware path: </source>
        <translation>Cannot locate bootloader firmware path: </translation>
    </message>
    <message>
        <source>load firmware: </source>
        <translation>load firmware: </translation>
    </message>
    <message>
        <source>Open file failed: </source>
        <translation>Open file failed: </translation>
    </message>
    <message>
        <source>Seek file error! Error: </source>
        <translation>Seek file error! Error: </translation>
    </message>
    <message>
        <source>Read address length error! Address offset: </source>
        <translation>Read address length error! Address offset: </translation>
    </message>
    <message>
        <source>Refresh UART: </source>
        <translation>Refresh UART: </translation>
    </message>
    <message>
        <source>Detect UART: </source>
        <translation>Detect UART: </translation>
    </message>
</context>
<context>
    <name>RomCmd::StageDownloadTask</name>
    <message>
        <source>There exists not supported commands, please reconnect the device and try again!</source>
        <translation>There exists not supported commands, please reconnect the device and try again!</translation>
    </message>
</context>
</TS>
