// The panel's charts, drawn by Observable Plot as SVG elements (which the
// page can save as they are, or draw onto a canvas for a PNG). This module
// and the library come in one bundle that the panel loads only when it first
// draws a chart.
import { areaY, dot, line, plot, rectY, ruleX, ruleY, text } from '@observablehq/plot';
import { kChartColours } from './colours.js';

// The parts of the library that the panel's charts use, and only those, so
// that the bundle leaves out the rest (a chart that needs another names it
// here).
export const Plot = { areaY, dot, line, plot, rectY, ruleX, ruleY, text };

// The running estimate: the estimate against the points drawn on a
// logarithmic axis from 1 to `points`, its 95% interval as a band, the
// previous press's curve faint beneath it, and the exact area and the grid
// expectation as lines.
export function RunningChart({ measures, previous, points, exact, grid, texts }) {
  const c = kChartColours;
  // The interval of the first points spans most of the square's area; the
  // scale follows it from 100 points on, where the curve is read, and the
  // marks are clipped to it.
  const shown = [...measures, ...previous].filter((at) => at.points >= 100);
  const ends = shown.flatMap((at) => [at.low ?? at.estimate, at.high ?? at.estimate]);
  const domain =
    ends.length > 0 ? [Math.min(exact, grid, ...ends), Math.max(exact, grid, ...ends)] : undefined;
  return Plot.plot({
    width: 440,
    height: 260,
    marginLeft: 48,
    style: { fontFamily: 'inherit', fontSize: '11px', background: 'transparent' },
    x: {
      type: 'log',
      domain: [1, Math.max(points, 10)],
      label: texts.x,
      labelArrow: 'none',
      grid: true,
    },
    y: { label: texts.y, labelArrow: 'none', grid: true, nice: true, domain },
    clip: true,
    marks: [
      Plot.line(previous, {
        x: 'points',
        y: 'estimate',
        stroke: c.previous,
        strokeOpacity: 0.4,
      }),
      Plot.areaY(measures, {
        x: 'points',
        y1: 'low',
        y2: 'high',
        fill: c.estimate,
        fillOpacity: 0.15,
      }),
      Plot.ruleY([exact], { stroke: c.exact, strokeDasharray: '6 3' }),
      Plot.ruleY([grid], { stroke: c.grid, strokeDasharray: '2 3' }),
      Plot.line(measures, { x: 'points', y: 'estimate', stroke: c.estimate, strokeWidth: 1.5 }),
      Plot.dot(measures.slice(-1), { x: 'points', y: 'estimate', fill: c.estimate, r: 3 }),
    ],
  });
}
