// The panel's part that follows a press: the running estimate and what was
// counted, with the worker that counts (lessonworker.js), started with the
// first press. The panel loads this module then, so that the page's first
// load does not carry it.
import { CountedPicture, kCountedLimit } from './counted.js';
import { Counter } from './counter.js';
import { RunningEstimate } from './running.js';
import { Text } from './texts.js';
import kStyle from './live.css';

export class LivePanel {
  // counter: the panel's worker where it has started already (words.js).
  constructor(places, counter) {
    if (!document.getElementById('LiveStyle'))
      document.head.append(
        Object.assign(document.createElement('style'), { id: 'LiveStyle', textContent: kStyle }),
      );
    this.counter = counter ?? new Counter();
    this.running = new RunningEstimate(places.running);
    this.counted = new CountedPicture(places.counted);
    this.press = null; // its colour, and whether its picture is drawn
  }

  // A press of Build has begun: its request and the seed it begins at.
  PressBegan(request) {
    const begun = this.running.PressBegan(request, this.counter);
    this.press = { colourIndex: request.colourIndex, begun, pictured: false };
    // A press that samples no point leaves the last picture, as it leaves
    // the last curve.
    begun.then((figure) => {
      if (figure && this.press?.begun === begun) this.counted.Clear(Text('The press is running.'));
    });
  }

  // A frame of the press shows its first `points` points.
  Frame(points) {
    this.running.Frame(points);
    if (points >= kCountedLimit) this.ShowCounted();
  }

  PressEnded(answer) {
    this.running.PressEnded(answer);
    if (answer.failure === null) this.ShowCounted();
    else
      this.press?.begun.then((figure) => {
        if (figure) this.counted.Clear(Text('The last press failed: nothing was counted.'));
      });
  }

  // The picture of what the press counted, once it has drawn the points the
  // picture shows (or has ended).
  ShowCounted() {
    if (!this.press || this.press.pictured) return;
    this.press.pictured = true;
    const { colourIndex, begun } = this.press;
    begun.then((figure) => {
      if (figure) this.counted.Show(this.counter, figure, colourIndex);
    });
  }

  End() {
    this.running.End();
    this.counter.End();
  }
}
