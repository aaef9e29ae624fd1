<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>DevelopViews::FusePNSelectdlg</name>
    <message>
        <source>Part Number Select Dialog</source>
        <translation>料号选择对话框</translation>
    </message>
    <message>
        <source>Part Number Select</source>
        <translation>料号选择</translation>
    </message>
    <message>
        <source>Notice: UID will be locked in WORD 0 if you select.</source>
        <translation>注意：若选择，UID 将在 WORD 0 中被锁定。</translation>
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
        <source>Part numbers</source>
        <translation>料号</translation>
    </message>
    <message>
        <source>Random word groups</source>
        <translation>随机字分组</translation>
    </message>
    <message>
        <source>Random words</source>
        <translation>随机字</translation>
    </message>
    <message>
        <source>UID notice</source>
        <translation>UID 提示</translation>
    </message>
    <message>
        <source> has random words! If you check this option, the random value will be automatically generated for burning during each programming session.</source>
        <translation> 含有随机字！勾选此项后，每次烧录时将自动生成随机值进行烧录。</translation>
    </message>
</context>
<context>
    <name>ImageEditor::SignKeyConfigDlg</name>
    <message>
        <source>Sign Key Config Dialog</source>
        <translation>签名密钥配置对话框</translation>
    </message>
    <message>
        <source>Custom CA</source>
        <translation>自定义 CA</translation>
    </message>
    <message>
        <source>CA Key: </source>
        <translation>CA 密钥：</translation>
    </message>
    <message>
        <source>CA Cert: </source>
        <translation>CA 证书：</translation>
    </message>
    <message>
        <source>Key Length: </source>
        <translation>密钥类型：</translation>
    </message>
    <message>
        <source>Prime256v1</source>
        <translation>Prime256v1</translation>
    </message>
    <message>
        <source>SM2</source>
        <translation>SM2</translation>
    </message>
    <message>
        <source>Duration (years): </source>
        <translation>有效期（年）：</translation>
    </message>
    <message>
        <source>Serial Number: </source>
        <translation>序列号：</translation>
    </message>
    <message>
        <source>eight-digit number</source>
        <translation>八位数字</translation>
    </message>
    <message>
        <source>Random</source>
        <translation>随机</translation>
    </message>
    <message>
        <source>Encrypted key password: </source>
        <translation>密钥加密口令：</translation>
    </message>
    <message>
        <source>Alphabet, digit, minus or underline and the length is 4~1022.</source>
        <translation>字母、数字、减号或下划线，长度为 4~1022。</translation>
    </message>
    <message>
        <source>Create secondary SRK</source>
        <translation>创建二级 SRK</translation>
    </message>
    <message>
        <source>Generate</source>
        <translation>生成</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>CA key file</source>
        <translation>CA 密钥文件</translation>
    </message>
    <message>
        <source>CA certificate file</source>
        <translation>CA 证书文件</translation>
    </message>
    <message>
        <source>Duration in years</source>
        <translation>有效期（年）</translation>
    </message>
    <message>
        <source>Serial number</source>
        <translation>序列号</translation>
    </message>
    <message>
        <source>Random serial number</source>
        <translation>随机序列号</translation>
    </message>
    <message>
        <source>Encrypted key password</source>
        <translation>密钥加密口令</translation>
    </message>
    <message>
        <source>Random password</source>
        <translation>随机口令</translation>
    </message>
    <message>
        <source>Key generation log</source>
        <translation>密钥生成日志</translation>
    </message>
    <message>
        <source>Select Key</source>
        <translation>选择密钥</translation>
    </message>
    <message>
        <source>CERT(*.pem)</source>
        <translation>证书(*.pem)</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>CA key or cert is empty!</source>
        <translation>CA 密钥或证书为空！</translation>
    </message>
    <message>
        <source>Please select key length!</source>
        <translation>请选择密钥类型！</translation>
    </message>
    <message>
        <source>Serial number is empty!</source>
        <translation>序列号为空！</translation>
    </message>
    <message>
        <source>Serial number&apos;s length must be 8!</source>
        <translation>序列号长度必须为 8！</translation>
    </message>
    <message>
        <source>Passowrd is empty!</source>
        <translation>口令为空！</translation>
    </message>
    <message>
        <source>The length of password must be 4~1022 characters!</source>
        <translation>口令长度必须为 4~1022 个字符！</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>The sign tool is running in backend! Please wait a moment!</source>
        <translation>签名工具正在后台运行！请稍候！</translation>
    </message>
</context>
<context>
    <name>ImageEditor::SignToolThread</name>
    <message>
        <source> is not exist!</source>
        <translation> 不存在！</translation>
    </message>
    <message>
        <source>gmssl.exe can not be found!</source>
        <translation>找不到 gmssl.exe！</translation>
    </message>
    <message>
        <source>Create certificate folder failed! Path: </source>
        <translation>创建证书文件夹失败！路径：</translation>
    </message>
    <message>
        <source>generateCA failed!</source>
        <translation>生成 CA 失败！</translation>
    </message>
    <message>
        <source>Generate SRK SGK failed! SRK SGK Index: </source>
        <translation>生成 SRK SGK 失败！SRK SGK 序号：</translation>
    </message>
    <message>
        <source>Generate SRK failed! SRK Index: </source>
        <translation>生成 SRK 失败！SRK 序号：</translation>
    </message>
    <message>
        <source>Create key pass file failed!</source>
        <translation>创建口令文件失败！</translation>
    </message>
    <message>
        <source>Create serial file failed!</source>
        <translation>创建序列号文件失败！</translation>
    </message>
    <message>
        <source>Create index file failed!</source>
        <translation>创建索引文件失败！</translation>
    </message>
    <message>
        <source>Create attr file failed!</source>
        <translation>创建属性文件失败！</translation>
    </message>
    <message>
        <source>Can not run </source>
        <translation>无法运行 </translation>
    </message>
    <message>
        <source>The key tool did not finish in time and was stopped: </source>
        <translation>密钥工具未能按时完成，已被终止：</translation>
    </message>
    <message>
        <source>New key has been generated!</source>
        <translation>新密钥已生成！</translation>
    </message>
    <message>
        <source>Certificate was not made: </source>
        <translation>证书未生成：</translation>
    </message>
</context>
</TS>
