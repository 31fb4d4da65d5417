<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>RetranslateProbe</name>
    <message>
        <source>Connect</source>
        <translation>Подключить</translation>
    </message>
</context>
</TS>
