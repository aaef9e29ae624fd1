<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>ProductViews::MainWindow</name>
    <message>
        <source>Import</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>Production</source>
        <translation>Production</translation>
    </message>
    <message>
        <source>Loading</source>
        <translation>Loading</translation>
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
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Import configuration failed!</source>
        <translation>Import configuration failed!</translation>
    </message>
    <message>
        <source>Import failed! The configuration is locked!</source>
        <translation>Import failed! The configuration is locked!</translation>
    </message>
    <message>
        <source>Import failed! The configuration file is broken!</source>
        <translation>Import failed! The configuration file is broken!</translation>
    </message>
    <message>
        <source>Warn</source>
        <translation>Warn</translation>
    </message>
    <message>
        <source>Some program jobs are running, please wait a moment!</source>
        <translation>Some program jobs are running, please wait a moment!</translation>
    </message>
    <message>
        <source>Detected usb device arrival: </source>
        <translation>Detected usb device arrival: </translation>
    </message>
    <message>
        <source>Detected usb device remove: </source>
        <translation>Detected usb device remove: </translation>
    </message>
    <message>
        <source>Detected serial port device arrival: </source>
        <translation>Detected serial port device arrival: </translation>
    </message>
    <message>
        <source>Detected serial port device remove: </source>
        <translation>Detected serial port device remove: </translation>
    </message>
</context>
<context>
    <name>ProductViews::CentralWidget</name>
    <message>
        <source>Download Infomation</source>
        <translation>Download Infomation</translation>
    </message>
    <message>
        <source>USB</source>
        <translation>USB</translation>
    </message>
    <message>
        <source>Serial Port</source>
        <translation>Serial Port</translation>
    </message>
    <message>
        <source>START</source>
        <translation>START</translation>
    </message>
    <message>
        <source>STOP</source>
        <translation>STOP</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Current configuration doesn't have any batch commands!</source>
        <translation>Current configuration doesn't have any batch commands!</translation>
    </message>
    <message>
        <source>Image path in configuration is not exist! Path: </source>
        <translation>Image path in configuration is not exist! Path: </translation>
    </message>
    <message>
        <source>Tip</source>
        <translation>Tip</translation>
    </message>
    <message>
        <source>Import configuration success!</source>
        <translation>Import configuration success!</translation>
    </message>
    <message>
        <source>Import configuration failed!</source>
        <translation>Import configuration failed!</translation>
    </message>
</context>
<context>
    <name>QWidget</name>
    <message>
        <source>An image folder parameter in write memory command has been detected:</source>
        <translation>An image folder parameter in write memory command has been detected:</translation>
    </message>
    <message>
        <source>And no file is selected. Please select a bin file at first!</source>
        <translation>And no file is selected. Please select a bin file at first!</translation>
    </message>
    <message>
        <source>And the selected file is: </source>
        <translation>And the selected file is: </translation>
    </message>
    <message>
        <source>Do you want to change it?</source>
        <translation>Do you want to change it?</translation>
    </message>
    <message>
        <source>Yes, change image path</source>
        <translation>Yes, change image path</translation>
    </message>
    <message>
        <source>No, start directly</source>
        <translation>No, start directly</translation>
    </message>
    <message>
        <source>Tips</source>
        <translation>Tips</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Open File</translation>
    </message>
</context>
<context>
    <name>ProgramSettingDlg</name>
    <message>
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
</context>
</TS>
