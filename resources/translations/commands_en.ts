<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>CmdAddressRule</name>
    <message>
        <source>Start Address:</source>
        <translation>Start Address:</translation>
    </message>
    <message>
        <source>Decimal or hexadecimal number</source>
        <translation>Decimal or hexadecimal number</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation>Address:</translation>
    </message>
    <message>
        <source>Hexadecimal Format, example: 0xFFFF</source>
        <translation>Hexadecimal Format, example: 0xFFFF</translation>
    </message>
</context>
<context>
    <name>CmdChipEraseWidget</name>
    <message>
        <source>Memory ID: </source>
        <translation>Memory ID: </translation>
    </message>
</context>
<context>
    <name>CmdConfigMemoryWidget</name>
    <message>
        <source>Memory ID: </source>
        <translation>Memory ID: </translation>
    </message>
    <message>
        <source>Address: </source>
        <translation>Address: </translation>
    </message>
    <message>
        <source>Hexadecimal Format, example: 0xFFFF</source>
        <translation>Hexadecimal Format, example: 0xFFFF</translation>
    </message>
    <message>
        <source>Please input an address!</source>
        <translation>Please input an address!</translation>
    </message>
</context>
<context>
    <name>CmdEraseRegionWidget</name>
    <message>
        <source>Memory ID: </source>
        <translation>Memory ID: </translation>
    </message>
    <message>
        <source>Address: </source>
        <translation>Address: </translation>
    </message>
    <message>
        <source>Length: </source>
        <translation>Length: </translation>
    </message>
    <message>
        <source>Hexadecimal Format: 0xFFFF</source>
        <translation>Hexadecimal Format: 0xFFFF</translation>
    </message>
    <message>
        <source>Decimal or hexadecimal format</source>
        <translation>Decimal or hexadecimal format</translation>
    </message>
    <message>
        <source>Please input an address and a length!</source>
        <translation>Please input an address and a length!</translation>
    </message>
</context>
<context>
    <name>CmdLoadImageWidget</name>
    <message>
        <source>Image Path: </source>
        <translation>Image Path: </translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Select</translation>
    </message>
    <message>
        <source>Bin (*.bin)</source>
        <translation>Bin (*.bin)</translation>
    </message>
</context>
<context>
    <name>CmdQueryRteWidget</name>
    <message>
        <source>Query Infomation: </source>
        <translation>Query Infomation: </translation>
    </message>
</context>
<context>
    <name>CmdReadMemoryWidget</name>
    <message>
        <source>Memory ID: </source>
        <translation>Memory ID: </translation>
    </message>
    <message>
        <source>Byte length: </source>
        <translation>Byte length: </translation>
    </message>
    <message>
        <source>Save Path: </source>
        <translation>Save Path: </translation>
    </message>
    <message>
        <source>Address: </source>
        <translation>Address: </translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Hexadecimal format, example: 0xFFFF</source>
        <translation>Hexadecimal format, example: 0xFFFF</translation>
    </message>
    <message>
        <source>Decimal or hexadecimal format</source>
        <translation>Decimal or hexadecimal format</translation>
    </message>
    <message>
        <source>Save to File</source>
        <translation>Save to File</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Select</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>Save File</translation>
    </message>
    <message>
        <source>Bin File (*.bin)</source>
        <translation>Bin File (*.bin)</translation>
    </message>
    <message>
        <source>Please input an address and a length!</source>
        <translation>Please input an address and a length!</translation>
    </message>
    <message>
        <source>Please select a file path!</source>
        <translation>Please select a file path!</translation>
    </message>
</context>
<context>
    <name>CmdResetWidget</name>
    <message>
        <source>Reset Type: </source>
        <translation>Reset Type: </translation>
    </message>
</context>
<context>
    <name>CmdVerifyChecksumWidget</name>
    <message>
        <source>Memory ID: </source>
        <translation>Memory ID: </translation>
    </message>
    <message>
        <source>Address: </source>
        <translation>Address: </translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Hexadecimal Format, example: 0xFFFF</source>
        <translation>Hexadecimal Format, example: 0xFFFF</translation>
    </message>
    <message>
        <source>Select method and input the data that ready for verifying checksum</source>
        <translation>Select method and input the data that ready for verifying checksum</translation>
    </message>
    <message>
        <source>Four-byte hexadecimal array: </source>
        <translation>Four-byte hexadecimal array: </translation>
    </message>
    <message>
        <source>File path: </source>
        <translation>File path: </translation>
    </message>
    <message>
        <source>Multiple four-byte hexadecimal format starting with &apos;0x&apos;, separated by commas</source>
        <translation>Multiple four-byte hexadecimal format starting with &apos;0x&apos;, separated by commas</translation>
    </message>
    <message>
        <source>Four-byte hexadecimal array</source>
        <translation>Four-byte hexadecimal array</translation>
    </message>
    <message>
        <source>File path</source>
        <translation>File path</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Select</translation>
    </message>
    <message>
        <source>Bin (*.bin)</source>
        <translation>Bin (*.bin)</translation>
    </message>
    <message>
        <source>Please input an address!</source>
        <translation>Please input an address!</translation>
    </message>
    <message>
        <source>Please input hexadecimal array!</source>
        <translation>Please input hexadecimal array!</translation>
    </message>
    <message>
        <source>The hexadecimal array format is error! Please input multiple four-byte hexadecimal format starting with &apos;0x&apos;, separated by commas</source>
        <translation>The hexadecimal array format is error! Please input multiple four-byte hexadecimal format starting with &apos;0x&apos;, separated by commas</translation>
    </message>
    <message>
        <source>Please select a file path!</source>
        <translation>Please select a file path!</translation>
    </message>
</context>
<context>
    <name>CmdWriteMemoryWidget</name>
    <message>
        <source>Memory ID: </source>
        <translation>Memory ID: </translation>
    </message>
    <message>
        <source>Address: </source>
        <translation>Address: </translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Hexadecimal Format, example: 0xFFFF</source>
        <translation>Hexadecimal Format, example: 0xFFFF</translation>
    </message>
    <message>
        <source>Select the method for writing data</source>
        <translation>Select the method for writing data</translation>
    </message>
    <message>
        <source>Verify checksum after writing memory.</source>
        <translation>Verify checksum after writing memory.</translation>
    </message>
    <message>
        <source>Write four-byte hexadecimal values directly, starting with &apos;0x&apos; and separated by commas, for example: 0xfcf90001, 0x00000007, 0x0, 0x0</source>
        <translation>Write four-byte hexadecimal values directly, starting with &apos;0x&apos; and separated by commas, for example: 0xfcf90001, 0x00000007, 0x0, 0x0</translation>
    </message>
    <message>
        <source>Four-byte hexadecimal Array: </source>
        <translation>Four-byte hexadecimal Array: </translation>
    </message>
    <message>
        <source>Multiple four-byte hexadecimal format starting with &apos;0x&apos;, separated by commas</source>
        <translation>Multiple four-byte hexadecimal format starting with &apos;0x&apos;, separated by commas</translation>
    </message>
    <message>
        <source>Write the binary file contents directly</source>
        <translation>Write the binary file contents directly</translation>
    </message>
    <message>
        <source>Select a binary file to write directly</source>
        <translation>Select a binary file to write directly</translation>
    </message>
    <message>
        <source>File Path: </source>
        <translation>File Path: </translation>
    </message>
    <message>
        <source>You can pre-select a folder including binary files. The tool will automatically list available files, allowing you to manually choose the target file before programming.</source>
        <translation>You can pre-select a folder including binary files. The tool will automatically list available files, allowing you to manually choose the target file before programming.</translation>
    </message>
    <message>
        <source>Folder Path: </source>
        <translation>Folder Path: </translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Select</translation>
    </message>
    <message>
        <source>Bin (*.bin)</source>
        <translation>Bin (*.bin)</translation>
    </message>
    <message>
        <source>Please input an address!</source>
        <translation>Please input an address!</translation>
    </message>
    <message>
        <source>Please input hexadecimal array!</source>
        <translation>Please input hexadecimal array!</translation>
    </message>
    <message>
        <source>The hexadecimal array format is error! Please input multiple four-byte hexadecimal format starting with &apos;0x&apos;, separated by commas</source>
        <translation>The hexadecimal array format is error! Please input multiple four-byte hexadecimal format starting with &apos;0x&apos;, separated by commas</translation>
    </message>
    <message>
        <source>Please select a file path!</source>
        <translation>Please select a file path!</translation>
    </message>
    <message>
        <source>Please select an image folder!</source>
        <translation>Please select an image folder!</translation>
    </message>
</context>
<context>
    <name>CommandDlg</name>
    <message>
        <source>Command Dialog</source>
        <translation>Command Dialog</translation>
    </message>
    <message>
        <source>Select Commands: </source>
        <translation>Select Commands: </translation>
    </message>
    <message>
        <source>Select Stage: </source>
        <translation>Select Stage: </translation>
    </message>
    <message>
        <source>Parameters: </source>
        <translation>Parameters: </translation>
    </message>
    <message>
        <source>Select Commands</source>
        <translation>Select Commands</translation>
    </message>
    <message>
        <source>Select Stage</source>
        <translation>Select Stage</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation>Parameters</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>This command cannot be edited here!</source>
        <translation>This command cannot be edited here!</translation>
    </message>
    <message>
        <source>The command could not be stored!</source>
        <translation>The command could not be stored!</translation>
    </message>
</context>
<context>
    <name>DevelopViews::BatchProductTab</name>
    <message>
        <source>Production Commands</source>
        <translation>Production Commands</translation>
    </message>
    <message>
        <source>Production Commands List</source>
        <translation>Production Commands List</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>Program</translation>
    </message>
    <message>
        <source>New</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>Remove selected items</source>
        <translation>Remove selected items</translation>
    </message>
    <message>
        <source>Build Production Package</source>
        <translation>Build Production Package</translation>
    </message>
    <message>
        <source>Build production zip package</source>
        <translation>Build production zip package</translation>
    </message>
    <message>
        <source>Stage Open</source>
        <translation>Stage Open</translation>
    </message>
    <message>
        <source>Stage Close</source>
        <translation>Stage Close</translation>
    </message>
    <message>
        <source>The ROM of current device is not support verify checksum and query command, and these commands will be removed in the production command list.</source>
        <translation>The ROM of current device is not support verify checksum and query command, and these commands will be removed in the production command list.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Update image folder: </source>
        <translation>Update image folder: </translation>
    </message>
    <message>
        <source> is not exist! Please update the folder!</source>
        <translation> is not exist! Please update the folder!</translation>
    </message>
    <message>
        <source>The select item </source>
        <translation>The select item </translation>
    </message>
    <message>
        <source> is not exist! Please select another one!</source>
        <translation> is not exist! Please select another one!</translation>
    </message>
    <message>
        <source>Cannot find file: </source>
        <translation>Cannot find file: </translation>
    </message>
    <message>
        <source>Do you want to delete the command?</source>
        <translation>Do you want to delete the command?</translation>
    </message>
    <message>
        <source>There is no command selected to be removed!</source>
        <translation>There is no command selected to be removed!</translation>
    </message>
    <message>
        <source>Do you really want to delete the selected command?</source>
        <translation>Do you really want to delete the selected command?</translation>
    </message>
    <message>
        <source>Please select an specify image in write-memory command!</source>
        <translation>Please select an specify image in write-memory command!</translation>
    </message>
    <message>
        <source>Unknown Command</source>
        <translation>Unknown Command</translation>
    </message>
</context>
<context>
    <name>ICmdWidget</name>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
</context>
</TS>
