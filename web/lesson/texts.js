// The panel's words. Every text of the panel goes through Text, in English
// with %1, %2 … for its numbers, so that the catalogue's translation of the
// context "panel" takes its place in one step.
let translate = (text) => text;

// The translation of the panel's texts, once the catalogue is at hand.
export function SetTranslation(translation) {
  translate = translation;
}

export function Text(english, ...values) {
  return translate(english).replace(/%(\d)/g, (all, k) => String(values[Number(k) - 1]));
}
