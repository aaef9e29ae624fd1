<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>ImageEditor::ControllerDock</name>
    <message>
        <source>Image Edit</source>
        <translation>Image Edit</translation>
    </message>
    <message>
        <source>Custom Data Configuration</source>
        <translation>Custom Data Configuration</translation>
    </message>
    <message>
        <source>You need to ensure the firmware type at first.</source>
        <translation>You need to ensure the firmware type at first.</translation>
    </message>
    <message>
        <source>Select a firmware which you want to edit.</source>
        <translation>Select a firmware which you want to edit.</translation>
    </message>
    <message>
        <source>Do you want to add other firmware? Please check the checkbox if you want.</source>
        <translation>Do you want to add other firmware? Please check the checkbox if you want.</translation>
    </message>
    <message>
        <source>Set the command sequence which you want to program.</source>
        <translation>Set the command sequence which you want to program.</translation>
    </message>
    <message>
        <source>Do you want to get the signature of the image? Please check the checkbox if you want.</source>
        <translation>Do you want to get the signature of the image? Please check the checkbox if you want.</translation>
    </message>
    <message>
        <source>Do you want to encrypt the image? Please check the checkbox if you want.</source>
        <translation>Do you want to encrypt the image? Please check the checkbox if you want.</translation>
    </message>
    <message>
        <source>Generate Configuration</source>
        <translation>Generate Configuration</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Open file failed! path: </source>
        <translation>Open file failed! path: </translation>
    </message>
    <message>
        <source>Can not find </source>
        <translation>Can not find </translation>
    </message>
    <message>
        <source>Unsigned blfw parses error! Path: </source>
        <translation>Unsigned blfw parses error! Path: </translation>
    </message>
    <message>
        <source>Open file failed: </source>
        <translation>Open file failed: </translation>
    </message>
    <message>
        <source>Open file: </source>
        <translation>Open file: </translation>
    </message>
    <message>
        <source> failed!</source>
        <translation> failed!</translation>
    </message>
    <message>
        <source>Parse json failed! Error: </source>
        <translation>Parse json failed! Error: </translation>
    </message>
    <message>
        <source>the content is not a JSON object</source>
        <translation>the content is not a JSON object</translation>
    </message>
    <message>
        <source>File </source>
        <translation>File </translation>
    </message>
    <message>
        <source> create failed!</source>
        <translation> create failed!</translation>
    </message>
    <message>
        <source> create success!</source>
        <translation> create success!</translation>
    </message>
    <message>
        <source>Warn</source>
        <translation>Warn</translation>
    </message>
    <message>
        <source>Synchronizing EXIP KEK value to OTP write view failed! Please generate it again or add it manually!</source>
        <translation>Synchronizing EXIP KEK value to OTP write view failed! Please generate it again or add it manually!</translation>
    </message>
    <message>
        <source>Synchronizing SRK HASH value to OTP write view failed! Please generate it again or add it manually!</source>
        <translation>Synchronizing SRK HASH value to OTP write view failed! Please generate it again or add it manually!</translation>
    </message>
    <message>
        <source>The image path holds a line break, so it is not handed to the programming tool: </source>
        <translation>The image path holds a line break, so it is not handed to the programming tool: </translation>
    </message>
    <message>
        <source>SRK HASH and EXIP KEK value has been synchronized to OTP write view!</source>
        <translation>SRK HASH and EXIP KEK value has been synchronized to OTP write view!</translation>
    </message>
    <message>
        <source>EXIP KEK value has been synchronized to OTP write view!</source>
        <translation>EXIP KEK value has been synchronized to OTP write view!</translation>
    </message>
    <message>
        <source>SRK HASH value has been synchronized to OTP write view!</source>
        <translation>SRK HASH value has been synchronized to OTP write view!</translation>
    </message>
    <message>
        <source>Do you want to open OTP write view directly?</source>
        <translation>Do you want to open OTP write view directly?</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
</context>
<context>
    <name>ImageEditor::FileSelectWidget</name>
    <message>
        <source>Path</source>
        <translation>Path</translation>
    </message>
    <message>
        <source>Select file</source>
        <translation>Select file</translation>
    </message>
</context>
<context>
    <name>ImageEditor::ImgBaseWidget</name>
    <message>
        <source>Help</source>
        <translation>Help</translation>
    </message>
</context>
<context>
    <name>ImageEditor::ImgUserGuideWidget</name>
    <message>
        <source>FLASH Image</source>
        <translation>FLASH Image</translation>
    </message>
    <message>
        <source>You can not only sign or encrypt to a FLASH image but also generate a FLASH image which can be loaded to RAM by a RAM image.</source>
        <translation>You can not only sign or encrypt to a FLASH image but also generate a FLASH image which can be loaded to RAM by a RAM image.</translation>
    </message>
    <message>
        <source>RAM Image</source>
        <translation>RAM Image</translation>
    </message>
    <message>
        <source>You can download the RAM image to RAM by serial boot mode.</source>
        <translation>You can download the RAM image to RAM by serial boot mode.</translation>
    </message>
    <message>
        <source>Custom Data Image</source>
        <translation>Custom Data Image</translation>
    </message>
    <message>
        <source>You can encrypt to the custom data and download it to a FLASH address.</source>
        <translation>You can encrypt to the custom data and download it to a FLASH address.</translation>
    </message>
    <message>
        <source>Which image do you want to make?</source>
        <translation>Which image do you want to make?</translation>
    </message>
    <message>
        <source>Different types of image has different layouts.</source>
        <translation>Different types of image has different layouts.</translation>
    </message>
    <message>
        <source>You need to set what kind of image do you want to generate at first </source>
        <translation>You need to set what kind of image do you want to generate at first </translation>
    </message>
    <message>
        <source>and then set the other configurations at below.</source>
        <translation>and then set the other configurations at below.</translation>
    </message>
    <message>
        <source>Firmware0 is detected as a FLASH image, but the image type is Serial Boot and it only support RAM image.</source>
        <translation>Firmware0 is detected as a FLASH image, but the image type is Serial Boot and it only support RAM image.</translation>
    </message>
    <message>
        <source>Do you want change the image type selection to FLASH? If not, you can also use command container to generate RAM image.</source>
        <translation>Do you want change the image type selection to FLASH? If not, you can also use command container to generate RAM image.</translation>
    </message>
    <message>
        <source>Warn</source>
        <translation>Warn</translation>
    </message>
</context>
<context>
    <name>ImageEditor::ItemWidget</name>
    <message>
        <source>Select</source>
        <translation>Select</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
</context>
<context>
    <name>ImageEditor::ModelDock</name>
    <message>
        <source>Image Layout</source>
        <translation>Image Layout</translation>
    </message>
</context>
<context>
    <name>ImageEditor::ModelImageView</name>
    <message>
        <source>Optional</source>
        <translation>Optional</translation>
    </message>
    <message>
        <source>Requisite</source>
        <translation>Requisite</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Disabled</translation>
    </message>
</context>
<context>
    <name>ImageEditor::ModelImageWidget</name>
    <message>
        <source>Firmware Container</source>
        <translation>Firmware Container</translation>
    </message>
    <message>
        <source>Firmware Container Header</source>
        <translation>Firmware Container Header</translation>
    </message>
    <message>
        <source>Firmware Info Table</source>
        <translation>Firmware Info Table</translation>
    </message>
    <message>
        <source>Device Configuration Info Block</source>
        <translation>Device Configuration Info Block</translation>
    </message>
    <message>
        <source>Signature Block</source>
        <translation>Signature Block</translation>
    </message>
    <message>
        <source>Firmware 0</source>
        <translation>Firmware 0</translation>
    </message>
    <message>
        <source>Firmware 1</source>
        <translation>Firmware 1</translation>
    </message>
    <message>
        <source>Optional</source>
        <translation>Optional</translation>
    </message>
    <message>
        <source>Requisite</source>
        <translation>Requisite</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Disabled</translation>
    </message>
    <message>
        <source>Flash Boot Image</source>
        <translation>Flash Boot Image</translation>
    </message>
    <message>
        <source>Serial Boot Image</source>
        <translation>Serial Boot Image</translation>
    </message>
    <message>
        <source>Custom Data Image</source>
        <translation>Custom Data Image</translation>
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
        <translation>Firmware BLOB</translation>
    </message>
    <message>
        <source>EXIP Info</source>
        <translation>EXIP Info</translation>
    </message>
    <message>
        <source>User Data</source>
        <translation>User Data</translation>
    </message>
</context>
<context>
    <name>ImageEditor::SocSelectDlg</name>
    <message>
        <source>SoC Select Dialog</source>
        <translation>SoC Select Dialog</translation>
    </message>
    <message>
        <source>Select SoC:</source>
        <translation>Select SoC:</translation>
    </message>
    <message>
        <source>SoC</source>
        <translation>SoC</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>KVN Image Helper will not be run because you didn&apos;t select SoC!</source>
        <translation>KVN Image Helper will not be run because you didn't select SoC!</translation>
    </message>
</context>
<context>
    <name>ImageEditor::Startup</name>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Can not find the SoC: </source>
        <translation>Can not find the SoC: </translation>
    </message>
</context>
<context>
    <name>ImageEditor::ImgOutputWidget</name>
    <message>
        <source>Select output bin path: </source>
        <translation>Select output bin path: </translation>
    </message>
    <message>
        <source>Generate</source>
        <translation>Generate</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>Generate Configuration</source>
        <translation>Generate Configuration</translation>
    </message>
    <message>
        <source>The finial image will be written to the selected output path.</source>
        <translation>The finial image will be written to the selected output path.</translation>
    </message>
    <message>
        <source>And the information of the final image will be displayed in the output panel.</source>
        <translation>And the information of the final image will be displayed in the output panel.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Ouput file path is empty!</source>
        <translation>Ouput file path is empty!</translation>
    </message>
    <message>
        <source>Output file path must not contain a line break!</source>
        <translation>Output file path must not contain a line break!</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>Save File</translation>
    </message>
    <message>
        <source>Bin File (*.bin);;All Files (*.*)</source>
        <translation>Bin File (*.bin);;All Files (*.*)</translation>
    </message>
</context>
<context>
    <name>ImageEditor::ImageEditThread</name>
    <message>
        <source>Can't find image util: </source>
        <translation>Can't find image util: </translation>
    </message>
    <message>
        <source>Create signed boot loader firmware: </source>
        <translation>Create signed boot loader firmware: </translation>
    </message>
    <message>
        <source>Can't start image util: </source>
        <translation>Can't start image util: </translation>
    </message>
    <message>
        <source>&#xa;[The rest of the output, beyond %1 MiB, was left out.]</source>
        <translation>&#xa;[The rest of the output, beyond %1 MiB, was left out.]</translation>
    </message>
    <message>
        <source>Execute interrupt!</source>
        <translation>Execute interrupt!</translation>
    </message>
    <message>
        <source>Copy </source>
        <translation>Copy </translation>
    </message>
    <message>
        <source>Cannot find folder: </source>
        <translation>Cannot find folder: </translation>
    </message>
    <message>
        <source> create failed!</source>
        <translation> create failed!</translation>
    </message>
    <message>
        <source>Copy directory failed! Path: </source>
        <translation>Copy directory failed! Path: </translation>
    </message>
    <message>
        <source>Copy file failed! Path: </source>
        <translation>Copy file failed! Path: </translation>
    </message>
    <message>
        <source>Cannot find file: </source>
        <translation>Cannot find file: </translation>
    </message>
    <message>
        <source> is exist!</source>
        <translation> is exist!</translation>
    </message>
    <message>
        <source> is exist and can not be removed!</source>
        <translation> is exist and can not be removed!</translation>
    </message>
</context>
</TS>
