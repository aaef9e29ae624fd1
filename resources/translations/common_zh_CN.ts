<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>DialogSeam</name>
    <message>
        <source>Warn</source>
        <translation>警告</translation>
    </message>
</context>
</TS>
