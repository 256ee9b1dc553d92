// The panel in the browser's language, where it is not English: the panel's
// worker, started at once rather than with the first press, reads the
// catalogue and translates the panel's words, which the panel is then built
// in. The worker goes on as the panel's counter.
import { Counter } from './counter.js';
import { SetWords } from './texts.js';

// The worker, and the language its words are in ("en" where there is no
// catalogue for the browser's language).
export async function LoadWords() {
  const counter = new Counter();
  const answer = await counter.Call('PanelWords');
  if (answer) SetWords(answer.words);
  return { counter, language: answer?.language ?? 'en' };
}
