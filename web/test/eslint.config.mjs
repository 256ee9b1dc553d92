// The lint of the page's JavaScript (scripts/format --check runs it with this
// file from web/, so that page.js and worker.js are in its reach).
import js from '@eslint/js';
import globals from 'globals';

export default [
  js.configs.recommended,
  {
    rules: {
      eqeqeq: 'error',
      'no-unused-expressions': 'error',
      'no-var': 'error',
      'prefer-const': 'error',
    },
  },
  {
    // A module: it imports form1.js, which the page's build writes.
    files: ['page.js'],
    languageOptions: { sourceType: 'module', globals: globals.browser },
  },
  {
    // The lesson panel's modules, which the build bundles into lesson/.
    files: ['lesson/*.js'],
    languageOptions: { sourceType: 'module', globals: globals.browser },
  },
  {
    files: ['worker.js'],
    languageOptions: {
      sourceType: 'script',
      // McareaModule is the factory that mcarea.js, the built core, defines.
      globals: { ...globals.worker, McareaModule: 'readonly' },
    },
  },
  {
    files: ['studyworker.js'],
    languageOptions: {
      sourceType: 'script',
      // McareaStudies is the factory that mcarea-studies.js, the built studies, defines.
      globals: { ...globals.worker, McareaStudies: 'readonly' },
    },
  },
  {
    files: ['lessonworker.js'],
    languageOptions: {
      sourceType: 'script',
      // The factory that mcarea-lesson.js, the lesson panel's core, defines.
      globals: { ...globals.worker, McareaLessonModule: 'readonly' },
    },
  },
  {
    // Emscripten's --post-js: code inside each module's factory, where Module is the module.
    files: ['language.js'],
    languageOptions: { sourceType: 'script', globals: { ...globals.worker, Module: 'writable' } },
  },
  {
    files: ['single.mjs'],
    languageOptions: { sourceType: 'module', globals: globals.node },
  },
  {
    files: ['test/*.mjs'],
    // Functions handed to page.evaluate run in the page, hence the browser's names.
    languageOptions: { sourceType: 'module', globals: { ...globals.node, ...globals.browser } },
  },
];
