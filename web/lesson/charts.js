// The panel's charts, drawn by Observable Plot as SVG elements (which the
// page can save as they are, or draw onto a canvas for a PNG). This module
// and the library come in one bundle that the panel loads only when it first
// draws a chart.
import * as Plot from '@observablehq/plot';

export { Plot };
