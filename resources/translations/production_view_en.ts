<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>ProductViews::MainWindow</name>
    <message>
        <source>Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Menu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Production</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loading</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Importing will overwrite all current configuration contents (including BIN images). Are you sure you want to import the configuration?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import configuration failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import failed! The configuration is locked!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import failed! The configuration file is broken!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warn</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Some program jobs are running, please wait a moment!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detected usb device arrival: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detected usb device remove: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detected serial port device arrival: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detected serial port device remove: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProductViews::CentralWidget</name>
    <message>
        <source>Download Infomation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>USB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Serial Port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>START</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>STOP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current configuration doesn't have any batch commands!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image path in configuration is not exist! Path: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import configuration success!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import configuration failed!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QWidget</name>
    <message>
        <source>An image folder parameter in write memory command has been detected:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>And no file is selected. Please select a bin file at first!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>And the selected file is: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to change it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes, change image path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No, start directly</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tips</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open File</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProgramSettingDlg</name>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
