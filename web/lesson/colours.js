// The colours of the charts' marks, which their legends show beside them.
export const kChartColours = {
  estimate: '#0b57d0',
  previous: '#7a7a7a',
  exact: '#b3261e',
  grid: '#146c2e',
};
