// Part of the page's modules that word the lesson (emcc --post-js; see
// web/CMakeLists.txt): the worker that loads one calls UseBrowserLanguage once,
// and the module words the lesson in the browser's language from then on
// (see language.cpp). The catalogue, a file of the site, is loaded only for
// a language that has one, so that an English first load stays as it was;
// the single file hands it over in the module's settings instead
// (catalogues, by name). Without it the texts stay English. Written for
// emscripten's own minifier, which takes no optional chaining.
Module['UseBrowserLanguage'] = async () => {
  const language = navigator.language;
  const name = Module['CatalogueFor'](language);
  const given = name && Module['catalogues'] ? Module['catalogues'][name] : null;
  const catalogue =
    given ||
    (name
      ? await fetch(name)
          .then((response) => (response.ok ? response.arrayBuffer() : null))
          .catch(() => null)
      : null);
  return Module['SetLanguage'](language, new Uint8Array(catalogue || 0));
};
