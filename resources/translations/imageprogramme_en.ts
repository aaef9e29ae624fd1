<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>DevelopViews::ImageProgrammeTab</name>
    <message>
        <source>Sync to...</source>
        <translation>Sync to...</translation>
    </message>
    <message>
        <source>Synchronize to Production Commands</source>
        <translation>Synchronize to Production Commands</translation>
    </message>
    <message>
        <source>Image Type: </source>
        <translation>Image Type: </translation>
    </message>
    <message>
        <source>Boot Image</source>
        <translation>Boot Image</translation>
    </message>
    <message>
        <source>In Boot Image, the tool will detect the image to ensure whether the image is correspond with the SoC's boot image and obtain the program address automatically</source>
        <translation>In Boot Image, the tool will detect the image to ensure whether the image is correspond with the SoC's boot image and obtain the program address automatically</translation>
    </message>
    <message>
        <source>User Data</source>
        <translation>User Data</translation>
    </message>
    <message>
        <source>In User Data, you need to input the program address manually.</source>
        <translation>In User Data, you need to input the program address manually.</translation>
    </message>
    <message>
        <source>Image File Path: </source>
        <translation>Image File Path: </translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Image Edit</source>
        <translation>Image Edit</translation>
    </message>
    <message>
        <source>Memory Type: </source>
        <translation>Memory Type: </translation>
    </message>
    <message>
        <source>Sector Index: </source>
        <translation>Sector Index: </translation>
    </message>
    <message>
        <source>Program Address: </source>
        <translation>Program Address: </translation>
    </message>
    <message>
        <source>Hexadecimal Format, example: 0xFFFF</source>
        <translation>Hexadecimal Format, example: 0xFFFF</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Configuration</translation>
    </message>
    <message>
        <source>Run mode</source>
        <translation>Run mode</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>Program</translation>
    </message>
    <message>
        <source>Program &amp;&amp; Checksum</source>
        <translation>Program &amp;&amp; Checksum</translation>
    </message>
    <message>
        <source>Cannot write the setting file!</source>
        <translation>Cannot write the setting file!</translation>
    </message>
    <message>
        <source>Run command failed!</source>
        <translation>Run command failed!</translation>
    </message>
    <message>
        <source>Synchronize command failed!</source>
        <translation>Synchronize command failed!</translation>
    </message>
    <message>
        <source>Tips</source>
        <translation>Tips</translation>
    </message>
    <message>
        <source>Which stage in Production Commands do you want the commands synchronize to?</source>
        <translation>Which stage in Production Commands do you want the commands synchronize to?</translation>
    </message>
    <message>
        <source>Open Stage</source>
        <translation>Open Stage</translation>
    </message>
    <message>
        <source>Close Stage</source>
        <translation>Close Stage</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Synchronize Tip</source>
        <translation>Synchronize Tip</translation>
    </message>
    <message>
        <source>Do you want to reset the original batch command or append the commands to the batch commands?</source>
        <translation>Do you want to reset the original batch command or append the commands to the batch commands?</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Append</source>
        <translation>Append</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Select</translation>
    </message>
    <message>
        <source>File not found! Path: </source>
        <translation>File not found! Path: </translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Can not find flash config or boot header in this image! Please Edit the image to ensure it can be recognized by BootRom correctly!Or you can switch to user data to program the image forcefully!</source>
        <translation>Can not find flash config or boot header in this image! Please Edit the image to ensure it can be recognized by BootRom correctly!Or you can switch to user data to program the image forcefully!</translation>
    </message>
    <message>
        <source>Edit Image</source>
        <translation>Edit Image</translation>
    </message>
    <message>
        <source>Switch to User Data</source>
        <translation>Switch to User Data</translation>
    </message>
    <message>
        <source>Do you want to detect the flash configuration in image file directly? Then the custom flash configuration will be cancelled!</source>
        <translation>Do you want to detect the flash configuration in image file directly? Then the custom flash configuration will be cancelled!</translation>
    </message>
    <message>
        <source>Do you want to select the custom </source>
        <translation>Do you want to select the custom </translation>
    </message>
    <message>
        <source> configuration to ensure image programme success?</source>
        <translation> configuration to ensure image programme success?</translation>
    </message>
</context>
</TS>
