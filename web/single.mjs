// Turns the built page folder into one self-contained HTML file that works
// opened from the disk (file://), where a browser fetches nothing and starts
// no worker from a file: the style sheet and the page's script are inlined,
// the fonts and the icon become data URLs, and the worker is started from a
// Blob of its own script, the module's script and the WebAssembly in base64.
// The page's own files stay as they are; what this adds is said below.
//
//   node web/single.mjs SITE_DIR OUTPUT.html
import { readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';

const [site, output] = process.argv.slice(2);
if (!site || !output) {
  console.error('usage: node web/single.mjs SITE_DIR OUTPUT.html');
  process.exit(2);
}

const kTypes = {
  '.css': 'text/css',
  '.js': 'text/javascript',
  '.svg': 'image/svg+xml',
  '.woff2': 'font/woff2',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
};

function Fail(message) {
  console.error(`web/single.mjs: ${message}`);
  process.exit(1);
}

function Read(name, encoding) {
  try {
    return readFileSync(path.join(site, name), encoding);
  } catch {
    return Fail(`the page refers to ${name}, which is not in ${site}`);
  }
}

function DataUrl(name) {
  const type = kTypes[path.extname(name)];
  if (!type) Fail(`no media type known for ${name}`);
  return `data:${type};base64,${Read(name).toString('base64')}`;
}

// Text that goes inside a <script> or <style> element, where the HTML parser
// ends the element at its closing tag whatever the text means.
function RawText(text, element, name) {
  if (new RegExp(`</${element}|<!--`, 'i').test(text))
    Fail(`${name} cannot be inlined: it holds </${element} or <!--`);
  return text;
}

// A module of the folder as a data URL, with the modules it imports from the
// folder (import … from './chunk.js', and import('./charts.js') for those it
// loads only when it needs them) made data URLs in turn, each by its path
// from the module's own folder.
function ModuleUrl(name) {
  const folder = path.posix.dirname(name);
  const text = Read(name, 'utf8').replace(
    /\b(from\s*|import\s*\(\s*|import\s*)(['"])\.\/([^'"]+)\2/g,
    (all, head, quote, imported) => `${head}"${ModuleUrl(path.posix.join(folder, imported))}"`,
  );
  // The text as it stands, but for what a URL or the string that holds it
  // would take otherwise (a URL drops tabs and line ends); not in base64,
  // which would make a module held in a module held in another 1.33³ times
  // its size.
  const escaped = text.replace(
    /[%#'"\\<\t\n\r]/g,
    (c) => `%${c.charCodeAt(0).toString(16).padStart(2, '0').toUpperCase()}`,
  );
  return `data:text/javascript,${escaped}`;
}

const kAttribute = (name) => new RegExp(`\\b${name}="([^"]*)"`);
const Attribute = (tag, name) => tag.match(kAttribute(name))?.[1];

let html = Read('index.html', 'utf8');
let pageScript = null;

// Every <link> the page has: the preloads go (a data URL needs none), the
// style sheet is inlined with the files it names, the icon becomes data.
html = html.replace(/<link\b[^>]*>\n?/g, (tag) => {
  const rel = Attribute(tag, 'rel');
  const href = Attribute(tag, 'href');
  if (rel === 'preload') return '';
  if (rel === 'stylesheet') {
    const css = Read(href, 'utf8').replace(/url\("([^"]+)"\)/g, (all, name) =>
      name.startsWith('data:')
        ? all
        : `url("${DataUrl(path.posix.join(path.posix.dirname(href), name))}")`,
    );
    return `<style>\n${RawText(css, 'style', href)}</style>\n`;
  }
  if (rel === 'icon') return tag.replace(kAttribute('href'), `href="${DataUrl(href)}"`);
  return Fail(`a <link rel="${rel}"> that a single file cannot hold: ${tag}`);
});

// The page's one script, a module: inlined at the end of the body it runs,
// as a module does, once the document is parsed. The modules it imports from
// the folder (form1.js, lesson/panel.js) come as data URLs, which a module may import.
html = html.replace(/<script\b[^>]*\bsrc="([^"]+)"[^>]*><\/script>\n?/g, (tag, name) => {
  if (pageScript !== null) Fail(`more than one script: ${name}`);
  if (Attribute(tag, 'type') !== 'module') Fail(`${name} is not a module`);
  pageScript = Read(name, 'utf8').replace(
    /^(import\b[^'"\n]*)'\.\/([^']+)'/gm,
    (all, head, imported) => `${head}'${ModuleUrl(imported)}'`,
  );
  return '';
});
if (pageScript === null) Fail('index.html names no script');
const leftover = html.match(/\b(?:src|href)="(?!data:|#|https?:)[^"]+"/);
if (leftover) Fail(`index.html still refers to a file: ${leftover[0]}`);

// Each worker's script, with its module's script before it and the
// WebAssembly handed to the module rather than fetched. It is wrapped in a
// function whose parameters stand in for the two names by which the worker
// loads files: importScripts (the module is already here) and the module's
// factory (which now gets the WebAssembly's bytes).
const kWorkers = [
  { script: 'worker.js', module: 'mcarea.js', factory: 'McareaModule' },
  { script: 'studyworker.js', module: 'mcarea-studies.js', factory: 'McareaStudies' },
  { script: 'lessonworker.js', module: 'mcarea-lesson.js', factory: 'McareaLessonModule' },
];
// The lesson's catalogues, which a module loads only for its language
// (language.js), handed to each module with its WebAssembly.
const kCatalogues = ['mcarea_ru.qm'];
const workerSources = kWorkers.map(({ script, module, factory }) => {
  const workerScript = Read(script, 'utf8');
  if (!workerScript.includes(`importScripts('${module}')`))
    Fail(`${script} no longer loads ${module}`);
  const wasm = module.replace(/\.js$/, '.wasm');
  return `${Read(module, 'utf8')}
;((importScripts, ${factory}) => {
${workerScript}
})((...names) => {
  if (names.some((name) => name !== '${module}')) throw new Error(\`not in the single file: \${names}\`);
}, (settings) => ${factory}({
  ...settings,
  wasmBinary: Uint8Array.from(atob('${Read(wasm).toString('base64')}'), (c) => c.charCodeAt(0)),
  catalogues: { ${kCatalogues.map((name) => `'${name}': Uint8Array.from(atob('${Read(name).toString('base64')}'), (c) => c.charCodeAt(0))`).join(', ')} },
}));
`;
});

// The licences of the page and of its fonts, which travel with them.
const licences = ['LICENSE', 'fonts/LICENSE'].map(
  (name) =>
    `<script type="text/plain" id="Licence-${name.replace(/\W/g, '-')}">\n${RawText(Read(name, 'utf8'), 'script', name)}</script>\n`,
);

const kStarter = `<script>
'use strict';
// The single file's workers: each script is the text of an element above, run
// from a Blob, since a browser starts no worker from a file.
{
  const urls = new Map(${JSON.stringify(kWorkers.map(({ script }) => script))}.map((name, k) => {
    const source = document.getElementById(\`WorkerSource\${k}\`).textContent;
    return [name, URL.createObjectURL(new Blob([source], { type: 'text/javascript' }))];
  }));
  const PageWorker = Worker;
  window.Worker = class extends PageWorker {
    constructor(name, options) { super(urls.get(name) ?? name, options); }
  };
}
</script>
`;

const workerElements = workerSources.map(
  (source, k) =>
    `<script type="text/plain" id="WorkerSource${k}">\n${RawText(source, 'script', kWorkers[k].script)}</script>\n`,
);
const tail = `${licences.join('')}${workerElements.join('')}${kStarter}<script type="module">
${RawText(pageScript, 'script', 'the page script')}</script>
</body>`;
if (!html.includes('</body>')) Fail('index.html has no </body>');
html = html.replace('</body>', () => tail);
writeFileSync(output, html);
