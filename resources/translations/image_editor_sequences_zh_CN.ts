<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>ImageEditor::CmdConfigMemoryWidget</name>
    <message>
        <source>Memory ID: </source>
        <translation>存储器 ID：</translation>
    </message>
    <message>
        <source>Data Words: </source>
        <translation>数据字：</translation>
    </message>
    <message>
        <source>Multiple hexadecimal format starting with &apos;0x&apos;, separated by commas</source>
        <translation>多个以“0x”开头的十六进制数，以逗号分隔</translation>
    </message>
    <message>
        <source>Please input the data word!</source>
        <translation>请输入数据字！</translation>
    </message>
</context>
<context>
    <name>ImageEditor::CmdEraseRegionWidget</name>
    <message>
        <source>Memory ID: </source>
        <translation>存储器 ID：</translation>
    </message>
    <message>
        <source>Address: </source>
        <translation>地址：</translation>
    </message>
    <message>
        <source>Length: </source>
        <translation>长度：</translation>
    </message>
    <message>
        <source>Hexadecimal Format: 0xFFFF</source>
        <translation>十六进制格式：0xFFFF</translation>
    </message>
    <message>
        <source>Decimal or hexadecimal number</source>
        <translation>十进制或十六进制数</translation>
    </message>
    <message>
        <source>Please input an address and a length!</source>
        <translation>请输入地址和长度！</translation>
    </message>
    <message>
        <source>The address &quot;%1&quot; is not a 32-bit number: give &quot;0x&quot; and up to eight hexadecimal digits.</source>
        <translation>地址“%1”不是 32 位数：请输入“0x”加至多八位十六进制数字。</translation>
    </message>
    <message>
        <source>The length &quot;%1&quot; is not a 32-bit number: give decimal digits, or &quot;0x&quot; and up to eight hexadecimal digits.</source>
        <translation>长度“%1”不是 32 位数：请输入十进制数字，或“0x”加至多八位十六进制数字。</translation>
    </message>
</context>
<context>
    <name>ImageEditor::CmdWriteMemoryWidget</name>
    <message>
        <source>Memory ID: </source>
        <translation>存储器 ID：</translation>
    </message>
    <message>
        <source>Start Address:</source>
        <translation>起始地址：</translation>
    </message>
    <message>
        <source>Address: </source>
        <translation>地址：</translation>
    </message>
    <message>
        <source>Decimal or hexadecimal number</source>
        <translation>十进制或十六进制数</translation>
    </message>
    <message>
        <source>Hexadecimal Format, example: 0xFFFF</source>
        <translation>十六进制格式，例如：0xFFFF</translation>
    </message>
    <message>
        <source>Write four-byte hexadecimal Array: </source>
        <translation>写入四字节十六进制数组：</translation>
    </message>
    <message>
        <source>Write file: </source>
        <translation>写入文件：</translation>
    </message>
    <message>
        <source>Multiple four-byte hexadecimal format starting with &apos;0x&apos;, separated by commas</source>
        <translation>多个以“0x”开头、以逗号分隔的四字节十六进制数</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>选择</translation>
    </message>
    <message>
        <source>Please input the address!</source>
        <translation>请输入地址！</translation>
    </message>
    <message>
        <source>The address &quot;%1&quot; is not a 32-bit number: give decimal digits, or &quot;0x&quot; and hexadecimal digits.</source>
        <translation>地址“%1”不是 32 位数：请输入十进制数字，或“0x”加十六进制数字。</translation>
    </message>
    <message>
        <source>Please input the hexadecimal array!</source>
        <translation>请输入十六进制数组！</translation>
    </message>
    <message>
        <source>Please input the file path!</source>
        <translation>请输入文件路径！</translation>
    </message>
</context>
<context>
    <name>ImageEditor::ContainerCmdText</name>
    <message>
        <source>The commands container of the descriptor holds %1 commands, but a container holds at most %2; the descriptor is not loaded!</source>
        <translation>描述文件中的命令容器包含 %1 条命令，但一个容器最多容纳 %2 条命令，未加载该描述文件！</translation>
    </message>
    <message>
        <source>A commands container holds at most %1 commands; nothing was added!</source>
        <translation>一个命令容器最多容纳 %1 条命令，未添加任何命令！</translation>
    </message>
    <message>
        <source>The hexadecimal array format is error! Please input multiple four-byte hexadecimal format starting with &apos;0x&apos;, separated by commas</source>
        <translation>十六进制数组格式错误！请输入多个以“0x”开头、以逗号分隔的四字节十六进制数</translation>
    </message>
    <message>
        <source>There are %1 data words, but one command holds at most %2!</source>
        <translation>共有 %1 个数据字，但一条命令最多容纳 %2 个！</translation>
    </message>
</context>
<context>
    <name>ImageEditor::DDRBaseConfigWidget</name>
    <message>
        <source>Common Register: </source>
        <translation>常用寄存器：</translation>
    </message>
    <message>
        <source>IP block</source>
        <translation>IP 模块</translation>
    </message>
    <message>
        <source>Register</source>
        <translation>寄存器</translation>
    </message>
    <message>
        <source>Hexadecimal Format: 0xF3010000</source>
        <translation>十六进制格式：0xF3010000</translation>
    </message>
    <message>
        <source>0~31</source>
        <translation>0~31</translation>
    </message>
    <message>
        <source>Hexadecimal Format: 0xFFFFFFFF</source>
        <translation>十六进制格式：0xFFFFFFFF</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Please choose a register, or input the address!</source>
        <translation>请选择寄存器，或输入地址！</translation>
    </message>
    <message>
        <source>Please input </source>
        <translation>请输入</translation>
    </message>
    <message>
        <source>The address &quot;%1&quot; is not &quot;0x&quot; with one to eight hexadecimal digits!</source>
        <translation>地址“%1”不是“0x”加一到八位十六进制数字！</translation>
    </message>
    <message>
        <source>The bit value is not in the range 0~31</source>
        <translation>位值不在 0~31 范围内</translation>
    </message>
    <message>
        <source>The value &quot;%1&quot; is not &quot;0x&quot; with one to eight hexadecimal digits!</source>
        <translation>数值“%1”不是“0x”加一到八位十六进制数字！</translation>
    </message>
</context>
<context>
    <name>ImageEditor::DDRBitMaskWidget</name>
    <message>
        <source>Register Address: </source>
        <translation>寄存器地址：</translation>
    </message>
    <message>
        <source>Register Bit: </source>
        <translation>寄存器位：</translation>
    </message>
    <message>
        <source>Mask: </source>
        <translation>掩码：</translation>
    </message>
</context>
<context>
    <name>ImageEditor::DDRDelayUsWidget</name>
    <message>
        <source>Delay(us): </source>
        <translation>延时(us)：</translation>
    </message>
    <message>
        <source>Decimal Number</source>
        <translation>十进制数</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Please input the value!</source>
        <translation>请输入数值！</translation>
    </message>
    <message>
        <source>The delay &quot;%1&quot; is not a number of microseconds from 0 to %2!</source>
        <translation>延时“%1”不是 0 到 %2 之间的微秒数！</translation>
    </message>
</context>
<context>
    <name>ImageEditor::DDRRegAddWidget</name>
    <message>
        <source>Select Commands: </source>
        <translation>选择命令：</translation>
    </message>
    <message>
        <source>Select Commands</source>
        <translation>选择命令</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Please select a command at first!</source>
        <translation>请先选择一条命令！</translation>
    </message>
</context>
<context>
    <name>ImageEditor::DDRWriteRegMapWidget</name>
    <message>
        <source>Register Address: </source>
        <translation>寄存器地址：</translation>
    </message>
    <message>
        <source>Register Value: </source>
        <translation>寄存器值：</translation>
    </message>
    <message>
        <source>Register Address Value List</source>
        <translation>寄存器地址与值列表</translation>
    </message>
    <message>
        <source>Register Configuration Panel</source>
        <translation>寄存器配置面板</translation>
    </message>
    <message>
        <source>Append to List</source>
        <translation>追加到列表</translation>
    </message>
    <message>
        <source>Hide Configuration Panel</source>
        <translation>隐藏配置面板</translation>
    </message>
    <message>
        <source>Show Configuration Panel</source>
        <translation>显示配置面板</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Please append at least one register address and value to the list!</source>
        <translation>请至少向列表追加一组寄存器地址和值！</translation>
    </message>
    <message>
        <source>The list holds %1 register addresses, but one command writes at most %2!</source>
        <translation>列表中有 %1 个寄存器地址，但一条命令最多写入 %2 个！</translation>
    </message>
</context>
<context>
    <name>ImageEditor::DDRWriteRegValueAddDlg</name>
    <message>
        <source>Register Address and Value</source>
        <translation>寄存器地址与值</translation>
    </message>
    <message>
        <source>Register Address: </source>
        <translation>寄存器地址：</translation>
    </message>
    <message>
        <source>Register Value: </source>
        <translation>寄存器值：</translation>
    </message>
</context>
<context>
    <name>ImageEditor::ICmdWidget</name>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Please choose a memory! The SoC offers none for this command.</source>
        <translation>请选择存储器！该 SoC 没有可用于此命令的存储器。</translation>
    </message>
</context>
<context>
    <name>ImageEditor::ImgCmdAddDlg</name>
    <message>
        <source>Command Dialog</source>
        <translation>命令对话框</translation>
    </message>
    <message>
        <source>Select Commands: </source>
        <translation>选择命令：</translation>
    </message>
    <message>
        <source>Select Commands</source>
        <translation>选择命令</translation>
    </message>
</context>
<context>
    <name>ImageEditor::ImgCmdContainerListWidget</name>
    <message>
        <source>Commands Container List</source>
        <translation>命令容器列表</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Warn</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>&apos;Reset&apos; command can not be used in RAM image, and it will be ignored when you generate new RAM image.</source>
        <translation>“Reset”命令不能用于 RAM 镜像，生成新的 RAM 镜像时将被忽略。</translation>
    </message>
    <message>
        <source>There is not proper command in container command! Please edit it at first!</source>
        <translation>命令容器中没有可用的命令！请先编辑。</translation>
    </message>
</context>
<context>
    <name>ImageEditor::ImgCmdContainerWidget</name>
    <message>
        <source>Set the command sequence which you want to program.</source>
        <translation>设置要烧写的命令序列。</translation>
    </message>
    <message>
        <source>There are four kind of commands can be used:</source>
        <translation>可使用以下四种命令：</translation>
    </message>
    <message>
        <source>Configure Memory:</source>
        <translation>配置存储器：</translation>
    </message>
    <message>
        <source> This command can be used to set flash memory configuration with flash word.</source>
        <translation>此命令用于以 Flash 配置字配置 Flash 存储器。</translation>
    </message>
    <message>
        <source>Write Memory:</source>
        <translation>写存储器：</translation>
    </message>
    <message>
        <source> This command is used to write hexicimal or a file to memory.</source>
        <translation>此命令用于向存储器写入十六进制数据或文件。</translation>
    </message>
    <message>
        <source>Erase Region:</source>
        <translation>擦除区域：</translation>
    </message>
    <message>
        <source> This command is used to to erase a fixed length region started with an specified address.</source>
        <translation>此命令用于擦除从指定地址开始的固定长度区域。</translation>
    </message>
    <message>
        <source>Reset:</source>
        <translation>复位：</translation>
    </message>
    <message>
        <source> This command is used to reset the device and it only can be used in FLASH image type.</source>
        <translation>此命令用于复位设备，仅可用于 FLASH 镜像类型。</translation>
    </message>
</context>
<context>
    <name>ImageEditor::ImgDDRRegAddDlg</name>
    <message>
        <source>Command Dialog</source>
        <translation>命令对话框</translation>
    </message>
</context>
<context>
    <name>ImageEditor::ImgFlash2ddrWidget</name>
    <message>
        <source>Do you want to execute flash image in DDR?</source>
        <translation>是否在 DDR 中运行 Flash 镜像？</translation>
    </message>
    <message>
        <source>Use KVN8A00evk DDR3 configuration as template</source>
        <translation>使用 KVN8A00evk DDR3 配置作为模板</translation>
    </message>
    <message>
        <source>DDR Configuration Panel</source>
        <translation>DDR 配置面板</translation>
    </message>
    <message>
        <source>Append to Sequence</source>
        <translation>追加到序列</translation>
    </message>
    <message>
        <source>DDR Configure Sequence</source>
        <translation>DDR 配置序列</translation>
    </message>
    <message>
        <source>Hide Configuration Panel</source>
        <translation>隐藏配置面板</translation>
    </message>
    <message>
        <source>Show Configuration Panel</source>
        <translation>显示配置面板</translation>
    </message>
    <message>
        <source>You can load a flash image to DDR by setting the DDR configurations.</source>
        <translation>设置 DDR 配置后，可将 Flash 镜像加载到 DDR 中运行。</translation>
    </message>
    <message>
        <source>&lt;p&gt;There are 4 kind of commands to use:&lt;/p&gt;</source>
        <translation>&lt;p&gt;可使用以下四种命令：&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Entry Point:</source>
        <translation>寄存器位：</translation>
    </message>
    <message>
        <source>You can set the register bit directly. And it supports setting bit to 1, clear it to 0, wait it finish etc.</source>
        <translation>可直接设置寄存器位，支持置 1、清 0 以及等待其完成等操作。</translation>
    </message>
    <message>
        <source>Mask:</source>
        <translation>掩码：</translation>
    </message>
    <message>
        <source>You can set the register value directly. And it supports setting the mask value, clear it and wait it etc.</source>
        <translation>可直接设置寄存器值，支持设置掩码、清除掩码以及等待掩码等操作。</translation>
    </message>
    <message>
        <source>Value Map:</source>
        <translation>值映射：</translation>
    </message>
    <message>
        <source>You can set an array with register and value.</source>
        <translation>可设置由寄存器和值组成的数组。</translation>
    </message>
    <message>
        <source>Delay:</source>
        <translation>延时：</translation>
    </message>
    <message>
        <source>You can set delay time for operation, the unit is us.</source>
        <translation>可设置操作的延时时间，单位为微秒。</translation>
    </message>
    <message>
        <source>Unknown element, kept as loaded</source>
        <translation>未知元素，按载入时原样保留</translation>
    </message>
    <message>
        <source>Warn</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>There exist command sequence in the list? Do you want to clear it at first?</source>
        <translation>列表中已有命令序列，是否先清空？</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Open kvn8a00_ddr3_config file failed!</source>
        <translation>打开 kvn8a00_ddr3_config 文件失败！</translation>
    </message>
    <message>
        <source>Parse json failed! Error: </source>
        <translation>解析 JSON 失败！错误：</translation>
    </message>
    <message>
        <source>Please add register sequence!</source>
        <translation>请添加寄存器序列！</translation>
    </message>
    <message>
        <source>The register map in row %1 needs pairs of address and value, but holds %2 texts! Please edit it at first.</source>
        <translation>第 %1 行的寄存器映射需要成对的地址和值，但包含 %2 项！请先编辑。</translation>
    </message>
</context>
<context>
    <name>ImageEditor::ListTitleBar</name>
    <message>
        <source>Multi-delete</source>
        <translation>批量删除</translation>
    </message>
    <message>
        <source>Confirm Deletion</source>
        <translation>确认删除</translation>
    </message>
    <message>
        <source>Cancel Deletion</source>
        <translation>取消删除</translation>
    </message>
</context>
<context>
    <name>ImageEditor::RecordAddDlg</name>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
</context>
</TS>
