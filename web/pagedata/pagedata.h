// The facts of the C++ that the page shows: the window's layout, fonts and
// field captions, the colour selector's items, the content's size and its
// background. Written out when the page is built, as a module that page.js
// imports and a stylesheet beside page.css, so that the page holds no copy.
#pragma once

#include <string>

namespace mcarea::web {

// All of it as one JSON object:
//   content        {width, height, background}, the background as "#rrggbb"
//   windowFont     the name of the font of controls that name none
//   fonts          {name: {height, bold, colour}}, colour "#rrggbb" or null
//                  for the system's window text
//   controls       [{name, kind, left, top, width, height, caption, font, tab}]
//                  in creation order; kind is image, label, button, edit,
//                  radio or combo; font "" and tab -1 for none
//   wrappedLabel   the label whose caption wraps
//   fieldCaptions  [{field, caption, vertex}], vertex "" for none
//   colourItems    the colour selector's items, in order
std::string PageDataJson();

// The module: the object above as its default export.
std::string PageDataModule();

// The stylesheet: the background, the content's size and the window font's
// height as custom properties (--clBtnFace, --content-width, --content-height,
// --window-font-size), and one rule for each font, #Form1 .F1 ...
std::string PageDataStyles();

}  // namespace mcarea::web
