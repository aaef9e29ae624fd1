<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>DevelopViews::OTPTab</name>
    <message>
        <source>Read View</source>
        <translation>读取视图</translation>
    </message>
    <message>
        <source>Write View</source>
        <translation>写入视图</translation>
    </message>
    <message>
        <source>(There exist OTP words need to be wrote!)</source>
        <translation>（存在需要写入的OTP字！）</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>写入</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>导入</translation>
    </message>
    <message>
        <source>Import an OTP configuration to write view</source>
        <translation>导入OTP配置到写入视图</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>导出</translation>
    </message>
    <message>
        <source>Export to csv file</source>
        <translation>导出为csv文件</translation>
    </message>
    <message>
        <source>Convert to VEXO</source>
        <translation>转换为VEXO</translation>
    </message>
    <message>
        <source>Convert OTP write view data into a format suitable for importing into VEXO as OTP data.</source>
        <translation>将OTP写入视图的数据转换为可作为OTP数据导入VEXO的格式。</translation>
    </message>
    <message>
        <source>Sync to...</source>
        <translation>同步到...</translation>
    </message>
    <message>
        <source>Synchronize to Production Commands</source>
        <translation>同步到量产命令</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>OTP Readable Words Table</source>
        <translation>OTP可读字表</translation>
    </message>
    <message>
        <source>Column Number: </source>
        <translation>列数：</translation>
    </message>
    <message>
        <source>OTP Writable Words Table</source>
        <translation>OTP可写字表</translation>
    </message>
    <message>
        <source>Add Words</source>
        <translation>添加字</translation>
    </message>
    <message>
        <source>Remove All</source>
        <translation>全部移除</translation>
    </message>
    <message>
        <source>Classification</source>
        <translation>分类</translation>
    </message>
    <message>
        <source>Secret</source>
        <translation>机密</translation>
    </message>
    <message>
        <source>Identify</source>
        <translation>标识</translation>
    </message>
    <message>
        <source>Secure</source>
        <translation>安全</translation>
    </message>
    <message>
        <source>General</source>
        <translation>通用</translation>
    </message>
    <message>
        <source>Word Index:</source>
        <translation>字索引：</translation>
    </message>
    <message>
        <source>Hex:</source>
        <translation>十六进制：</translation>
    </message>
    <message>
        <source>Binary:</source>
        <translation>二进制：</translation>
    </message>
    <message>
        <source>Field</source>
        <translation>字段</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation>偏移</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>宽度</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>值</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>地址</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Detected that the current OTP words are sorted. Adding new words will cancel the sorted status. Are you sure you want to proceed with adding them?</source>
        <translation>检测到当前OTP字已排序。添加新字将取消排序状态。确定要继续添加吗？</translation>
    </message>
    <message>
        <source>Do you really want to remove all of the OTP words?</source>
        <translation>确定要移除全部OTP字吗？</translation>
    </message>
    <message>
        <source>Delete Tip</source>
        <translation>删除提示</translation>
    </message>
    <message>
        <source>Do you want to edit the OTP words or delete them derectly which started at </source>
        <translation>要编辑还是直接删除起始于以下地址的OTP字：</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Write OTP words failed!</source>
        <translation>写入OTP字失败！</translation>
    </message>
    <message>
        <source>Can not find data in dataMap</source>
        <translation>在数据表中找不到数据</translation>
    </message>
    <message>
        <source>Tips</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Do you really want to write the OTP words in the list? </source>
        <translation>确定要写入列表中的OTP字吗？</translation>
    </message>
    <message>
        <source>Do you want to refresh the OTP words in read view? </source>
        <translation>要在读取视图中刷新OTP字吗？</translation>
    </message>
    <message>
        <source>Which stage in Production Commands do you want the commands synchronize to?</source>
        <translation>要将命令同步到量产命令的哪个阶段？</translation>
    </message>
    <message>
        <source>Open Stage</source>
        <translation>开启阶段</translation>
    </message>
    <message>
        <source>Close Stage</source>
        <translation>关闭阶段</translation>
    </message>
    <message>
        <source>Synchronize Tip</source>
        <translation>同步提示</translation>
    </message>
    <message>
        <source>Do you want to reset the original batch command or append the commands to the batch commands?</source>
        <translation>要重置原有的批量命令，还是将命令追加到批量命令之后？</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>重置</translation>
    </message>
    <message>
        <source>Append</source>
        <translation>追加</translation>
    </message>
    <message>
        <source> import success!</source>
        <translation> 导入成功！</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>保存文件</translation>
    </message>
    <message>
        <source>Warn</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>%1 already exists. Do you want to replace it?</source>
        <translation>%1 已存在。要替换它吗？</translation>
    </message>
    <message>
        <source>OTP words is empty! Please refresh the read view</source>
        <translation>OTP字为空！请刷新读取视图</translation>
    </message>
    <message>
        <source>File export success! Path: </source>
        <translation>文件导出成功！路径：</translation>
    </message>
    <message>
        <source> export success! Please continue to edit it!</source>
        <translation> 导出成功！请继续编辑！</translation>
    </message>
    <message>
        <source>Import OTP configuration will remove all the OTP data in write view, do you want to continue?</source>
        <translation>导入OTP配置将移除写入视图中的全部OTP数据，要继续吗？</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>信息</translation>
    </message>
    <message>
        <source>Do you want to use a OTP template or import directly?</source>
        <translation>要使用OTP模板还是直接导入？</translation>
    </message>
    <message>
        <source>Use Template</source>
        <translation>使用模板</translation>
    </message>
    <message>
        <source>Import Directly</source>
        <translation>直接导入</translation>
    </message>
    <message>
        <source>CSV File (*.csv);;Text File (*.txt);;Excel File(*.xlsx);;VEXO File (*.info)</source>
        <translation>CSV文件 (*.csv);;文本文件 (*.txt);;Excel文件(*.xlsx);;VEXO文件 (*.info)</translation>
    </message>
    <message>
        <source>CSV File (*.csv);;Text File (*.txt);;VEXO File (*.info)</source>
        <translation>CSV文件 (*.csv);;文本文件 (*.txt);;VEXO文件 (*.info)</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>打开文件</translation>
    </message>
    <message>
        <source>Import file format error</source>
        <translation>导入文件格式错误</translation>
    </message>
    <message>
        <source>Export VEXO File</source>
        <translation>导出VEXO文件</translation>
    </message>
    <message>
        <source>VEXO File (*.info)</source>
        <translation>VEXO文件 (*.info)</translation>
    </message>
    <message>
        <source>Export VEXO OTP data success!</source>
        <translation>导出VEXO OTP数据成功！</translation>
    </message>
    <message>
        <source>Open file failed! path: </source>
        <translation>打开文件失败！路径：</translation>
    </message>
    <message>
        <source>Word %1 is random to %2</source>
        <translation>字 %1 随机为 %2</translation>
    </message>
    <message>
        <source>MemorySize is not match with the address!</source>
        <translation>存储大小与地址不匹配！</translation>
    </message>
    <message>
        <source>MemorySize is too large! Words: %1, at most %2</source>
        <translation>存储大小过大！字数：%1，最多 %2</translation>
    </message>
    <message>
        <source>MemorySize is not match with the soc info!</source>
        <translation>存储大小与SoC信息不匹配！</translation>
    </message>
    <message>
        <source>The length of obtained data is not match with the word length!</source>
        <translation>获取的数据长度与字长度不匹配！</translation>
    </message>
    <message>
        <source>Read data is out of the OTP range! Address: %1</source>
        <translation>读取的数据超出OTP范围！地址：%1</translation>
    </message>
    <message>
        <source>Check word value failed! Address is not exist! Address: %1</source>
        <translation>校验字值失败！地址不存在！地址：%1</translation>
    </message>
    <message>
        <source>Check word value failed! Word was not read! Address: %1</source>
        <translation>校验字值失败！字未读取！地址：%1</translation>
    </message>
    <message>
        <source>Check word value failed! Address: %1 Read value: %2 Write value: %3</source>
        <translation>校验字值失败！地址：%1 读取值：%2 写入值：%3</translation>
    </message>
    <message>
        <source>Check word value finished! Result: </source>
        <translation>校验字值完成！结果：</translation>
    </message>
    <message>
        <source>OTP words message is not 'start;words': %1</source>
        <translation>OTP字消息不是“起始;字”格式：%1</translation>
    </message>
    <message>
        <source>OTP words message start is not a decimal number: %1</source>
        <translation>OTP字消息的起始不是十进制数：%1</translation>
    </message>
    <message>
        <source>OTP words message has no words: %1</source>
        <translation>OTP字消息没有字：%1</translation>
    </message>
    <message>
        <source>OTP words message must hold %1 words: %2</source>
        <translation>OTP字消息必须包含 %1 个字：%2</translation>
    </message>
    <message>
        <source>OTP words message word is not hexadecimal: '%1' in %2</source>
        <translation>OTP字消息中的字不是十六进制：'%1'，位于 %2</translation>
    </message>
    <message>
        <source>EXIP enable message is not decimal: %1</source>
        <translation>EXIP使能消息不是十进制：%1</translation>
    </message>
    <message>
        <source>EXIP enable bit is outside 0..31: %1</source>
        <translation>EXIP使能位超出0..31：%1</translation>
    </message>
    <message>
        <source>EXIP lock message is not decimal: %1</source>
        <translation>EXIP锁定消息不是十进制：%1</translation>
    </message>
    <message>
        <source>EXIP lock message names no word: %1</source>
        <translation>EXIP锁定消息未指定字：%1</translation>
    </message>
    <message>
        <source>EXIP lock bit is outside 0..31: %1</source>
        <translation>EXIP锁定位超出0..31：%1</translation>
    </message>
    <message>
        <source>Field does not fit in a 32-bit word! key: %1 offset: %2 bit width: %3</source>
        <translation>字段超出32位字！键：%1 偏移：%2 位宽：%3</translation>
    </message>
    <message>
        <source>Start address is empty!</source>
        <translation>起始地址为空！</translation>
    </message>
    <message>
        <source>Word count is empty!</source>
        <translation>字数为空！</translation>
    </message>
    <message>
        <source>Start address format error! Please input decimal or hexadecimal number</source>
        <translation>起始地址格式错误！请输入十进制或十六进制数</translation>
    </message>
    <message>
        <source>Word count is not match with the input words!</source>
        <translation>字数与输入的字不匹配！</translation>
    </message>
    <message>
        <source>Word number format is error! Word: </source>
        <translation>字格式错误！字：</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>The range is duplicated with start address: %1</source>
        <translation>范围与以下起始地址重叠：%1</translation>
    </message>
    <message>
        <source>%1 more warnings of this import were left out.</source>
        <translation>本次导入另有 %1 条警告未列出。</translation>
    </message>
    <message>
        <source>Can not locate addr title in row 1, column 1!</source>
        <translation>无法在第1行第1列找到ADDR标题！</translation>
    </message>
    <message>
        <source>Value is not integer in ADDR column! Row number: </source>
        <translation>ADDR列中的值不是整数！行号：</translation>
    </message>
    <message>
        <source>Can not locate type title in row 1, column 2!</source>
        <translation>无法在第1行第2列找到类型标题！</translation>
    </message>
    <message>
        <source>Value is empty in type column! Row number: </source>
        <translation>类型列中的值为空！行号：</translation>
    </message>
    <message>
        <source>Value is not integer in order column! Row number: </source>
        <translation>烧录顺序列中的值不是整数！行号：</translation>
    </message>
    <message>
        <source>The fuse sheet is too large to read!</source>
        <translation>熔丝表过大，无法读取！</translation>
    </message>
    <message>
        <source>Please select a valid part number!</source>
        <translation>请选择有效的料号！</translation>
    </message>
    <message>
        <source>The OTP size is unknown! Please refresh the read view first.</source>
        <translation>OTP大小未知！请先刷新读取视图。</translation>
    </message>
    <message>
        <source> import failed!</source>
        <translation> 导入失败！</translation>
    </message>
    <message>
        <source>Import configuration index exceed range. ADDR: </source>
        <translation>导入配置的索引超出范围。ADDR：</translation>
    </message>
    <message>
        <source>Value is empty and will be pass! ADDR: </source>
        <translation>值为空，将跳过！ADDR：</translation>
    </message>
    <message>
        <source>Random is not select and will be pass! ADDR: </source>
        <translation>未选择随机，将跳过！ADDR：</translation>
    </message>
    <message>
        <source>UID word has no lock bit in word 0! ADDR: </source>
        <translation>UID字在字0中没有锁定位！ADDR：</translation>
    </message>
    <message>
        <source>Value is not hexadecimal and will be pass! ADDR: </source>
        <translation>值不是十六进制，将跳过！ADDR：</translation>
    </message>
    <message>
        <source> value: </source>
        <translation> 值：</translation>
    </message>
    <message>
        <source>Hexadecimal value parse error and will be pass! ADDR: </source>
        <translation>十六进制值解析错误，将跳过！ADDR：</translation>
    </message>
    <message>
        <source>Value is 0 and will be pass! ADDR: </source>
        <translation>值为0，将跳过！ADDR：</translation>
    </message>
    <message>
        <source>Uid is selected and its value is random and will be locked directly!</source>
        <translation>已选择UID，其值为随机值，将直接锁定！</translation>
    </message>
    <message>
        <source>Lock word0 bit: </source>
        <translation>锁定字0的位：</translation>
    </message>
    <message>
        <source>Change word 0 from </source>
        <translation>字0由 </translation>
    </message>
    <message>
        <source> to </source>
        <translation> 改为 </translation>
    </message>
    <message>
        <source> open failed!</source>
        <translation> 打开失败！</translation>
    </message>
    <message>
        <source> parse sheet name failed!</source>
        <translation> 解析工作表名称失败！</translation>
    </message>
    <message>
        <source> parse sheet failed!</source>
        <translation> 解析工作表失败！</translation>
    </message>
    <message>
        <source>Open file failed! Path: </source>
        <translation>打开文件失败！路径：</translation>
    </message>
    <message>
        <source>Write file failed! Path: </source>
        <translation>写入文件失败！路径：</translation>
    </message>
    <message>
        <source>File format is error! The first line must be word,value, and each line only has &apos;word&apos; and &apos;value&apos; two values.</source>
        <translation>文件格式错误！第一行必须为word,value，且每行只能有“word”和“value”两个值。</translation>
    </message>
    <message>
        <source>Import configuration format error! Line: </source>
        <translation>导入配置格式错误！行：</translation>
    </message>
    <message>
        <source>Import configuration index parses error and will be passed. Line: </source>
        <translation>导入配置的索引解析错误，将跳过。行：</translation>
    </message>
    <message>
        <source>Import configuration index exceed range. Line: </source>
        <translation>导入配置的索引超出范围。行：</translation>
    </message>
    <message>
        <source>Import configuration value is empty and will be passed. Line: </source>
        <translation>导入配置的值为空，将跳过。行：</translation>
    </message>
    <message>
        <source>Import configuration value parses error! Line: </source>
        <translation>导入配置的值解析错误！行：</translation>
    </message>
    <message>
        <source>Import configuration value is 0 and will be passed. Line: </source>
        <translation>导入配置的值为0，将跳过。行：</translation>
    </message>
    <message>
        <source>A NUL byte ends the text here; the rest of the file is not imported. Line: </source>
        <translation>此处的 NUL 字节结束了文本，文件的其余部分不会导入。行：</translation>
    </message>
    <message>
        <source>The VEXO key must be exactly 16 bytes! Please check VexoProgAesKey in config.ini.</source>
        <translation>VEXO密钥必须正好为16字节！请检查config.ini中的VexoProgAesKey。</translation>
    </message>
    <message>
        <source>Random word %1 has no value yet! Please write or draw it before converting.</source>
        <translation>随机字%1尚无值！请在转换前写入或生成该值。</translation>
    </message>
    <message>
        <source>Parse OTP info failed! Error: </source>
        <translation>解析OTP信息失败！错误：</translation>
    </message>
    <message>
        <source>the file is not a whole number of 16-byte blocks</source>
        <translation>文件长度不是16字节块的整数倍</translation>
    </message>
    <message>
        <source>the file cannot be deciphered</source>
        <translation>文件无法解密</translation>
    </message>
    <message>
        <source>the content is not a JSON object</source>
        <translation>内容不是 JSON 对象</translation>
    </message>
    <message>
        <source>Can not find OTP info in </source>
        <translation>在文件中找不到OTP信息：</translation>
    </message>
    <message>
        <source>Parse OTP info error! Index: </source>
        <translation>解析OTP信息出错！索引：</translation>
    </message>
    <message>
        <source>Parse OTP info value error! Index: </source>
        <translation>解析OTP信息的值出错！索引：</translation>
    </message>
    <message>
        <source>OTP word address exceeds the OTP size! Index: </source>
        <translation>OTP字地址超出OTP大小！索引：</translation>
    </message>
    <message>
        <source>Line %1 is longer than %2 characters; the file is refused.</source>
        <translation>第%1行超过%2个字符，已拒绝读取该文件。</translation>
    </message>
    <message>
        <source>The VEXO field %1 is longer than %2 characters; the file is refused.</source>
        <translation>VEXO字段%1超过%2个字符，已拒绝读取该文件。</translation>
    </message>
</context>
<context>
    <name>DevelopViews::OTPWordsDlg</name>
    <message>
        <source>Decimal or hexadecimal format</source>
        <translation>十进制或十六进制格式</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Type Error in </source>
        <translation>类型错误：</translation>
    </message>
    <message>
        <source>OTP Words Dialog</source>
        <translation>OTP字对话框</translation>
    </message>
    <message>
        <source>Template</source>
        <translation>模板</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>自定义</translation>
    </message>
    <message>
        <source>Word</source>
        <translation>字</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>键</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>值</translation>
    </message>
    <message>
        <source>Start Address: </source>
        <translation>起始地址：</translation>
    </message>
    <message>
        <source>Decimal or hexadecimal number</source>
        <translation>十进制或十六进制数</translation>
    </message>
    <message>
        <source>Word Count: </source>
        <translation>字数：</translation>
    </message>
    <message>
        <source>Digital type</source>
        <translation>数字</translation>
    </message>
    <message>
        <source>Word List (Please input 8 bit hexadecimal number and split them by ',')</source>
        <translation>字列表（请输入8位十六进制数并用“,”分隔）</translation>
    </message>
    <message>
        <source>Expamle: 0x00000000,0x00000001,0x00000002,0x00000003,0x00000004,0x00000005</source>
        <translation>示例：0x00000000,0x00000001,0x00000002,0x00000003,0x00000004,0x00000005</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Change '</source>
        <translation>更改“</translation>
    </message>
    <message>
        <source>' is dangerous. You should write it only in volume production stage!</source>
        <translation>”有风险。应只在量产阶段写入！</translation>
    </message>
    <message>
        <source>Please input decimal or hexadecimal format. </source>
        <translation>请输入十进制或十六进制格式。</translation>
    </message>
    <message>
        <source>Input value greater than the threshold! key: </source>
        <translation>输入值大于阈值！键：</translation>
    </message>
    <message>
        <source>Select value greater than the threshold! key: </source>
        <translation>选择值大于阈值！键：</translation>
    </message>
</context>
<context>
    <name>WorkbookReader</name>
    <message>
        <source>The file is not a workbook (no zip archive).</source>
        <translation>该文件不是工作簿（不是zip压缩包）。</translation>
    </message>
    <message>
        <source>The workbook has no part %1.</source>
        <translation>工作簿中没有部件%1。</translation>
    </message>
    <message>
        <source>The workbook part %1 is too large to read.</source>
        <translation>工作簿部件%1过大，无法读取。</translation>
    </message>
    <message>
        <source>The workbook part %1 cannot be read.</source>
        <translation>无法读取工作簿部件%1。</translation>
    </message>
    <message>
        <source>The workbook part %1 is damaged.</source>
        <translation>工作簿部件%1已损坏。</translation>
    </message>
    <message>
        <source>The workbook part %1 declares entities or attributes, which no workbook does; it is refused.</source>
        <translation>工作簿部件%1声明了实体或属性，工作簿从不包含此类声明，已拒绝读取。</translation>
    </message>
    <message>
        <source>The workbook&apos;s sheet list is damaged.</source>
        <translation>工作簿的工作表列表已损坏。</translation>
    </message>
    <message>
        <source>The workbook holds too many texts to read.</source>
        <translation>工作簿包含的文本过多，无法读取。</translation>
    </message>
    <message>
        <source>The workbook&apos;s texts are damaged.</source>
        <translation>工作簿的文本已损坏。</translation>
    </message>
    <message>
        <source>The workbook has no such sheet.</source>
        <translation>工作簿中没有该工作表。</translation>
    </message>
    <message>
        <source>The sheet holds a bad cell reference: %1</source>
        <translation>工作表包含错误的单元格引用：%1</translation>
    </message>
    <message>
        <source>The sheet holds a cell outside the sheet.</source>
        <translation>工作表包含超出工作表范围的单元格。</translation>
    </message>
    <message>
        <source>The sheet refers to a text the workbook does not hold.</source>
        <translation>工作表引用了工作簿中不存在的文本。</translation>
    </message>
    <message>
        <source>The sheet holds too many cells to read.</source>
        <translation>工作表包含的单元格过多，无法读取。</translation>
    </message>
    <message>
        <source>The sheet is damaged: %1</source>
        <translation>工作表已损坏：%1</translation>
    </message>
    <message>
        <source>A text holds an element.</source>
        <translation>文本中包含元素。</translation>
    </message>
    <message>
        <source>The workbook part %1 holds a text longer than %2 characters (line %3); it is refused.</source>
        <translation>工作簿部件%1中有超过%2个字符的文本（第%3行），已拒绝读取。</translation>
    </message>
    <message>
        <source>The workbook part %1 holds an attribute value longer than %2 characters (line %3); it is refused.</source>
        <translation>工作簿部件%1中有超过%2个字符的属性值（第%3行），已拒绝读取。</translation>
    </message>
    <message>
        <source>The workbook part %1 holds markup longer than %2 characters (line %3); it is refused.</source>
        <translation>工作簿部件%1中有超过%2个字符的标记（第%3行），已拒绝读取。</translation>
    </message>
    <message>
        <source>The workbook&apos;s shared text %1 (part %2) is longer than %3 characters; it is refused.</source>
        <translation>工作簿的第%1个共享文本（部件%2）超过%3个字符，已拒绝读取。</translation>
    </message>
    <message>
        <source>The cell %1 of the sheet %2 holds a text longer than %3 characters; the workbook is refused.</source>
        <translation>工作表%2的单元格%1中的文本超过%3个字符，已拒绝读取该工作簿。</translation>
    </message>
</context>
</TS>
