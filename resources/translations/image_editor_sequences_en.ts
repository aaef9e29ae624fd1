<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>ImageEditor::CmdConfigMemoryWidget</name>
    <message>
        <source>Memory ID: </source>
        <translation>Memory ID: </translation>
    </message>
    <message>
        <source>Data Words: </source>
        <translation>Data Words: </translation>
    </message>
    <message>
        <source>Multiple hexadecimal format starting with &apos;0x&apos;, separated by commas</source>
        <translation>Multiple hexadecimal format starting with &apos;0x&apos;, separated by commas</translation>
    </message>
    <message>
        <source>Please input the data word!</source>
        <translation>Please input the data word!</translation>
    </message>
</context>
<context>
    <name>ImageEditor::CmdEraseRegionWidget</name>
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
        <source>Decimal or hexadecimal number</source>
        <translation>Decimal or hexadecimal number</translation>
    </message>
    <message>
        <source>Please input an address and a length!</source>
        <translation>Please input an address and a length!</translation>
    </message>
    <message>
        <source>The address &quot;%1&quot; is not a 32-bit number: give &quot;0x&quot; and up to eight hexadecimal digits.</source>
        <translation>The address &quot;%1&quot; is not a 32-bit number: give &quot;0x&quot; and up to eight hexadecimal digits.</translation>
    </message>
    <message>
        <source>The length &quot;%1&quot; is not a 32-bit number: give decimal digits, or &quot;0x&quot; and up to eight hexadecimal digits.</source>
        <translation>The length &quot;%1&quot; is not a 32-bit number: give decimal digits, or &quot;0x&quot; and up to eight hexadecimal digits.</translation>
    </message>
</context>
<context>
    <name>ImageEditor::CmdWriteMemoryWidget</name>
    <message>
        <source>Memory ID: </source>
        <translation>Memory ID: </translation>
    </message>
    <message>
        <source>Start Address:</source>
        <translation>Start Address:</translation>
    </message>
    <message>
        <source>Address: </source>
        <translation>Address: </translation>
    </message>
    <message>
        <source>Decimal or hexadecimal number</source>
        <translation>Decimal or hexadecimal number</translation>
    </message>
    <message>
        <source>Hexadecimal Format, example: 0xFFFF</source>
        <translation>Hexadecimal Format, example: 0xFFFF</translation>
    </message>
    <message>
        <source>Write four-byte hexadecimal Array: </source>
        <translation>Write four-byte hexadecimal Array: </translation>
    </message>
    <message>
        <source>Write file: </source>
        <translation>Write file: </translation>
    </message>
    <message>
        <source>Multiple four-byte hexadecimal format starting with &apos;0x&apos;, separated by commas</source>
        <translation>Multiple four-byte hexadecimal format starting with &apos;0x&apos;, separated by commas</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Select</translation>
    </message>
    <message>
        <source>Please input the address!</source>
        <translation>Please input the address!</translation>
    </message>
    <message>
        <source>The address &quot;%1&quot; is not a 32-bit number: give decimal digits, or &quot;0x&quot; and hexadecimal digits.</source>
        <translation>The address &quot;%1&quot; is not a 32-bit number: give decimal digits, or &quot;0x&quot; and hexadecimal digits.</translation>
    </message>
    <message>
        <source>Please input the hexadecimal array!</source>
        <translation>Please input the hexadecimal array!</translation>
    </message>
    <message>
        <source>Please input the file path!</source>
        <translation>Please input the file path!</translation>
    </message>
</context>
<context>
    <name>ImageEditor::ContainerCmdText</name>
    <message>
        <source>The commands container of the descriptor holds %1 commands, but a container holds at most %2; the descriptor is not loaded!</source>
        <translation>The commands container of the descriptor holds %1 commands, but a container holds at most %2; the descriptor is not loaded!</translation>
    </message>
    <message>
        <source>A commands container holds at most %1 commands; nothing was added!</source>
        <translation>A commands container holds at most %1 commands; nothing was added!</translation>
    </message>
    <message>
        <source>The hexadecimal array format is error! Please input multiple four-byte hexadecimal format starting with &apos;0x&apos;, separated by commas</source>
        <translation>The hexadecimal array format is error! Please input multiple four-byte hexadecimal format starting with &apos;0x&apos;, separated by commas</translation>
    </message>
    <message>
        <source>There are %1 data words, but one command holds at most %2!</source>
        <translation>There are %1 data words, but one command holds at most %2!</translation>
    </message>
</context>
<context>
    <name>ImageEditor::DDRBaseConfigWidget</name>
    <message>
        <source>Common Register: </source>
        <translation>Common Register: </translation>
    </message>
    <message>
        <source>IP block</source>
        <translation>IP block</translation>
    </message>
    <message>
        <source>Register</source>
        <translation>Register</translation>
    </message>
    <message>
        <source>Hexadecimal Format: 0xF3010000</source>
        <translation>Hexadecimal Format: 0xF3010000</translation>
    </message>
    <message>
        <source>0~31</source>
        <translation>0~31</translation>
    </message>
    <message>
        <source>Hexadecimal Format: 0xFFFFFFFF</source>
        <translation>Hexadecimal Format: 0xFFFFFFFF</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Please choose a register, or input the address!</source>
        <translation>Please choose a register, or input the address!</translation>
    </message>
    <message>
        <source>Please input </source>
        <translation>Please input </translation>
    </message>
    <message>
        <source>The address &quot;%1&quot; is not &quot;0x&quot; with one to eight hexadecimal digits!</source>
        <translation>The address &quot;%1&quot; is not &quot;0x&quot; with one to eight hexadecimal digits!</translation>
    </message>
    <message>
        <source>The bit value is not in the range 0~31</source>
        <translation>The bit value is not in the range 0~31</translation>
    </message>
    <message>
        <source>The value &quot;%1&quot; is not &quot;0x&quot; with one to eight hexadecimal digits!</source>
        <translation>The value &quot;%1&quot; is not &quot;0x&quot; with one to eight hexadecimal digits!</translation>
    </message>
</context>
<context>
    <name>ImageEditor::DDRBitMaskWidget</name>
    <message>
        <source>Register Address: </source>
        <translation>Register Address: </translation>
    </message>
    <message>
        <source>Register Bit: </source>
        <translation>Register Bit: </translation>
    </message>
    <message>
        <source>Mask: </source>
        <translation>Mask: </translation>
    </message>
</context>
<context>
    <name>ImageEditor::DDRDelayUsWidget</name>
    <message>
        <source>Delay(us): </source>
        <translation>Delay(us): </translation>
    </message>
    <message>
        <source>Decimal Number</source>
        <translation>Decimal Number</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Please input the value!</source>
        <translation>Please input the value!</translation>
    </message>
    <message>
        <source>The delay &quot;%1&quot; is not a number of microseconds from 0 to %2!</source>
        <translation>The delay &quot;%1&quot; is not a number of microseconds from 0 to %2!</translation>
    </message>
</context>
<context>
    <name>ImageEditor::DDRRegAddWidget</name>
    <message>
        <source>Select Commands: </source>
        <translation>Select Commands: </translation>
    </message>
    <message>
        <source>Select Commands</source>
        <translation>Select Commands</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Please select a command at first!</source>
        <translation>Please select a command at first!</translation>
    </message>
</context>
<context>
    <name>ImageEditor::DDRWriteRegMapWidget</name>
    <message>
        <source>Register Address: </source>
        <translation>Register Address: </translation>
    </message>
    <message>
        <source>Register Value: </source>
        <translation>Register Value: </translation>
    </message>
    <message>
        <source>Register Address Value List</source>
        <translation>Register Address Value List</translation>
    </message>
    <message>
        <source>Register Configuration Panel</source>
        <translation>Register Configuration Panel</translation>
    </message>
    <message>
        <source>Append to List</source>
        <translation>Append to List</translation>
    </message>
    <message>
        <source>Hide Configuration Panel</source>
        <translation>Hide Configuration Panel</translation>
    </message>
    <message>
        <source>Show Configuration Panel</source>
        <translation>Show Configuration Panel</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Please append at least one register address and value to the list!</source>
        <translation>Please append at least one register address and value to the list!</translation>
    </message>
    <message>
        <source>The list holds %1 register addresses, but one command writes at most %2!</source>
        <translation>The list holds %1 register addresses, but one command writes at most %2!</translation>
    </message>
</context>
<context>
    <name>ImageEditor::DDRWriteRegValueAddDlg</name>
    <message>
        <source>Register Address and Value</source>
        <translation>Register Address and Value</translation>
    </message>
    <message>
        <source>Register Address: </source>
        <translation>Register Address: </translation>
    </message>
    <message>
        <source>Register Value: </source>
        <translation>Register Value: </translation>
    </message>
</context>
<context>
    <name>ImageEditor::ICmdWidget</name>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Please choose a memory! The SoC offers none for this command.</source>
        <translation>Please choose a memory! The SoC offers none for this command.</translation>
    </message>
</context>
<context>
    <name>ImageEditor::ImgCmdAddDlg</name>
    <message>
        <source>Command Dialog</source>
        <translation>Command Dialog</translation>
    </message>
    <message>
        <source>Select Commands: </source>
        <translation>Select Commands: </translation>
    </message>
    <message>
        <source>Select Commands</source>
        <translation>Select Commands</translation>
    </message>
</context>
<context>
    <name>ImageEditor::ImgCmdContainerListWidget</name>
    <message>
        <source>Commands Container List</source>
        <translation>Commands Container List</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Warn</source>
        <translation>Warn</translation>
    </message>
    <message>
        <source>&apos;Reset&apos; command can not be used in RAM image, and it will be ignored when you generate new RAM image.</source>
        <translation>&apos;Reset&apos; command can not be used in RAM image, and it will be ignored when you generate new RAM image.</translation>
    </message>
    <message>
        <source>There is not proper command in container command! Please edit it at first!</source>
        <translation>There is not proper command in container command! Please edit it at first!</translation>
    </message>
</context>
<context>
    <name>ImageEditor::ImgCmdContainerWidget</name>
    <message>
        <source>Set the command sequence which you want to program.</source>
        <translation>Set the command sequence which you want to program.</translation>
    </message>
    <message>
        <source>There are four kind of commands can be used:</source>
        <translation>There are four kind of commands can be used:</translation>
    </message>
    <message>
        <source>Configure Memory:</source>
        <translation>Configure Memory:</translation>
    </message>
    <message>
        <source> This command can be used to set flash memory configuration with flash word.</source>
        <translation> This command can be used to set flash memory configuration with flash word.</translation>
    </message>
    <message>
        <source>Write Memory:</source>
        <translation>Write Memory:</translation>
    </message>
    <message>
        <source> This command is used to write hexicimal or a file to memory.</source>
        <translation> This command is used to write hexicimal or a file to memory.</translation>
    </message>
    <message>
        <source>Erase Region:</source>
        <translation>Erase Region:</translation>
    </message>
    <message>
        <source> This command is used to to erase a fixed length region started with an specified address.</source>
        <translation> This command is used to to erase a fixed length region started with an specified address.</translation>
    </message>
    <message>
        <source>Reset:</source>
        <translation>Reset:</translation>
    </message>
    <message>
        <source> This command is used to reset the device and it only can be used in FLASH image type.</source>
        <translation> This command is used to reset the device and it only can be used in FLASH image type.</translation>
    </message>
</context>
<context>
    <name>ImageEditor::ImgDDRRegAddDlg</name>
    <message>
        <source>Command Dialog</source>
        <translation>Command Dialog</translation>
    </message>
</context>
<context>
    <name>ImageEditor::ImgFlash2ddrWidget</name>
    <message>
        <source>Do you want to execute flash image in DDR?</source>
        <translation>Do you want to execute flash image in DDR?</translation>
    </message>
    <message>
        <source>Use KVN8A00evk DDR3 configuration as template</source>
        <translation>Use KVN8A00evk DDR3 configuration as template</translation>
    </message>
    <message>
        <source>DDR Configuration Panel</source>
        <translation>DDR Configuration Panel</translation>
    </message>
    <message>
        <source>Append to Sequence</source>
        <translation>Append to Sequence</translation>
    </message>
    <message>
        <source>DDR Configure Sequence</source>
        <translation>DDR Configure Sequence</translation>
    </message>
    <message>
        <source>Hide Configuration Panel</source>
        <translation>Hide Configuration Panel</translation>
    </message>
    <message>
        <source>Show Configuration Panel</source>
        <translation>Show Configuration Panel</translation>
    </message>
    <message>
        <source>You can load a flash image to DDR by setting the DDR configurations.</source>
        <translation>You can load a flash image to DDR by setting the DDR configurations.</translation>
    </message>
    <message>
        <source>&lt;p&gt;There are 4 kind of commands to use:&lt;/p&gt;</source>
        <translation>&lt;p&gt;There are 4 kind of commands to use:&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Entry Point:</source>
        <translation>Entry Point:</translation>
    </message>
    <message>
        <source>You can set the register bit directly. And it supports setting bit to 1, clear it to 0, wait it finish etc.</source>
        <translation>You can set the register bit directly. And it supports setting bit to 1, clear it to 0, wait it finish etc.</translation>
    </message>
    <message>
        <source>Mask:</source>
        <translation>Mask:</translation>
    </message>
    <message>
        <source>You can set the register value directly. And it supports setting the mask value, clear it and wait it etc.</source>
        <translation>You can set the register value directly. And it supports setting the mask value, clear it and wait it etc.</translation>
    </message>
    <message>
        <source>Value Map:</source>
        <translation>Value Map:</translation>
    </message>
    <message>
        <source>You can set an array with register and value.</source>
        <translation>You can set an array with register and value.</translation>
    </message>
    <message>
        <source>Delay:</source>
        <translation>Delay:</translation>
    </message>
    <message>
        <source>You can set delay time for operation, the unit is us.</source>
        <translation>You can set delay time for operation, the unit is us.</translation>
    </message>
    <message>
        <source>Unknown element, kept as loaded</source>
        <translation>Unknown element, kept as loaded</translation>
    </message>
    <message>
        <source>Warn</source>
        <translation>Warn</translation>
    </message>
    <message>
        <source>There exist command sequence in the list? Do you want to clear it at first?</source>
        <translation>There exist command sequence in the list? Do you want to clear it at first?</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Open kvn8a00_ddr3_config file failed!</source>
        <translation>Open kvn8a00_ddr3_config file failed!</translation>
    </message>
    <message>
        <source>Parse json failed! Error: </source>
        <translation>Parse json failed! Error: </translation>
    </message>
    <message>
        <source>Please add register sequence!</source>
        <translation>Please add register sequence!</translation>
    </message>
    <message>
        <source>The register map in row %1 needs pairs of address and value, but holds %2 texts! Please edit it at first.</source>
        <translation>The register map in row %1 needs pairs of address and value, but holds %2 texts! Please edit it at first.</translation>
    </message>
</context>
<context>
    <name>ImageEditor::ListTitleBar</name>
    <message>
        <source>Multi-delete</source>
        <translation>Multi-delete</translation>
    </message>
    <message>
        <source>Confirm Deletion</source>
        <translation>Confirm Deletion</translation>
    </message>
    <message>
        <source>Cancel Deletion</source>
        <translation>Cancel Deletion</translation>
    </message>
</context>
<context>
    <name>ImageEditor::RecordAddDlg</name>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
</context>
</TS>
