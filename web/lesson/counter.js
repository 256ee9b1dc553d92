// The panel's worker (lessonworker.js), with the panel's core, in which the
// running count of a press is kept while the press's worker draws it, so
// that the count costs the press nothing. Its calls are answered in the
// order they were made.
export class Counter {
  constructor() {
    this.waiting = [];
    this.worker = new Worker('lessonworker.js');
    this.worker.addEventListener('message', (event) => {
      const message = event.data;
      if ('answer' in message) this.waiting.shift()?.(message.answer);
      else if (message.failed) this.Fail();
    });
    this.worker.addEventListener('error', (event) => {
      event.preventDefault();
      this.Fail();
    });
  }

  // What the panel core's `call` gives for `argument`; null once the
  // worker has failed (its core did not load, or stopped).
  Call(call, argument) {
    if (!this.worker) return Promise.resolve(null);
    return new Promise((resolve) => {
      this.waiting.push(resolve);
      this.worker.postMessage({ call, argument });
    });
  }

  Fail() {
    this.End();
  }

  End() {
    this.worker?.terminate();
    this.worker = null;
    for (const resolve of this.waiting.splice(0)) resolve(null);
  }
}
