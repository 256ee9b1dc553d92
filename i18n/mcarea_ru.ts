<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU" sourcelanguage="en">
<context>
    <name>lesson</name>
    <message>
        <source>exact area:</source>
        <translation>точная площадь:</translation>
    </message>
    <message>
        <source>grid expectation:</source>
        <translation>ожидание по сетке:</translation>
    </message>
    <message>
        <source>95% interval:</source>
        <translation>95% доверительный интервал:</translation>
    </message>
    <message>
        <source> (no mode: no point is counted)</source>
        <translation> (режим не выбран: ни одна точка не засчитывается)</translation>
    </message>
    <message>
        <source>(%1 of the %2 pixels)</source>
        <translation>(%1 из %2 пикселей)</translation>
    </message>
    <message numerus="yes">
        <source>%1 to %2 (Wilson, %3 of %n points), %4</source>
        <comment>%1 to %2 (Wilson, %3 of %n point), %4</comment>
        <translation>
            <numerusform>от %1 до %2 (по Уилсону, %3 из %n точки), %4</numerusform>
            <numerusform>от %1 до %2 (по Уилсону, %3 из %n точек), %4</numerusform>
            <numerusform>от %1 до %2 (по Уилсону, %3 из %n точек), %4</numerusform>
        </translation>
    </message>
    <message>
        <source>none: no points were sampled</source>
        <translation>нет: не выбрано ни одной точки</translation>
    </message>
    <message>
        <source>holds the grid expectation and the exact area</source>
        <translation>содержит и ожидание по сетке, и точную площадь</translation>
    </message>
    <message>
        <source>holds the grid expectation, not the exact area</source>
        <translation>содержит ожидание по сетке, но не точную площадь</translation>
    </message>
    <message>
        <source>misses the grid expectation, holds the exact area</source>
        <translation>не содержит ожидания по сетке, но содержит точную площадь</translation>
    </message>
    <message>
        <source>misses the grid expectation and the exact area</source>
        <translation>не содержит ни ожидания по сетке, ни точной площади</translation>
    </message>
    <message>
        <source>note: the containment test&apos;s 32-bit edge values wrap for these coordinates</source>
        <translation>примечание: при этих координатах 32-битные значения рёбер в проверке попадания переполняются</translation>
    </message>
    <message>
        <source>%1; the</source>
        <translation>%1;</translation>
    </message>
    <message>
        <source>      grid expectation follows the wrapped test, the exact area the geometry</source>
        <translation>            ожидание по сетке следует переполненной проверке, точная площадь — геометрии</translation>
    </message>
    <message>
        <source>exact area %1, grid expectation %2 %3</source>
        <translation>точная площадь %1, ожидание по сетке %2 %3</translation>
    </message>
</context>
<context>
    <name>panel</name>
    <message>
        <source>Lesson</source>
        <translation>Урок</translation>
    </message>
    <message>
        <source>The running estimate</source>
        <translation>Текущая оценка</translation>
    </message>
    <message>
        <source>Points drawn</source>
        <translation>Нарисовано точек</translation>
    </message>
    <message>
        <source>Counted</source>
        <translation>Засчитано</translation>
    </message>
    <message>
        <source>Estimate</source>
        <translation>Оценка</translation>
    </message>
    <message>
        <source>95% interval</source>
        <translation>95% интервал</translation>
    </message>
    <message>
        <source>Exact area</source>
        <translation>Точная площадь</translation>
    </message>
    <message>
        <source>Grid expectation</source>
        <translation>Ожидание по сетке</translation>
    </message>
    <message>
        <source>exact area</source>
        <translation>точная площадь</translation>
    </message>
    <message>
        <source>grid expectation</source>
        <translation>ожидание по сетке</translation>
    </message>
    <message>
        <source>the previous press</source>
        <translation>прошлое</translation>
    </message>
    <message>
        <source>this press</source>
        <translation>текущее</translation>
    </message>
    <message>
        <source>The estimate against the points drawn, on a logarithmic axis</source>
        <translation>Оценка в зависимости от числа нарисованных точек, ось точек логарифмическая</translation>
    </message>
    <message>
        <source>What was counted</source>
        <translation>Что было засчитано</translation>
    </message>
    <message>
        <source>The lesson lines of the last press</source>
        <translation>Строки урока для последнего построения</translation>
    </message>
    <message>
        <source>The press is running.</source>
        <translation>Идёт построение.</translation>
    </message>
    <message>
        <source>The first %1 of the press&apos;s %2 points.</source>
        <translation>Первые %1 из %2 точек построения.</translation>
    </message>
    <message>
        <source>All %1 points of the press.</source>
        <translation>Все точки построения: %1.</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 из %2</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>от %1 до %2</translation>
    </message>
    <message>
        <source>The last press failed: nothing was counted.</source>
        <translation>Последнее построение не удалось: ничего не засчитано.</translation>
    </message>
</context>
</TS>
