// The panel's words. Every text of the panel goes through Text, in English
// with %1, %2 … for its numbers; in another language the catalogue's
// translation of the context "panel" takes its place, as the panel's worker
// reads it (lessonworker.js names every text it translates).
let words = {};

// The panel's words in the browser's language, by their English.
export function SetWords(translated) {
  words = translated;
}

export function Text(english, ...values) {
  return (words[english] ?? english).replace(/%(\d)/g, (all, k) => String(values[Number(k) - 1]));
}
