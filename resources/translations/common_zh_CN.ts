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
<context>
    <name>InputFile</name>
    <message>
        <source> is not a regular file</source>
        <translation> 不是普通文件</translation>
    </message>
    <message>
        <source> is too large: %1 bytes, at most %2 bytes</source>
        <translation> 过大：%1 字节，最多 %2 字节</translation>
    </message>
</context>
<context>
    <name>ArchiveListing</name>
    <message>
        <source>The archive holds more than %1 entries; it is refused!</source>
        <translation>归档包含超过 %1 个条目，已拒绝！</translation>
    </message>
    <message>
        <source>The archive unpacks to %1 bytes, written twice; that needs %2 bytes free (both copies and a margin of %3 bytes kept free), but the disk has %4 bytes free; it is refused!</source>
        <translation>归档解压后为 %1 字节，需写入两次；这需要 %2 字节可用空间（两份副本加上保留的 %3 字节余量），而磁盘仅剩 %4 字节可用，已拒绝！</translation>
    </message>
    <message>
        <source>The archive is %1 bytes; copying it needs %2 bytes free (its size and a margin of %3 bytes kept free), but the disk has %4 bytes free; it is refused!</source>
        <translation>归档大小为 %1 字节；复制它需要 %2 字节可用空间（其大小加上保留的 %3 字节余量），而磁盘仅剩 %4 字节可用，已拒绝！</translation>
    </message>
</context>
<context>
    <name>SettingConfig</name>
    <message>
        <source>A stage of the production commands holds at most %1 commands; nothing was added!</source>
        <translation>生产命令的每个阶段最多容纳 %1 条命令，未添加任何命令！</translation>
    </message>
</context>
<context>
    <name>SettingFileRefusal</name>
    <message>
        <source>it is too large: %1 bytes, at most %2 bytes</source>
        <translation>文件过大：%1 字节，最多 %2 字节</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>它不是普通文件</translation>
    </message>
    <message>
        <source>it cannot be read</source>
        <translation>无法读取</translation>
    </message>
    <message>
        <source>its document type declares an entity</source>
        <translation>其文档类型声明了实体</translation>
    </message>
    <message>
        <source>its elements are nested deeper than %1 levels</source>
        <translation>其元素嵌套超过 %1 层</translation>
    </message>
    <message>
        <source>its document type holds more than %1 declarations</source>
        <translation>其文档类型包含超过 %1 条声明</translation>
    </message>
    <message>
        <source>an element holds more than %1 attributes</source>
        <translation>有元素包含超过 %1 个属性</translation>
    </message>
    <message>
        <source>it is no setting file this tool wrote: %1 (line %2, column %3)</source>
        <translation>它不是本工具写入的设置文件：%1（第 %2 行，第 %3 列）</translation>
    </message>
    <message>
        <source>stage %1 holds more than %2 commands</source>
        <translation>%1 阶段包含超过 %2 条命令</translation>
    </message>
</context>
</TS>
