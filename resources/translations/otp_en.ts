<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>DevelopViews::OTPTab</name>
    <message>
        <source>Read View</source>
        <translation>Read View</translation>
    </message>
    <message>
        <source>Write View</source>
        <translation>Write View</translation>
    </message>
    <message>
        <source>(There exist OTP words need to be wrote!)</source>
        <translation>(There exist OTP words need to be wrote!)</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>Write</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>Import an OTP configuration to write view</source>
        <translation>Import an OTP configuration to write view</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Export to csv file</source>
        <translation>Export to csv file</translation>
    </message>
    <message>
        <source>Convert to VEXO</source>
        <translation>Convert to VEXO</translation>
    </message>
    <message>
        <source>Convert OTP write view data into a format suitable for importing into VEXO as OTP data.</source>
        <translation>Convert OTP write view data into a format suitable for importing into VEXO as OTP data.</translation>
    </message>
    <message>
        <source>Sync to...</source>
        <translation>Sync to...</translation>
    </message>
    <message>
        <source>Synchronize to Production Commands</source>
        <translation>Synchronize to Production Commands</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>OTP Readable Words Table</source>
        <translation>OTP Readable Words Table</translation>
    </message>
    <message>
        <source>Column Number: </source>
        <translation>Column Number: </translation>
    </message>
    <message>
        <source>OTP Writable Words Table</source>
        <translation>OTP Writable Words Table</translation>
    </message>
    <message>
        <source>Add Words</source>
        <translation>Add Words</translation>
    </message>
    <message>
        <source>Remove All</source>
        <translation>Remove All</translation>
    </message>
    <message>
        <source>Classification</source>
        <translation>Classification</translation>
    </message>
    <message>
        <source>Secret</source>
        <translation>Secret</translation>
    </message>
    <message>
        <source>Identify</source>
        <translation>Identify</translation>
    </message>
    <message>
        <source>Secure</source>
        <translation>Secure</translation>
    </message>
    <message>
        <source>General</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Word Index:</source>
        <translation>Word Index:</translation>
    </message>
    <message>
        <source>Hex:</source>
        <translation>Hex:</translation>
    </message>
    <message>
        <source>Binary:</source>
        <translation>Binary:</translation>
    </message>
    <message>
        <source>Field</source>
        <translation>Field</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation>Offset</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Detected that the current OTP words are sorted. Adding new words will cancel the sorted status. Are you sure you want to proceed with adding them?</source>
        <translation>Detected that the current OTP words are sorted. Adding new words will cancel the sorted status. Are you sure you want to proceed with adding them?</translation>
    </message>
    <message>
        <source>Do you really want to remove all of the OTP words?</source>
        <translation>Do you really want to remove all of the OTP words?</translation>
    </message>
    <message>
        <source>Delete Tip</source>
        <translation>Delete Tip</translation>
    </message>
    <message>
        <source>Do you want to edit the OTP words or delete them derectly which started at </source>
        <translation>Do you want to edit the OTP words or delete them derectly which started at </translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Write OTP words failed!</source>
        <translation>Write OTP words failed!</translation>
    </message>
    <message>
        <source>Can not find data in dataMap</source>
        <translation>Can not find data in dataMap</translation>
    </message>
    <message>
        <source>Tips</source>
        <translation>Tips</translation>
    </message>
    <message>
        <source>Do you really want to write the OTP words in the list? </source>
        <translation>Do you really want to write the OTP words in the list? </translation>
    </message>
    <message>
        <source>Do you want to refresh the OTP words in read view? </source>
        <translation>Do you want to refresh the OTP words in read view? </translation>
    </message>
    <message>
        <source>Which stage in Production Commands do you want the commands synchronize to?</source>
        <translation>Which stage in Production Commands do you want the commands synchronize to?</translation>
    </message>
    <message>
        <source>Open Stage</source>
        <translation>Open Stage</translation>
    </message>
    <message>
        <source>Close Stage</source>
        <translation>Close Stage</translation>
    </message>
    <message>
        <source>Synchronize Tip</source>
        <translation>Synchronize Tip</translation>
    </message>
    <message>
        <source>Do you want to reset the original batch command or append the commands to the batch commands?</source>
        <translation>Do you want to reset the original batch command or append the commands to the batch commands?</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Append</source>
        <translation>Append</translation>
    </message>
    <message>
        <source> import success!</source>
        <translation> import success!</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>Save File</translation>
    </message>
    <message>
        <source>Warn</source>
        <translation>Warn</translation>
    </message>
    <message>
        <source>%1 already exists. Do you want to replace it?</source>
        <translation>%1 already exists. Do you want to replace it?</translation>
    </message>
    <message>
        <source>OTP words is empty! Please refresh the read view</source>
        <translation>OTP words is empty! Please refresh the read view</translation>
    </message>
    <message>
        <source>File export success! Path: </source>
        <translation>File export success! Path: </translation>
    </message>
    <message>
        <source> export success! Please continue to edit it!</source>
        <translation> export success! Please continue to edit it!</translation>
    </message>
    <message>
        <source>Import OTP configuration will remove all the OTP data in write view, do you want to continue?</source>
        <translation>Import OTP configuration will remove all the OTP data in write view, do you want to continue?</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Do you want to use a OTP template or import directly?</source>
        <translation>Do you want to use a OTP template or import directly?</translation>
    </message>
    <message>
        <source>Use Template</source>
        <translation>Use Template</translation>
    </message>
    <message>
        <source>Import Directly</source>
        <translation>Import Directly</translation>
    </message>
    <message>
        <source>CSV File (*.csv);;Text File (*.txt);;Excel File(*.xlsx);;VEXO File (*.info)</source>
        <translation>CSV File (*.csv);;Text File (*.txt);;Excel File(*.xlsx);;VEXO File (*.info)</translation>
    </message>
    <message>
        <source>CSV File (*.csv);;Text File (*.txt);;VEXO File (*.info)</source>
        <translation>CSV File (*.csv);;Text File (*.txt);;VEXO File (*.info)</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Open File</translation>
    </message>
    <message>
        <source>Import file format error</source>
        <translation>Import file format error</translation>
    </message>
    <message>
        <source>Export VEXO File</source>
        <translation>Export VEXO File</translation>
    </message>
    <message>
        <source>VEXO File (*.info)</source>
        <translation>VEXO File (*.info)</translation>
    </message>
    <message>
        <source>Export VEXO OTP data success!</source>
        <translation>Export VEXO OTP data success!</translation>
    </message>
    <message>
        <source>Open file failed! path: </source>
        <translation>Open file failed! path: </translation>
    </message>
    <message>
        <source>Word %1 is random to %2</source>
        <translation>Word %1 is random to %2</translation>
    </message>
    <message>
        <source>MemorySize is not match with the address!</source>
        <translation>MemorySize is not match with the address!</translation>
    </message>
    <message>
        <source>MemorySize is too large! Words: %1, at most %2</source>
        <translation>MemorySize is too large! Words: %1, at most %2</translation>
    </message>
    <message>
        <source>MemorySize is not match with the soc info!</source>
        <translation>MemorySize is not match with the soc info!</translation>
    </message>
    <message>
        <source>The length of obtained data is not match with the word length!</source>
        <translation>The length of obtained data is not match with the word length!</translation>
    </message>
    <message>
        <source>Read data is out of the OTP range! Address: %1</source>
        <translation>Read data is out of the OTP range! Address: %1</translation>
    </message>
    <message>
        <source>Check word value failed! Address is not exist! Address: %1</source>
        <translation>Check word value failed! Address is not exist! Address: %1</translation>
    </message>
    <message>
        <source>Check word value failed! Word was not read! Address: %1</source>
        <translation>Check word value failed! Word was not read! Address: %1</translation>
    </message>
    <message>
        <source>Check word value failed! Address: %1 Read value: %2 Write value: %3</source>
        <translation>Check word value failed! Address: %1 Read value: %2 Write value: %3</translation>
    </message>
    <message>
        <source>Check word value finished! Result: </source>
        <translation>Check word value finished! Result: </translation>
    </message>
    <message>
        <source>OTP words message is not 'start;words': %1</source>
        <translation>OTP words message is not 'start;words': %1</translation>
    </message>
    <message>
        <source>OTP words message start is not a decimal number: %1</source>
        <translation>OTP words message start is not a decimal number: %1</translation>
    </message>
    <message>
        <source>OTP words message has no words: %1</source>
        <translation>OTP words message has no words: %1</translation>
    </message>
    <message>
        <source>OTP words message must hold %1 words: %2</source>
        <translation>OTP words message must hold %1 words: %2</translation>
    </message>
    <message>
        <source>OTP words message word is not hexadecimal: '%1' in %2</source>
        <translation>OTP words message word is not hexadecimal: '%1' in %2</translation>
    </message>
    <message>
        <source>EXIP enable message is not decimal: %1</source>
        <translation>EXIP enable message is not decimal: %1</translation>
    </message>
    <message>
        <source>EXIP enable bit is outside 0..31: %1</source>
        <translation>EXIP enable bit is outside 0..31: %1</translation>
    </message>
    <message>
        <source>EXIP lock message is not decimal: %1</source>
        <translation>EXIP lock message is not decimal: %1</translation>
    </message>
    <message>
        <source>EXIP lock message names no word: %1</source>
        <translation>EXIP lock message names no word: %1</translation>
    </message>
    <message>
        <source>EXIP lock bit is outside 0..31: %1</source>
        <translation>EXIP lock bit is outside 0..31: %1</translation>
    </message>
    <message>
        <source>Field does not fit in a 32-bit word! key: %1 offset: %2 bit width: %3</source>
        <translation>Field does not fit in a 32-bit word! key: %1 offset: %2 bit width: %3</translation>
    </message>
    <message>
        <source>Start address is empty!</source>
        <translation>Start address is empty!</translation>
    </message>
    <message>
        <source>Word count is empty!</source>
        <translation>Word count is empty!</translation>
    </message>
    <message>
        <source>Start address format error! Please input decimal or hexadecimal number</source>
        <translation>Start address format error! Please input decimal or hexadecimal number</translation>
    </message>
    <message>
        <source>Word count is not match with the input words!</source>
        <translation>Word count is not match with the input words!</translation>
    </message>
    <message>
        <source>Word number format is error! Word: </source>
        <translation>Word number format is error! Word: </translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>The range is duplicated with start address: %1</source>
        <translation>The range is duplicated with start address: %1</translation>
    </message>
    <message>
        <source>%1 more warnings of this import were left out.</source>
        <translation>%1 more warnings of this import were left out.</translation>
    </message>
    <message>
        <source>Can not locate addr title in row 1, column 1!</source>
        <translation>Can not locate addr title in row 1, column 1!</translation>
    </message>
    <message>
        <source>Value is not integer in ADDR column! Row number: </source>
        <translation>Value is not integer in ADDR column! Row number: </translation>
    </message>
    <message>
        <source>Can not locate type title in row 1, column 2!</source>
        <translation>Can not locate type title in row 1, column 2!</translation>
    </message>
    <message>
        <source>Value is empty in type column! Row number: </source>
        <translation>Value is empty in type column! Row number: </translation>
    </message>
    <message>
        <source>Value is not integer in order column! Row number: </source>
        <translation>Value is not integer in order column! Row number: </translation>
    </message>
    <message>
        <source>The fuse sheet is too large to read!</source>
        <translation>The fuse sheet is too large to read!</translation>
    </message>
    <message>
        <source>Please select a valid part number!</source>
        <translation>Please select a valid part number!</translation>
    </message>
    <message>
        <source>The OTP size is unknown! Please refresh the read view first.</source>
        <translation>The OTP size is unknown! Please refresh the read view first.</translation>
    </message>
    <message>
        <source> import failed!</source>
        <translation> import failed!</translation>
    </message>
    <message>
        <source>Import configuration index exceed range. ADDR: </source>
        <translation>Import configuration index exceed range. ADDR: </translation>
    </message>
    <message>
        <source>Value is empty and will be pass! ADDR: </source>
        <translation>Value is empty and will be pass! ADDR: </translation>
    </message>
    <message>
        <source>Random is not select and will be pass! ADDR: </source>
        <translation>Random is not select and will be pass! ADDR: </translation>
    </message>
    <message>
        <source>UID word has no lock bit in word 0! ADDR: </source>
        <translation>UID word has no lock bit in word 0! ADDR: </translation>
    </message>
    <message>
        <source>Value is not hexadecimal and will be pass! ADDR: </source>
        <translation>Value is not hexadecimal and will be pass! ADDR: </translation>
    </message>
    <message>
        <source> value: </source>
        <translation> value: </translation>
    </message>
    <message>
        <source>Hexadecimal value parse error and will be pass! ADDR: </source>
        <translation>Hexadecimal value parse error and will be pass! ADDR: </translation>
    </message>
    <message>
        <source>Value is 0 and will be pass! ADDR: </source>
        <translation>Value is 0 and will be pass! ADDR: </translation>
    </message>
    <message>
        <source>Uid is selected and its value is random and will be locked directly!</source>
        <translation>Uid is selected and its value is random and will be locked directly!</translation>
    </message>
    <message>
        <source>Lock word0 bit: </source>
        <translation>Lock word0 bit: </translation>
    </message>
    <message>
        <source>Change word 0 from </source>
        <translation>Change word 0 from </translation>
    </message>
    <message>
        <source> to </source>
        <translation> to </translation>
    </message>
    <message>
        <source> open failed!</source>
        <translation> open failed!</translation>
    </message>
    <message>
        <source> parse sheet name failed!</source>
        <translation> parse sheet name failed!</translation>
    </message>
    <message>
        <source> parse sheet failed!</source>
        <translation> parse sheet failed!</translation>
    </message>
    <message>
        <source>Open file failed! Path: </source>
        <translation>Open file failed! Path: </translation>
    </message>
    <message>
        <source>Write file failed! Path: </source>
        <translation>Write file failed! Path: </translation>
    </message>
    <message>
        <source>File format is error! The first line must be word,value, and each line only has &apos;word&apos; and &apos;value&apos; two values.</source>
        <translation>File format is error! The first line must be word,value, and each line only has &apos;word&apos; and &apos;value&apos; two values.</translation>
    </message>
    <message>
        <source>Import configuration format error! Line: </source>
        <translation>Import configuration format error! Line: </translation>
    </message>
    <message>
        <source>Import configuration index parses error and will be passed. Line: </source>
        <translation>Import configuration index parses error and will be passed. Line: </translation>
    </message>
    <message>
        <source>Import configuration index exceed range. Line: </source>
        <translation>Import configuration index exceed range. Line: </translation>
    </message>
    <message>
        <source>Import configuration value is empty and will be passed. Line: </source>
        <translation>Import configuration value is empty and will be passed. Line: </translation>
    </message>
    <message>
        <source>Import configuration value parses error! Line: </source>
        <translation>Import configuration value parses error! Line: </translation>
    </message>
    <message>
        <source>Import configuration value is 0 and will be passed. Line: </source>
        <translation>Import configuration value is 0 and will be passed. Line: </translation>
    </message>
    <message>
        <source>A NUL byte ends the text here; the rest of the file is not imported. Line: </source>
        <translation>A NUL byte ends the text here; the rest of the file is not imported. Line: </translation>
    </message>
    <message>
        <source>The VEXO key must be exactly 16 bytes! Please check VexoProgAesKey in config.ini.</source>
        <translation>The VEXO key must be exactly 16 bytes! Please check VexoProgAesKey in config.ini.</translation>
    </message>
    <message>
        <source>Random word %1 has no value yet! Please write or draw it before converting.</source>
        <translation>Random word %1 has no value yet! Please write or draw it before converting.</translation>
    </message>
    <message>
        <source>Parse OTP info failed! Error: </source>
        <translation>Parse OTP info failed! Error: </translation>
    </message>
    <message>
        <source>the file is not a whole number of 16-byte blocks</source>
        <translation>the file is not a whole number of 16-byte blocks</translation>
    </message>
    <message>
        <source>the file cannot be deciphered</source>
        <translation>the file cannot be deciphered</translation>
    </message>
    <message>
        <source>the content is not a JSON object</source>
        <translation>the content is not a JSON object</translation>
    </message>
    <message>
        <source>Can not find OTP info in </source>
        <translation>Can not find OTP info in </translation>
    </message>
    <message>
        <source>Parse OTP info error! Index: </source>
        <translation>Parse OTP info error! Index: </translation>
    </message>
    <message>
        <source>Parse OTP info value error! Index: </source>
        <translation>Parse OTP info value error! Index: </translation>
    </message>
    <message>
        <source>OTP word address exceeds the OTP size! Index: </source>
        <translation>OTP word address exceeds the OTP size! Index: </translation>
    </message>
    <message>
        <source>Line %1 is longer than %2 characters; the file is refused.</source>
        <translation>Line %1 is longer than %2 characters; the file is refused.</translation>
    </message>
    <message>
        <source>The VEXO field %1 is longer than %2 characters; the file is refused.</source>
        <translation>The VEXO field %1 is longer than %2 characters; the file is refused.</translation>
    </message>
</context>
<context>
    <name>DevelopViews::OTPWordsDlg</name>
    <message>
        <source>Decimal or hexadecimal format</source>
        <translation>Decimal or hexadecimal format</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Type Error in </source>
        <translation>Type Error in </translation>
    </message>
    <message>
        <source>OTP Words Dialog</source>
        <translation>OTP Words Dialog</translation>
    </message>
    <message>
        <source>Template</source>
        <translation>Template</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>Word</source>
        <translation>Word</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Start Address: </source>
        <translation>Start Address: </translation>
    </message>
    <message>
        <source>Decimal or hexadecimal number</source>
        <translation>Decimal or hexadecimal number</translation>
    </message>
    <message>
        <source>Word Count: </source>
        <translation>Word Count: </translation>
    </message>
    <message>
        <source>Digital type</source>
        <translation>Digital type</translation>
    </message>
    <message>
        <source>Word List (Please input 8 bit hexadecimal number and split them by ',')</source>
        <translation>Word List (Please input 8 bit hexadecimal number and split them by ',')</translation>
    </message>
    <message>
        <source>Expamle: 0x00000000,0x00000001,0x00000002,0x00000003,0x00000004,0x00000005</source>
        <translation>Expamle: 0x00000000,0x00000001,0x00000002,0x00000003,0x00000004,0x00000005</translation>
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
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Change '</source>
        <translation>Change '</translation>
    </message>
    <message>
        <source>' is dangerous. You should write it only in volume production stage!</source>
        <translation>' is dangerous. You should write it only in volume production stage!</translation>
    </message>
    <message>
        <source>Please input decimal or hexadecimal format. </source>
        <translation>Please input decimal or hexadecimal format. </translation>
    </message>
    <message>
        <source>Input value greater than the threshold! key: </source>
        <translation>Input value greater than the threshold! key: </translation>
    </message>
    <message>
        <source>Select value greater than the threshold! key: </source>
        <translation>Select value greater than the threshold! key: </translation>
    </message>
</context>
<context>
    <name>WorkbookReader</name>
    <message>
        <source>The file is not a workbook (no zip archive).</source>
        <translation>The file is not a workbook (no zip archive).</translation>
    </message>
    <message>
        <source>The workbook has no part %1.</source>
        <translation>The workbook has no part %1.</translation>
    </message>
    <message>
        <source>The workbook part %1 is too large to read.</source>
        <translation>The workbook part %1 is too large to read.</translation>
    </message>
    <message>
        <source>The workbook part %1 cannot be read.</source>
        <translation>The workbook part %1 cannot be read.</translation>
    </message>
    <message>
        <source>The workbook part %1 is damaged.</source>
        <translation>The workbook part %1 is damaged.</translation>
    </message>
    <message>
        <source>The workbook part %1 declares entities or attributes, which no workbook does; it is refused.</source>
        <translation>The workbook part %1 declares entities or attributes, which no workbook does; it is refused.</translation>
    </message>
    <message>
        <source>The workbook&apos;s sheet list is damaged.</source>
        <translation>The workbook&apos;s sheet list is damaged.</translation>
    </message>
    <message>
        <source>The workbook holds too many texts to read.</source>
        <translation>The workbook holds too many texts to read.</translation>
    </message>
    <message>
        <source>The workbook&apos;s texts are damaged.</source>
        <translation>The workbook&apos;s texts are damaged.</translation>
    </message>
    <message>
        <source>The workbook has no such sheet.</source>
        <translation>The workbook has no such sheet.</translation>
    </message>
    <message>
        <source>The sheet holds a bad cell reference: %1</source>
        <translation>The sheet holds a bad cell reference: %1</translation>
    </message>
    <message>
        <source>The sheet holds a cell outside the sheet.</source>
        <translation>The sheet holds a cell outside the sheet.</translation>
    </message>
    <message>
        <source>The sheet refers to a text the workbook does not hold.</source>
        <translation>The sheet refers to a text the workbook does not hold.</translation>
    </message>
    <message>
        <source>The sheet holds too many cells to read.</source>
        <translation>The sheet holds too many cells to read.</translation>
    </message>
    <message>
        <source>The sheet is damaged: %1</source>
        <translation>The sheet is damaged: %1</translation>
    </message>
    <message>
        <source>A text holds an element.</source>
        <translation>A text holds an element.</translation>
    </message>
    <message>
        <source>The workbook part %1 holds a text longer than %2 characters (line %3); it is refused.</source>
        <translation>The workbook part %1 holds a text longer than %2 characters (line %3); it is refused.</translation>
    </message>
    <message>
        <source>The workbook part %1 holds an attribute value longer than %2 characters (line %3); it is refused.</source>
        <translation>The workbook part %1 holds an attribute value longer than %2 characters (line %3); it is refused.</translation>
    </message>
    <message>
        <source>The workbook part %1 holds markup longer than %2 characters (line %3); it is refused.</source>
        <translation>The workbook part %1 holds markup longer than %2 characters (line %3); it is refused.</translation>
    </message>
    <message>
        <source>The workbook&apos;s shared text %1 (part %2) is longer than %3 characters; it is refused.</source>
        <translation>The workbook&apos;s shared text %1 (part %2) is longer than %3 characters; it is refused.</translation>
    </message>
    <message>
        <source>The cell %1 of the sheet %2 holds a text longer than %3 characters; the workbook is refused.</source>
        <translation>The cell %1 of the sheet %2 holds a text longer than %3 characters; the workbook is refused.</translation>
    </message>
</context>
</TS>
