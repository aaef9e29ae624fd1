<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>DevelopViews::CentralWidget</name>
    <message>
        <source>Image Program</source>
        <translation>Image Program</translation>
    </message>
    <message>
        <source>OTP</source>
        <translation>OTP</translation>
    </message>
    <message>
        <source>Memory View</source>
        <translation>Memory View</translation>
    </message>
    <message>
        <source>Production Commands</source>
        <translation>Production Commands</translation>
    </message>
    <message>
        <source>Work tabs</source>
        <translation>Work tabs</translation>
    </message>
    <message>
        <source>Connect Device Failed! Type: </source>
        <translation>Connect Device Failed! Type: </translation>
    </message>
    <message>
        <source>Connect Device Success! Type: </source>
        <translation>Connect Device Success! Type: </translation>
    </message>
    <message>
        <source> ROM Version: </source>
        <translation> ROM Version: </translation>
    </message>
    <message>
        <source> Support Verify Checksum: </source>
        <translation> Support Verify Checksum: </translation>
    </message>
</context>
<context>
    <name>DevelopViews::DockBaseTitleWidget</name>
    <message>
        <source>Float</source>
        <translation>Float</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>DevelopViews::ImageProgrammeTab</name>
    <message>
        <source>Image Program</source>
        <translation>Image Program</translation>
    </message>
</context>
<context>
    <name>DevelopViews::LogDock</name>
    <message>
        <source>Log Window</source>
        <translation>Log Window</translation>
    </message>
    <message>
        <source>Log lines</source>
        <translation>Log lines</translation>
    </message>
</context>
<context>
    <name>DevelopViews::LogDockTitleWidget</name>
    <message>
        <source>Clear log</source>
        <translation>Clear log</translation>
    </message>
</context>
<context>
    <name>DevelopViews::MainWindow</name>
    <message>
        <source>The refused setting file was moved aside and is kept as %1</source>
        <translation>The refused setting file was moved aside and is kept as %1</translation>
    </message>
    <message>
        <source>The refused setting file %1 could not be moved aside (%2); it is not replaced, and the settings are not saved.</source>
        <translation>The refused setting file %1 could not be moved aside (%2); it is not replaced, and the settings are not saved.</translation>
    </message>
    <message>
        <source>The setting file %1 was refused: %2. The defaults are shown.</source>
        <translation>The setting file %1 was refused: %2. The defaults are shown.</translation>
    </message>
    <message>
        <source>The refused setting file is kept: the first save moves it aside in its folder.</source>
        <translation>The refused setting file is kept: the first save moves it aside in its folder.</translation>
    </message>
    <message>
        <source>Loading</source>
        <translation>Loading</translation>
    </message>
    <message>
        <source>Views</source>
        <translation>Views</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Configuration</translation>
    </message>
    <message>
        <source>Image Edit Window</source>
        <translation>Image Edit Window</translation>
    </message>
    <message>
        <source>User Guide</source>
        <translation>User Guide</translation>
    </message>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Menu bar</source>
        <translation>Menu bar</translation>
    </message>
    <message>
        <source>Tips</source>
        <translation>Tips</translation>
    </message>
    <message>
        <source>You can obtain the user guide in </source>
        <translation>You can obtain the user guide in </translation>
    </message>
    <message>
        <source>Can not find document </source>
        <translation>Can not find document </translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>Importing will overwrite all current configuration contents (including BIN images). Are you sure you want to import the configuration?</source>
        <translation>Importing will overwrite all current configuration contents (including BIN images). Are you sure you want to import the configuration?</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Open File</translation>
    </message>
    <message>
        <source>Warn</source>
        <translation>Warn</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Please select an specify image of write-memory command list!</source>
        <translation>Please select an specify image of write-memory command list!</translation>
    </message>
    <message>
        <source>Import failed! The configuration file is broken!</source>
        <translation>Import failed! The configuration file is broken!</translation>
    </message>
    <message>
        <source>Import failed! The configuration is locked!</source>
        <translation>Import failed! The configuration is locked!</translation>
    </message>
    <message>
        <source>Import failed! Cannot write the setting file: </source>
        <translation>Import failed! Cannot write the setting file: </translation>
    </message>
    <message>
        <source>Commands run start!</source>
        <translation>Commands run start!</translation>
    </message>
    <message>
        <source>There is no command to be executed!</source>
        <translation>There is no command to be executed!</translation>
    </message>
    <message>
        <source>Commands run finish! Result: </source>
        <translation>Commands run finish! Result: </translation>
    </message>
    <message>
        <source>success!</source>
        <translation>success!</translation>
    </message>
    <message>
        <source>failed!</source>
        <translation>failed!</translation>
    </message>
    <message>
        <source>OTP Warning</source>
        <translation>OTP Warning</translation>
    </message>
    <message>
        <source>There are OTP words in OTP write view, please ensure that words are wrote or synchronized to batch command list!</source>
        <translation>There are OTP words in OTP write view, please ensure that words are wrote or synchronized to batch command list!</translation>
    </message>
    <message>
        <source>Enter OTP write view</source>
        <translation>Enter OTP write view</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Build production package is running! Please wait!</source>
        <translation>Build production package is running! Please wait!</translation>
    </message>
    <message>
        <source>Some program jobs are running, please wait a moment!</source>
        <translation>Some program jobs are running, please wait a moment!</translation>
    </message>
</context>
<context>
    <name>DevelopViews::OTPTab</name>
    <message>
        <source>OTP</source>
        <translation>OTP</translation>
    </message>
</context>
</TS>
