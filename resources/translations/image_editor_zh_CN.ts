<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>ImageEditor::ControllerDock</name>
    <message>
        <source>Image Edit</source>
        <translation>镜像编辑</translation>
    </message>
    <message>
        <source>Custom Data Configuration</source>
        <translation>自定义数据配置</translation>
    </message>
    <message>
        <source>You need to ensure the firmware type at first.</source>
        <translation>请先确定固件类型。</translation>
    </message>
    <message>
        <source>Select a firmware which you want to edit.</source>
        <translation>选择要编辑的固件。</translation>
    </message>
    <message>
        <source>Do you want to add other firmware? Please check the checkbox if you want.</source>
        <translation>是否添加其他固件？如需添加请勾选。</translation>
    </message>
    <message>
        <source>Set the command sequence which you want to program.</source>
        <translation>设置要烧写的命令序列。</translation>
    </message>
    <message>
        <source>Do you want to get the signature of the image? Please check the checkbox if you want.</source>
        <translation>是否为镜像签名？如需签名请勾选。</translation>
    </message>
    <message>
        <source>Do you want to encrypt the image? Please check the checkbox if you want.</source>
        <translation>是否加密镜像？如需加密请勾选。</translation>
    </message>
    <message>
        <source>Generate Configuration</source>
        <translation>生成配置</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Open file failed! path: </source>
        <translation>打开文件失败！路径：</translation>
    </message>
    <message>
        <source>Can not find </source>
        <translation>找不到 </translation>
    </message>
    <message>
        <source>Unsigned blfw parses error! Path: </source>
        <translation>未签名的引导加载固件解析错误！路径：</translation>
    </message>
    <message>
        <source>Open file failed: </source>
        <translation>打开文件失败：</translation>
    </message>
    <message>
        <source>Open file: </source>
        <translation>打开文件：</translation>
    </message>
    <message>
        <source> failed!</source>
        <translation> 失败！</translation>
    </message>
    <message>
        <source>Parse json failed! Error: </source>
        <translation>解析 JSON 失败！错误：</translation>
    </message>
    <message>
        <source>the content is not a JSON object</source>
        <translation>内容不是 JSON 对象</translation>
    </message>
    <message>
        <source>File </source>
        <translation>文件 </translation>
    </message>
    <message>
        <source> create failed!</source>
        <translation> 创建失败！</translation>
    </message>
    <message>
        <source> create success!</source>
        <translation> 生成成功！</translation>
    </message>
    <message>
        <source>Warn</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Synchronizing EXIP KEK value to OTP write view failed! Please generate it again or add it manually!</source>
        <translation>同步 EXIP KEK 值到 OTP 写入视图失败！请重新生成或手动添加！</translation>
    </message>
    <message>
        <source>Synchronizing SRK HASH value to OTP write view failed! Please generate it again or add it manually!</source>
        <translation>同步 SRK HASH 值到 OTP 写入视图失败！请重新生成或手动添加！</translation>
    </message>
    <message>
        <source>The image path holds a line break, so it is not handed to the programming tool: </source>
        <translation>镜像路径包含换行符，因此不会传给编程工具：</translation>
    </message>
    <message>
        <source>SRK HASH and EXIP KEK value has been synchronized to OTP write view!</source>
        <translation>SRK HASH 和 EXIP KEK 值已同步到 OTP 写入视图！</translation>
    </message>
    <message>
        <source>EXIP KEK value has been synchronized to OTP write view!</source>
        <translation>EXIP KEK 值已同步到 OTP 写入视图！</translation>
    </message>
    <message>
        <source>SRK HASH value has been synchronized to OTP write view!</source>
        <translation>SRK HASH 值已同步到 OTP 写入视图！</translation>
    </message>
    <message>
        <source>Do you want to open OTP write view directly?</source>
        <translation>是否直接打开 OTP 写入视图？</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>信息</translation>
    </message>
</context>
<context>
    <name>ImageEditor::FileSelectWidget</name>
    <message>
        <source>Path</source>
        <translation>路径</translation>
    </message>
    <message>
        <source>Select file</source>
        <translation>选择文件</translation>
    </message>
</context>
<context>
    <name>ImageEditor::ImgBaseWidget</name>
    <message>
        <source>Help</source>
        <translation>帮助</translation>
    </message>
</context>
<context>
    <name>ImageEditor::ImgUserGuideWidget</name>
    <message>
        <source>FLASH Image</source>
        <translation>FLASH 镜像</translation>
    </message>
    <message>
        <source>You can not only sign or encrypt to a FLASH image but also generate a FLASH image which can be loaded to RAM by a RAM image.</source>
        <translation>您不仅可以对 FLASH 镜像签名或加密，还可以生成可由 RAM 镜像加载到 RAM 的 FLASH 镜像。</translation>
    </message>
    <message>
        <source>RAM Image</source>
        <translation>RAM 镜像</translation>
    </message>
    <message>
        <source>You can download the RAM image to RAM by serial boot mode.</source>
        <translation>您可以通过串行启动模式将 RAM 镜像下载到 RAM。</translation>
    </message>
    <message>
        <source>Custom Data Image</source>
        <translation>自定义数据镜像</translation>
    </message>
    <message>
        <source>You can encrypt to the custom data and download it to a FLASH address.</source>
        <translation>您可以加密自定义数据并将其下载到 FLASH 地址。</translation>
    </message>
    <message>
        <source>Which image do you want to make?</source>
        <translation>您要制作哪种镜像？</translation>
    </message>
    <message>
        <source>Different types of image has different layouts.</source>
        <translation>不同类型的镜像有不同的布局。</translation>
    </message>
    <message>
        <source>You need to set what kind of image do you want to generate at first </source>
        <translation>您需要首先设置要生成的镜像类型，</translation>
    </message>
    <message>
        <source>and then set the other configurations at below.</source>
        <translation>然后在下方设置其他配置。</translation>
    </message>
    <message>
        <source>Firmware0 is detected as a FLASH image, but the image type is Serial Boot and it only support RAM image.</source>
        <translation>检测到固件 0 是 FLASH 镜像，但镜像类型为串行启动，只支持 RAM 镜像。</translation>
    </message>
    <message>
        <source>Do you want change the image type selection to FLASH? If not, you can also use command container to generate RAM image.</source>
        <translation>是否将镜像类型改为 FLASH？否则也可以使用命令容器生成 RAM 镜像。</translation>
    </message>
    <message>
        <source>Warn</source>
        <translation>警告</translation>
    </message>
</context>
<context>
    <name>ImageEditor::ItemWidget</name>
    <message>
        <source>Select</source>
        <translation>选择</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
</context>
<context>
    <name>ImageEditor::ModelDock</name>
    <message>
        <source>Image Layout</source>
        <translation>镜像布局</translation>
    </message>
</context>
<context>
    <name>ImageEditor::ModelImageView</name>
    <message>
        <source>Optional</source>
        <translation>可选</translation>
    </message>
    <message>
        <source>Requisite</source>
        <translation>必需</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>不支持</translation>
    </message>
</context>
<context>
    <name>ImageEditor::ModelImageWidget</name>
    <message>
        <source>Firmware Container</source>
        <translation>固件容器</translation>
    </message>
    <message>
        <source>Firmware Container Header</source>
        <translation>固件容器头</translation>
    </message>
    <message>
        <source>Firmware Info Table</source>
        <translation>固件信息表</translation>
    </message>
    <message>
        <source>Device Configuration Info Block</source>
        <translation>设备配置信息块</translation>
    </message>
    <message>
        <source>Signature Block</source>
        <translation>签名块</translation>
    </message>
    <message>
        <source>Firmware 0</source>
        <translation>固件 0</translation>
    </message>
    <message>
        <source>Firmware 1</source>
        <translation>固件 1</translation>
    </message>
    <message>
        <source>Optional</source>
        <translation>可选</translation>
    </message>
    <message>
        <source>Requisite</source>
        <translation>必需</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>不支持</translation>
    </message>
    <message>
        <source>Flash Boot Image</source>
        <translation>Flash 启动镜像</translation>
    </message>
    <message>
        <source>Serial Boot Image</source>
        <translation>串行启动镜像</translation>
    </message>
    <message>
        <source>Custom Data Image</source>
        <translation>自定义数据镜像</translation>
    </message>
    <message>
        <source>EXIP BLOB</source>
        <translation>EXIP BLOB</translation>
    </message>
    <message>
        <source>XPI Flash</source>
        <translation>XPI Flash</translation>
    </message>
    <message>
        <source>Firmware BLOB</source>
        <translation>固件 BLOB</translation>
    </message>
    <message>
        <source>EXIP Info</source>
        <translation>EXIP 信息</translation>
    </message>
    <message>
        <source>User Data</source>
        <translation>用户数据</translation>
    </message>
</context>
<context>
    <name>ImageEditor::SocSelectDlg</name>
    <message>
        <source>SoC Select Dialog</source>
        <translation>SoC 选择对话框</translation>
    </message>
    <message>
        <source>Select SoC:</source>
        <translation>选择 SoC：</translation>
    </message>
    <message>
        <source>SoC</source>
        <translation>SoC</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>KVN Image Helper will not be run because you didn&apos;t select SoC!</source>
        <translation>未选择 SoC，KVN Image Helper 将不会运行！</translation>
    </message>
</context>
<context>
    <name>ImageEditor::Startup</name>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Can not find the SoC: </source>
        <translation>找不到 SoC：</translation>
    </message>
</context>
<context>
    <name>ImageEditor::ImgOutputWidget</name>
    <message>
        <source>Select output bin path: </source>
        <translation>选择输出文件路径：</translation>
    </message>
    <message>
        <source>Generate</source>
        <translation>生成</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>输出</translation>
    </message>
    <message>
        <source>Generate Configuration</source>
        <translation>生成配置</translation>
    </message>
    <message>
        <source>The finial image will be written to the selected output path.</source>
        <translation>最终镜像将写入所选的输出路径。</translation>
    </message>
    <message>
        <source>And the information of the final image will be displayed in the output panel.</source>
        <translation>最终镜像的信息将显示在输出面板中。</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Ouput file path is empty!</source>
        <translation>输出文件路径为空！</translation>
    </message>
    <message>
        <source>Output file path must not contain a line break!</source>
        <translation>输出文件路径不能包含换行符！</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>保存文件</translation>
    </message>
    <message>
        <source>Bin File (*.bin);;All Files (*.*)</source>
        <translation>Bin 文件 (*.bin);;所有文件 (*.*)</translation>
    </message>
</context>
<context>
    <name>ImageEditor::ImageEditThread</name>
    <message>
        <source>Can't find image util: </source>
        <translation>找不到镜像工具：</translation>
    </message>
    <message>
        <source>Create signed boot loader firmware: </source>
        <translation>生成已签名的引导加载固件：</translation>
    </message>
    <message>
        <source>Can't start image util: </source>
        <translation>无法启动镜像工具：</translation>
    </message>
    <message>
        <source>&#xa;[The rest of the output, beyond %1 MiB, was left out.]</source>
        <translation>&#xa;[超出 %1 MiB 的其余输出已省略。]</translation>
    </message>
    <message>
        <source>Execute interrupt!</source>
        <translation>执行被中断！</translation>
    </message>
    <message>
        <source>Copy </source>
        <translation>复制 </translation>
    </message>
    <message>
        <source>Cannot find folder: </source>
        <translation>找不到文件夹：</translation>
    </message>
    <message>
        <source> create failed!</source>
        <translation> 创建失败！</translation>
    </message>
    <message>
        <source>Copy directory failed! Path: </source>
        <translation>复制文件夹失败！路径：</translation>
    </message>
    <message>
        <source>Copy file failed! Path: </source>
        <translation>复制文件失败！路径：</translation>
    </message>
    <message>
        <source>Cannot find file: </source>
        <translation>找不到文件：</translation>
    </message>
    <message>
        <source> is exist!</source>
        <translation> 已存在！</translation>
    </message>
    <message>
        <source> is exist and can not be removed!</source>
        <translation> 已存在且无法删除！</translation>
    </message>
</context>
</TS>
