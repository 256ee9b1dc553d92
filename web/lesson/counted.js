// What the press counted: the plot square in the lesson style (the figure
// shaded, the counted points in the point colour, the others grey, the axes
// and outlines on top) for the press's first points, up to kCountedLimit,
// drawn by the core in the counting worker, with its legend in the words of
// mcarea-cli's lesson picture.
import { Element } from './shared.js';
import { Text } from './texts.js';

// Enough points to see the figure fill in, few enough that the picture
// comes at once.
export const kCountedLimit = 100000;

export class CountedPicture {
  constructor(place) {
    this.press = 0;
    this.canvas = Element('canvas', {
      id: 'CountedCanvas',
      width: 560,
      height: 560,
      role: 'img',
      'aria-labelledby': 'PanelCountedTitle CountedLegend',
    });
    this.note = Element('p', { id: 'CountedNote' }, Text('No press yet.'));
    this.legend = Element('div', { id: 'CountedLegend', className: 'legend' });
    place.append(this.canvas, this.note, this.legend);
  }

  // Draws the press that the counter has begun to count (begun: what
  // RunningBegin answered).
  async Show(counter, begun, colourIndex) {
    const press = ++this.press;
    const picture = await counter.Call('CountedPicture', { limit: kCountedLimit, colourIndex });
    if (press !== this.press || !picture) return;
    const { side, pixels } = picture;
    this.canvas.width = side;
    this.canvas.height = side;
    const image = new ImageData(
      new Uint8ClampedArray(pixels.buffer, pixels.byteOffset, side * side * 4),
      side,
      side,
    );
    this.canvas.getContext('2d').putImageData(image, 0, 0);
    this.note.textContent =
      picture.points < begun.points
        ? Text("The first %1 of the press's %2 points.", picture.points, begun.points)
        : Text('All %1 points of the press.', picture.points);
    // A swatch and its words, kept together on a line.
    const key = (colour, text) => {
      const box = Element('span', { className: 'box', 'aria-hidden': 'true' });
      box.style.background = colour;
      return Element('span', { className: 'key' }, box, text);
    };
    this.legend.replaceChildren(
      Element(
        'div',
        {},
        picture.lead,
        ' ',
        key(picture.countedColour, picture.counted),
        ' ',
        key(picture.missedColour, picture.missed),
      ),
      Element('div', {}, picture.tail),
    );
  }

  Clear(note) {
    ++this.press;
    this.canvas.getContext('2d').clearRect(0, 0, this.canvas.width, this.canvas.height);
    this.note.textContent = note;
    this.legend.replaceChildren();
  }
}
