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
    <name>ImageEditor::PlaceholderPage</name>
    <message>
        <source>The settings of this part are not available yet.</source>
        <translation>此部分的设置暂不可用。</translation>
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
</TS>
