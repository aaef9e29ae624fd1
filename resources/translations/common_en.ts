<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>DialogSeam</name>
    <message>
        <source>Warn</source>
        <translation>Warn</translation>
    </message>
</context>
<context>
    <name>InputFile</name>
    <message>
        <source> is not a regular file</source>
        <translation> is not a regular file</translation>
    </message>
    <message>
        <source> is too large: %1 bytes, at most %2 bytes</source>
        <translation> is too large: %1 bytes, at most %2 bytes</translation>
    </message>
</context>
<context>
    <name>ArchiveListing</name>
    <message>
        <source>The archive holds more than %1 entries; it is refused!</source>
        <translation>The archive holds more than %1 entries; it is refused!</translation>
    </message>
    <message>
        <source>The archive unpacks to %1 bytes, written twice; that needs %2 bytes free (both copies and a margin of %3 bytes kept free), but the disk has %4 bytes free; it is refused!</source>
        <translation>The archive unpacks to %1 bytes, written twice; that needs %2 bytes free (both copies and a margin of %3 bytes kept free), but the disk has %4 bytes free; it is refused!</translation>
    </message>
    <message>
        <source>The archive is %1 bytes; copying it needs %2 bytes free (its size and a margin of %3 bytes kept free), but the disk has %4 bytes free; it is refused!</source>
        <translation>The archive is %1 bytes; copying it needs %2 bytes free (its size and a margin of %3 bytes kept free), but the disk has %4 bytes free; it is refused!</translation>
    </message>
</context>
<context>
    <name>SettingConfig</name>
    <message>
        <source>A stage of the production commands holds at most %1 commands; nothing was added!</source>
        <translation>A stage of the production commands holds at most %1 commands; nothing was added!</translation>
    </message>
</context>
<context>
    <name>SettingFileRefusal</name>
    <message>
        <source>it is too large: %1 bytes, at most %2 bytes</source>
        <translation>it is too large: %1 bytes, at most %2 bytes</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>it is not a regular file</translation>
    </message>
    <message>
        <source>it cannot be read</source>
        <translation>it cannot be read</translation>
    </message>
    <message>
        <source>its document type declares an entity</source>
        <translation>its document type declares an entity</translation>
    </message>
    <message>
        <source>its elements are nested deeper than %1 levels</source>
        <translation>its elements are nested deeper than %1 levels</translation>
    </message>
    <message>
        <source>its document type holds more than %1 declarations</source>
        <translation>its document type holds more than %1 declarations</translation>
    </message>
    <message>
        <source>an element holds more than %1 attributes</source>
        <translation>an element holds more than %1 attributes</translation>
    </message>
    <message>
        <source>it is no setting file this tool wrote: %1 (line %2, column %3)</source>
        <translation>it is no setting file this tool wrote: %1 (line %2, column %3)</translation>
    </message>
    <message>
        <source>stage %1 holds more than %2 commands</source>
        <translation>stage %1 holds more than %2 commands</translation>
    </message>
</context>
</TS>
