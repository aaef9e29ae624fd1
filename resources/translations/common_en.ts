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
</TS>
