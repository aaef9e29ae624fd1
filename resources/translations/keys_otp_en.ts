<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>DevelopViews::FusePNSelectdlg</name>
    <message>
        <source>Part Number Select Dialog</source>
        <translation>Part Number Select Dialog</translation>
    </message>
    <message>
        <source>Part Number Select</source>
        <translation>Part Number Select</translation>
    </message>
    <message>
        <source>Notice: UID will be locked in WORD 0 if you select.</source>
        <translation>Notice: UID will be locked in WORD 0 if you select.</translation>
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
        <source>Part numbers</source>
        <translation>Part numbers</translation>
    </message>
    <message>
        <source>Random word groups</source>
        <translation>Random word groups</translation>
    </message>
    <message>
        <source>Random words</source>
        <translation>Random words</translation>
    </message>
    <message>
        <source>UID notice</source>
        <translation>UID notice</translation>
    </message>
    <message>
        <source> has random words! If you check this option, the random value will be automatically generated for burning during each programming session.</source>
        <translation> has random words! If you check this option, the random value will be automatically generated for burning during each programming session.</translation>
    </message>
</context>
<context>
    <name>ImageEditor::SignKeyConfigDlg</name>
    <message>
        <source>Sign Key Config Dialog</source>
        <translation>Sign Key Config Dialog</translation>
    </message>
    <message>
        <source>Custom CA</source>
        <translation>Custom CA</translation>
    </message>
    <message>
        <source>CA Key: </source>
        <translation>CA Key: </translation>
    </message>
    <message>
        <source>CA Cert: </source>
        <translation>CA Cert: </translation>
    </message>
    <message>
        <source>Key Length: </source>
        <translation>Key Length: </translation>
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
        <translation>Duration (years): </translation>
    </message>
    <message>
        <source>Serial Number: </source>
        <translation>Serial Number: </translation>
    </message>
    <message>
        <source>eight-digit number</source>
        <translation>eight-digit number</translation>
    </message>
    <message>
        <source>Random</source>
        <translation>Random</translation>
    </message>
    <message>
        <source>Encrypted key password: </source>
        <translation>Encrypted key password: </translation>
    </message>
    <message>
        <source>Alphabet, digit, minus or underline and the length is 4~1022.</source>
        <translation>Alphabet, digit, minus or underline and the length is 4~1022.</translation>
    </message>
    <message>
        <source>Create secondary SRK</source>
        <translation>Create secondary SRK</translation>
    </message>
    <message>
        <source>Generate</source>
        <translation>Generate</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>CA key file</source>
        <translation>CA key file</translation>
    </message>
    <message>
        <source>CA certificate file</source>
        <translation>CA certificate file</translation>
    </message>
    <message>
        <source>Duration in years</source>
        <translation>Duration in years</translation>
    </message>
    <message>
        <source>Serial number</source>
        <translation>Serial number</translation>
    </message>
    <message>
        <source>Random serial number</source>
        <translation>Random serial number</translation>
    </message>
    <message>
        <source>Encrypted key password</source>
        <translation>Encrypted key password</translation>
    </message>
    <message>
        <source>Random password</source>
        <translation>Random password</translation>
    </message>
    <message>
        <source>Key generation log</source>
        <translation>Key generation log</translation>
    </message>
    <message>
        <source>Select Key</source>
        <translation>Select Key</translation>
    </message>
    <message>
        <source>CERT(*.pem)</source>
        <translation>CERT(*.pem)</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>CA key or cert is empty!</source>
        <translation>CA key or cert is empty!</translation>
    </message>
    <message>
        <source>Please select key length!</source>
        <translation>Please select key length!</translation>
    </message>
    <message>
        <source>Serial number is empty!</source>
        <translation>Serial number is empty!</translation>
    </message>
    <message>
        <source>Serial number&apos;s length must be 8!</source>
        <translation>Serial number&apos;s length must be 8!</translation>
    </message>
    <message>
        <source>Passowrd is empty!</source>
        <translation>Passowrd is empty!</translation>
    </message>
    <message>
        <source>The length of password must be 4~1022 characters!</source>
        <translation>The length of password must be 4~1022 characters!</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>The sign tool is running in backend! Please wait a moment!</source>
        <translation>The sign tool is running in backend! Please wait a moment!</translation>
    </message>
</context>
<context>
    <name>ImageEditor::SignToolThread</name>
    <message>
        <source> is not exist!</source>
        <translation> is not exist!</translation>
    </message>
    <message>
        <source>gmssl.exe can not be found!</source>
        <translation>gmssl.exe can not be found!</translation>
    </message>
    <message>
        <source>Create certificate folder failed! Path: </source>
        <translation>Create certificate folder failed! Path: </translation>
    </message>
    <message>
        <source>generateCA failed!</source>
        <translation>generateCA failed!</translation>
    </message>
    <message>
        <source>Generate SRK SGK failed! SRK SGK Index: </source>
        <translation>Generate SRK SGK failed! SRK SGK Index: </translation>
    </message>
    <message>
        <source>Generate SRK failed! SRK Index: </source>
        <translation>Generate SRK failed! SRK Index: </translation>
    </message>
    <message>
        <source>Create key pass file failed!</source>
        <translation>Create key pass file failed!</translation>
    </message>
    <message>
        <source>Create serial file failed!</source>
        <translation>Create serial file failed!</translation>
    </message>
    <message>
        <source>Create index file failed!</source>
        <translation>Create index file failed!</translation>
    </message>
    <message>
        <source>Create attr file failed!</source>
        <translation>Create attr file failed!</translation>
    </message>
    <message>
        <source>Can not run </source>
        <translation>Can not run </translation>
    </message>
    <message>
        <source>The key tool did not finish in time and was stopped: </source>
        <translation>The key tool did not finish in time and was stopped: </translation>
    </message>
    <message>
        <source>New key has been generated!</source>
        <translation>New key has been generated!</translation>
    </message>
    <message>
        <source>Certificate was not made: </source>
        <translation>Certificate was not made: </translation>
    </message>
</context>
</TS>
