<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU" sourcelanguage="en">
<context>
    <name>chart</name>
    <message>
        <source>area (square units)</source>
        <translation>площадь (квадратные единицы)</translation>
    </message>
    <message>
        <source>where 95% of the estimates fall</source>
        <translation>где лежат 95% оценок</translation>
    </message>
    <message>
        <source>95% interval (Wilson)</source>
        <translation>95% доверительный интервал (Уилсон)</translation>
    </message>
    <message>
        <source>exact area</source>
        <translation>точная площадь</translation>
    </message>
    <message>
        <source>grid expectation</source>
        <translation>ожидание по сетке</translation>
    </message>
    <message numerus="yes">
        <source>estimates of %n samples</source>
        <comment>estimates of %n sample</comment>
        <translation>
            <numerusform>оценки %n выборки</numerusform>
            <numerusform>оценки %n выборок</numerusform>
            <numerusform>оценки %n выборок</numerusform>
        </translation>
    </message>
    <message>
        <source>estimate</source>
        <translation>оценка</translation>
    </message>
    <message>
        <source>number of points N (logarithmic)</source>
        <translation>число точек N (логарифмическая шкала)</translation>
    </message>
    <message>
        <source>less the grid expectation</source>
        <translation>минус ожидание по сетке</translation>
    </message>
    <message>
        <source>exact area − grid expectation</source>
        <translation>точная площадь − ожидание по сетке</translation>
    </message>
    <message>
        <source>estimate − grid expectation</source>
        <translation>оценка − ожидание по сетке</translation>
    </message>
    <message>
        <source>root mean square of the errors from the grid expectation</source>
        <translation>среднеквадратичная ошибка относительно ожидания по сетке</translation>
    </message>
    <message>
        <source>|estimate − grid expectation|</source>
        <translation>|оценка − ожидание по сетке|</translation>
    </message>
    <message>
        <source>root mean square of the errors from the exact area</source>
        <translation>среднеквадратичная ошибка относительно точной площади</translation>
    </message>
    <message>
        <source>|estimate − exact area|</source>
        <translation>|оценка − точная площадь|</translation>
    </message>
    <message>
        <source>mean half-width of the 95% intervals (Wilson)</source>
        <translation>средняя полуширина 95% доверительных интервалов (Уилсон)</translation>
    </message>
    <message>
        <source>half-width of the 95% interval (Wilson)</source>
        <translation>полуширина 95% доверительного интервала (Уилсон)</translation>
    </message>
    <message>
        <source>1.96·256·√(p(1−p)/N), the funnel: slope −1/2</source>
        <translation>1.96·256·√(p(1−p)/N), воронка: наклон −1/2</translation>
    </message>
    <message>
        <source>256·√(p(1−p)/N), the standard deviation</source>
        <translation>256·√(p(1−p)/N), стандартное отклонение</translation>
    </message>
    <message>
        <source>|estimate − grid expectation|, each sample</source>
        <translation>|оценка − ожидание по сетке|, каждая выборка</translation>
    </message>
    <message>
        <source>4 × N, ½ the error</source>
        <translation>4 × N — ½ ошибки</translation>
    </message>
    <message>
        <source>N (logarithmic)</source>
        <translation>N (логарифмическая шкала)</translation>
    </message>
    <message>
        <source>error (square units, logarithmic)</source>
        <translation>ошибка (квадратные единицы, логарифмическая шкала)</translation>
    </message>
    <message>
        <source>the error falls like 1/√N</source>
        <translation>ошибка убывает как 1/√N</translation>
    </message>
    <message>
        <source>presses per bin (width %1)</source>
        <translation>нажатий в интервале (ширина %1)</translation>
    </message>
    <message>
        <source>normal curve of the binomial model</source>
        <translation>нормальная кривая биномиальной модели</translation>
    </message>
    <message>
        <source>estimated area (square units)</source>
        <translation>оценка площади (квадратные единицы)</translation>
    </message>
    <message>
        <source>presses</source>
        <translation>число нажатий</translation>
    </message>
</context>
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
    <message>
        <source>Studies</source>
        <translation>Исследования</translation>
    </message>
    <message>
        <source>Seed</source>
        <translation>Зерно</translation>
    </message>
    <message>
        <source>New seed</source>
        <translation>Новое зерно</translation>
    </message>
    <message>
        <source>Samples K</source>
        <translation>Выборок K</translation>
    </message>
    <message>
        <source>Presses K</source>
        <translation>Построений K</translation>
    </message>
    <message>
        <source>Convergence study</source>
        <translation>Исследование сходимости</translation>
    </message>
    <message>
        <source>Spread study</source>
        <translation>Исследование разброса</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Остановить</translation>
    </message>
    <message>
        <source>Table as CSV</source>
        <translation>Таблица в CSV</translation>
    </message>
    <message>
        <source>Chart as PNG</source>
        <translation>График в PNG</translation>
    </message>
    <message>
        <source>Chart as SVG</source>
        <translation>График в SVG</translation>
    </message>
    <message>
        <source>Record the next press</source>
        <translation>Записать следующее построение</translation>
    </message>
    <message>
        <source>The press as WebM</source>
        <translation>Построение в WebM</translation>
    </message>
    <message>
        <source>The study’s table</source>
        <translation>Таблица исследования</translation>
    </message>
    <message>
        <source>The seed is a number from 0 to %1, in decimal or with 0x in hex.</source>
        <translation>Зерно — число от 0 до %1, десятичное или шестнадцатеричное с 0x.</translation>
    </message>
    <message>
        <source>The samples K are a count from 1 to %1.</source>
        <translation>Число выборок K — от 1 до %1.</translation>
    </message>
    <message>
        <source>The presses K are a count from 1 to %1.</source>
        <translation>Число построений K — от 1 до %1.</translation>
    </message>
    <message>
        <source>Counting…</source>
        <translation>Подсчёт…</translation>
    </message>
    <message>
        <source>Counting… %1%</source>
        <translation>Подсчёт… %1%</translation>
    </message>
    <message>
        <source>The study is done.</source>
        <translation>Исследование завершено.</translation>
    </message>
    <message>
        <source>The study was stopped.</source>
        <translation>Исследование остановлено.</translation>
    </message>
    <message>
        <source>The study could not be counted.</source>
        <translation>Исследование не удалось подсчитать.</translation>
    </message>
    <message>
        <source>Warning: %1</source>
        <translation>Предупреждение: %1</translation>
    </message>
    <message>
        <source>The table shows the first %1 of the %2 rows; the CSV has them all.</source>
        <translation>В таблице первые %1 из %2 строк; в CSV — все.</translation>
    </message>
    <message>
        <source>The next press will be recorded.</source>
        <translation>Следующее построение будет записано.</translation>
    </message>
    <message>
        <source>The press is recorded.</source>
        <translation>Построение записано.</translation>
    </message>
    <message>
        <source>N (points)</source>
        <translation>N (точек)</translation>
    </message>
    <message>
        <source>estimate</source>
        <translation>оценка</translation>
    </message>
    <message>
        <source>presses</source>
        <translation>построения</translation>
    </message>
    <message>
        <source>the estimate and its 95% interval</source>
        <translation>оценка и её 95% доверительный интервал</translation>
    </message>
    <message>
        <source>the samples’ estimates</source>
        <translation>оценки выборок</translation>
    </message>
    <message>
        <source>the presses’ estimates</source>
        <translation>оценки построений</translation>
    </message>
    <message>
        <source>normal curve of the binomial model</source>
        <translation>нормальная кривая биномиальной модели</translation>
    </message>
    <message>
        <source>grid expectation, and where 95% of the estimates fall</source>
        <translation>ожидание по сетке и полоса, где лежат 95% оценок</translation>
    </message>
    <message>
        <source>estimate and its 95% interval</source>
        <translation>оценка и её 95% интервал</translation>
    </message>
    <message>
        <source>The curve as a table</source>
        <translation>Кривая в виде таблицы</translation>
    </message>
    <message>
        <source>The errors as a table</source>
        <translation>Ошибки в виде таблицы</translation>
    </message>
    <message>
        <source>The running estimate of the last press</source>
        <translation>Текущая оценка последнего построения</translation>
    </message>
    <message>
        <source>Estimate %1 after %2 points, %3 counted; 95% interval %4 to %5</source>
        <translation>Оценка %1; нарисовано точек: %2, засчитано: %3; 95% интервал от %4 до %5</translation>
    </message>
    <message>
        <source>No press yet.</source>
        <translation>Построений ещё не было.</translation>
    </message>
</context>
<context>
    <name>picture</name>
    <message>
        <source>estimate %1 × %2 / %3 = %4</source>
        <translation>оценка %1 × %2 / %3 = %4</translation>
    </message>
    <message>
        <source>%1 counted</source>
        <translation>засчитано: %1</translation>
    </message>
    <message>
        <source>%1 not counted</source>
        <translation>не засчитано: %1</translation>
    </message>
    <message numerus="yes">
        <source>N = %n points:</source>
        <comment>N = %n point:</comment>
        <translation>
            <numerusform>N = %n точка:</numerusform>
            <numerusform>N = %n точки:</numerusform>
            <numerusform>N = %n точек:</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n points so far:</source>
        <comment>%n point so far:</comment>
        <translation>
            <numerusform>выбрана %n точка:</numerusform>
            <numerusform>выбраны %n точки:</numerusform>
            <numerusform>выбрано %n точек:</numerusform>
        </translation>
    </message>
    <message>
        <source>, exact area %1</source>
        <translation>, точная площадь %1</translation>
    </message>
</context>
<context>
    <name>studies</name>
    <message>
        <source>yes</source>
        <translation>да</translation>
    </message>
    <message>
        <source>no</source>
        <translation>нет</translation>
    </message>
    <message>
        <source>seed</source>
        <translation>зерно</translation>
    </message>
    <message>
        <source>mode</source>
        <translation>режим</translation>
    </message>
    <message>
        <source>N</source>
        <translation>N</translation>
    </message>
    <message>
        <source>count</source>
        <translation>засчитано</translation>
    </message>
    <message>
        <source>area</source>
        <translation>площадь</translation>
    </message>
    <message>
        <source>estimate</source>
        <translation>оценка</translation>
    </message>
    <message>
        <source>error (exact)</source>
        <translation>ошибка (точная площадь)</translation>
    </message>
    <message>
        <source>error (grid)</source>
        <translation>ошибка (сетка)</translation>
    </message>
    <message>
        <source>95% interval</source>
        <translation>95% доверительный интервал</translation>
    </message>
    <message>
        <source>press</source>
        <translation>нажатие</translation>
    </message>
    <message>
        <source>holds grid</source>
        <translation>содержит ожидание</translation>
    </message>
    <message>
        <source>holds exact</source>
        <translation>содержит точную</translation>
    </message>
    <message>
        <source>triangle A(%1, %2) B(%3, %2) C(%4, %5), right triangle P(%6, %7) with sides %8 and %9</source>
        <translation>треугольник A(%1, %2) B(%3, %2) C(%4, %5), прямоугольный треугольник P(%6, %7) с катетами %8 и %9</translation>
    </message>
    <message>
        <source>, mode %1, seed %2</source>
        <translation>, режим %1, зерно %2</translation>
    </message>
    <message>
        <source>Convergence of the estimate: %1</source>
        <translation>Сходимость оценки: %1</translation>
    </message>
    <message numerus="yes">
        <source>Convergence of %n samples, each after the last: %1</source>
        <comment>Convergence of %n sample, each after the last: %1</comment>
        <translation>
            <numerusform>Сходимость %n выборки, каждая после предыдущей: %1</numerusform>
            <numerusform>Сходимость %n выборок, каждая после предыдущей: %1</numerusform>
            <numerusform>Сходимость %n выборок, каждая после предыдущей: %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Spread of %n presses</source>
        <comment>Spread of %n press</comment>
        <translation>
            <numerusform>Разброс %n нажатия</numerusform>
            <numerusform>Разброс %n нажатий</numerusform>
            <numerusform>Разброс %n нажатий</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> of %n points: %1</source>
        <comment> of %n point: %1</comment>
        <translation>
            <numerusform> по %n точке: %1</numerusform>
            <numerusform> по %n точки: %1</numerusform>
            <numerusform> по %n точек: %1</numerusform>
        </translation>
    </message>
    <message>
        <source>mean %1, standard deviation %2; the binomial model predicts %3</source>
        <translation>среднее %1, стандартное отклонение %2; биномиальная модель предсказывает %3</translation>
    </message>
    <message>
        <source>the 95% interval holds the grid expectation in %1 of the presses, the exact area in %2</source>
        <translation>95% доверительный интервал содержит ожидание по сетке в %1 нажатий, точную площадь — в %2</translation>
    </message>
</context>
</TS>
