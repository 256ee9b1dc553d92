// The window of mcarea as a page: the 37 controls of the desktop window at
// their places, its keyboard, the press of Build in a worker that runs the
// estimation core, and the error box. The page holds no rule of the
// estimation: every text it shows after a press comes from the core.
// What the window is made of comes from the C++'s own tables, written into
// form1.js as the page is built: the controls with their places, captions,
// fonts and tab places, the labels that caption the fields, the colour items
// and the content's size.
import kForm1 from './form1.js';
import * as Panel from './lesson/panel.js';

const kControls = kForm1.controls;
const kColourItems = kForm1.colourItems;

const controls = {}; // name -> the element that takes the focus (or shows)
const tabOrder = []; // names of the controls that can take the focus, tab order
let busy = false;
let worker = null;
let coreReady = false; // the worker has loaded the core and can take a press
let coreFailure = null; // why the core could not be loaded, as the error box says it
let pressesEnded = 0; // presses ended, and runs of the program ended, so far

// --- The combo box: an editable field over a list of the colour items ------

class ComboBox {
  constructor(box) {
    this.index = -1;
    this.field = document.createElement('input');
    this.field.type = 'text';
    this.field.id = box.dataset.name;
    this.field.autocomplete = 'off';
    this.field.spellcheck = false;
    this.field.setAttribute('role', 'combobox');
    this.field.setAttribute('aria-expanded', 'false');
    this.field.setAttribute('aria-autocomplete', 'inline');
    this.field.setAttribute('aria-controls', `${this.field.id}List`);
    this.drop = document.createElement('button');
    this.drop.type = 'button';
    this.drop.className = 'drop';
    this.drop.tabIndex = -1;
    this.drop.textContent = '▼';
    this.drop.setAttribute('aria-hidden', 'true');
    this.list = document.createElement('ul');
    this.list.id = `${this.field.id}List`;
    this.list.setAttribute('role', 'listbox');
    this.list.setAttribute('aria-labelledby', `${this.field.id}`);
    this.list.lang = 'en';
    this.list.hidden = true;
    kColourItems.forEach((text, i) => {
      const item = document.createElement('li');
      item.id = `${this.field.id}Item${i}`;
      item.textContent = text;
      item.setAttribute('role', 'option');
      item.setAttribute('aria-selected', 'false');
      item.addEventListener('mousedown', (event) => {
        event.preventDefault();
        this.Select(i);
        this.Close();
      });
      this.list.append(item);
    });
    box.append(this.field, this.drop, this.list);
    this.box = box;

    this.drop.addEventListener('mousedown', (event) => {
      event.preventDefault();
      this.field.focus();
      this.Toggle();
    });
    this.field.addEventListener('blur', () => this.Close());
    this.field.addEventListener('input', (event) => this.Edited(event));
    this.field.addEventListener('keydown', (event) => this.Key(event));
  }

  Select(i) {
    this.index = i;
    if (i >= 0) this.field.value = kColourItems[i];
    [...this.list.children].forEach((item, k) => {
      item.classList.toggle('selected', k === i);
      item.setAttribute('aria-selected', String(k === i));
    });
    this.ShowActiveItem();
  }

  // While the list is open, a screen reader follows the selected item.
  ShowActiveItem() {
    if (!this.list.hidden && this.index >= 0) {
      this.field.setAttribute('aria-activedescendant', this.list.children[this.index].id);
    } else {
      this.field.removeAttribute('aria-activedescendant');
    }
  }

  // The open list lies over the controls below the box, as the window's
  // drop-down does, so that every item takes its click.
  Open() {
    this.list.hidden = false;
    this.box.classList.add('open');
    this.field.setAttribute('aria-expanded', 'true');
    this.ShowActiveItem();
  }

  Close() {
    this.list.hidden = true;
    this.box.classList.remove('open');
    this.field.setAttribute('aria-expanded', 'false');
    this.ShowActiveItem();
  }

  Toggle() {
    if (this.list.hidden) {
      this.Open();
    } else {
      this.Close();
    }
  }

  // Typing completes the text from the first item that begins with it,
  // ignoring case, and selects that item; deleting leaves no item selected.
  Edited(event) {
    if (event.inputType && event.inputType.startsWith('delete')) {
      this.Select(-1);
      return;
    }
    const typed = this.field.value;
    const found =
      typed === ''
        ? -1
        : kColourItems.findIndex((item) => item.toLowerCase().startsWith(typed.toLowerCase()));
    if (found < 0) {
      this.Select(-1);
      return;
    }
    this.Select(found);
    this.field.setSelectionRange(typed.length, kColourItems[found].length, 'backward');
  }

  Key(event) {
    const plain = !event.ctrlKey && !event.metaKey && !event.shiftKey;
    if ((event.key === 'ArrowDown' && event.altKey) || event.key === 'F4') {
      this.Toggle();
    } else if (plain && !event.altKey && (event.key === 'ArrowDown' || event.key === 'ArrowUp')) {
      const step = event.key === 'ArrowDown' ? 1 : -1;
      const next = this.index < 0 ? 0 : this.index + step;
      if (next >= 0 && next < kColourItems.length) this.Select(next);
      this.field.select();
    } else if (event.key === 'Enter' || event.key === 'Escape') {
      if (this.list.hidden) return;
      this.Close();
    } else {
      return;
    }
    event.preventDefault();
  }
}

let comboBox = null;

// --- Building the window --------------------------------------------------

// Where the browser holds text to a minimum size (a setting for readability)
// above some of the window's fonts, the factor, a power of two, by which the
// window is laid out larger and then shown smaller (see page.css), so that
// its fonts are above that minimum and stay the window's; else 1.
function MinimumFontScale() {
  const probe = document.createElement('span');
  probe.style.cssText = 'position: absolute; visibility: hidden; white-space: pre; font-size: 1px';
  probe.textContent = 'mmmmmmmmmm';
  document.body.append(probe);
  const small = probe.getBoundingClientRect().width;
  probe.style.fontSize = '100px';
  const large = probe.getBoundingClientRect().width;
  probe.remove();
  const minimum = (100 * small) / large; // the size that 1-pixel text is given
  const drop = 8; // the drop button's arrow, page.css's smallest text
  const smallest = Math.min(drop, ...Object.values(kForm1.fonts).map((font) => font.height));
  let scale = 1;
  while (smallest * scale < minimum - 0.5) scale *= 2;
  return scale;
}

function Build(form) {
  for (const name of Object.keys(controls)) delete controls[name];
  tabOrder.length = 0;
  const scale = MinimumFontScale();
  form.style.setProperty('--k', String(scale));
  form.classList.toggle('scaled', scale > 1);
  for (const { name, kind, left, top, width, height, caption, font, tab } of kControls) {
    let element;
    if (kind === 'image') {
      element = document.createElement('div');
    } else if (kind === 'label') {
      element = document.createElement('div');
      element.className = 'label';
      element.textContent = caption;
      if (name === kForm1.wrappedLabel) element.classList.add('wrap');
    } else if (kind === 'button') {
      element = document.createElement('button');
      element.type = 'button';
      element.className = 'button';
      element.textContent = caption;
    } else if (kind === 'edit') {
      element = document.createElement('input');
      element.type = 'text';
      element.className = 'edit';
      element.value = caption;
      element.autocomplete = 'off';
      element.spellcheck = false;
    } else if (kind === 'radio') {
      element = document.createElement('label');
      element.className = 'radio';
      const input = document.createElement('input');
      input.type = 'radio';
      input.name = 'mode';
      input.id = name;
      const text = document.createElement('span');
      text.textContent = caption;
      element.append(input, text);
    } else if (kind === 'combo') {
      element = document.createElement('div');
      element.className = 'combo';
    }
    element.dataset.name = name;
    // The window is Russian, but for captions such as AND and OR, which a
    // screen reader should read with an English voice.
    if (/[A-Za-z]{2}/.test(caption) && !/\p{Script=Cyrillic}/u.test(caption)) element.lang = 'en';
    if (kind !== 'radio' && kind !== 'combo') element.id = name;
    if (font) element.classList.add(font);
    const size = kForm1.fonts[font || kForm1.windowFont].height;
    Object.assign(element.style, {
      left: `${left * scale}px`,
      top: `${top * scale}px`,
      width: `${width * scale}px`,
      height: `${height * scale}px`,
      ...(scale > 1 ? { fontSize: `${size * scale}px` } : {}),
    });
    form.append(element);
    if (kind === 'combo') comboBox = new ComboBox(element);
    controls[name] =
      kind === 'radio'
        ? element.querySelector('input')
        : kind === 'combo'
          ? comboBox.field
          : element;
    if (tab >= 0) tabOrder[tab] = name;
  }

  // The drawing lies over the labels and under the controls, over the whole
  // content: outlines may reach beyond the plot square.
  const layer = document.createElement('canvas');
  layer.id = 'PlotLayer';
  layer.setAttribute('role', 'img');
  layer.setAttribute('aria-labelledby', 'PlotName');
  layer.width = kForm1.content.width;
  layer.height = kForm1.content.height;
  Object.assign(layer.style, {
    left: '0px',
    top: '0px',
    width: `${kForm1.content.width * scale}px`,
    height: `${kForm1.content.height * scale}px`,
  });
  controls.Label19.after(layer);

  // Named by the vertex they belong to, where they do, then by their caption.
  for (const { field, caption, vertex } of kForm1.fieldCaptions)
    controls[field].setAttribute('aria-labelledby', vertex ? `${vertex} ${caption}` : caption);
  // The page does its own tab order; the browser's would leave the window.
  for (const name of tabOrder) controls[name].tabIndex = -1;
}

// --- Keyboard --------------------------------------------------------------

function Kind(name) {
  return kControls.find((control) => control.name === name).kind;
}

// A radio button is a tab stop while it is checked, and AND also while
// neither is, so that the keyboard alone can choose a mode.
function IsTabStop(name) {
  if (Kind(name) !== 'radio') return true;
  const and = controls.RadioButton1.checked;
  const or = controls.RadioButton2.checked;
  return controls[name].checked || (name === 'RadioButton1' && !and && !or);
}

function FocusedName() {
  return tabOrder.find((name) => controls[name] === document.activeElement);
}

// The next (or previous) control in tab order from the focused one, wrapping
// around; stopsOnly skips those that are not tab stops.
function Neighbour(forward, stopsOnly) {
  const count = tabOrder.length;
  let at = tabOrder.indexOf(FocusedName());
  if (at < 0) at = forward ? count - 1 : 0;
  for (let step = 1; step <= count; ++step) {
    const name = tabOrder[(at + (forward ? step : count - step)) % count];
    if (!stopsOnly || IsTabStop(name)) return name;
  }
  return undefined;
}

function Focus(name) {
  if (name) controls[name].focus();
}

// Tab goes through the window's stops, then the lesson panel's below it,
// and back to the window's first.
function MoveTab(forward) {
  const panelStops = Panel.PanelTabStops();
  const inPanel = panelStops.indexOf(document.activeElement);
  const stops = tabOrder.filter(IsTabStop);
  if (inPanel >= 0) {
    const next = panelStops[inPanel + (forward ? 1 : -1)];
    if (next) next.focus();
    else Focus(forward ? stops[0] : stops[stops.length - 1]);
    return;
  }
  const name = FocusedName();
  if (panelStops.length > 0 && name === (forward ? stops[stops.length - 1] : stops[0])) {
    panelStops[forward ? 0 : panelStops.length - 1].focus();
    return;
  }
  Focus(Neighbour(forward, true));
}

function OnKeyDown(event) {
  if (busy) {
    // A press takes no input until it ends, but the keyboard can end the
    // program as a click on Exit does: Esc, or Enter or Space on Exit.
    event.preventDefault();
    event.stopPropagation();
    const onExit = document.activeElement === controls.Button1;
    if (event.key === 'Escape' || (onExit && (event.key === 'Enter' || event.key === ' ')))
      Button1Click();
    return;
  }
  if (document.getElementById('ErrorBox').open) {
    // The box keeps the focus on its one button, as the window's does.
    if (event.key === 'Tab') {
      event.preventDefault();
      document.getElementById('ErrorBoxOk').focus();
    }
    return;
  }
  if (document.getElementById('Form1').hidden) return;
  const name = FocusedName();
  const modified = event.ctrlKey || event.altKey || event.metaKey;
  if (event.key === 'Tab' && !modified) {
    event.preventDefault();
    MoveTab(!event.shiftKey);
    return;
  }
  const arrows = { ArrowLeft: false, ArrowUp: false, ArrowRight: true, ArrowDown: true };
  if (name && event.key in arrows && !modified && !event.shiftKey) {
    const kind = Kind(name);
    // Push buttons move along the tab stops; a radio button moves to its
    // neighbour in tab order, tab stop or not, so Down from AND reaches OR.
    if (kind === 'button' || kind === 'radio') {
      event.preventDefault();
      Focus(Neighbour(arrows[event.key], kind === 'button'));
    }
    return;
  }
  if (name && Kind(name) === 'radio' && event.key === ' ' && !modified) {
    event.preventDefault();
    controls[name].checked = true;
  }
}

// A field that receives the focus other than by a click selects its whole
// text, so that typing replaces it; and whatever receives the focus is
// scrolled into view by the least amount.
let pointerFocus = false;

function OnFocusIn(event) {
  const element = event.target;
  if (element.matches('input[type=text]') && !pointerFocus) element.select();
  pointerFocus = false;
  const box = element.closest('[data-name]') || element;
  box.scrollIntoView({ block: 'nearest', inline: 'nearest' });
}

// --- The press -------------------------------------------------------------

function ShowPlotLayer(pixels) {
  const layer = document.getElementById('PlotLayer');
  const { width, height } = kForm1.content;
  const image = new ImageData(
    new Uint8ClampedArray(pixels.buffer, pixels.byteOffset, width * height * 4),
    width,
    height,
  );
  layer.getContext('2d').putImageData(image, 0, 0);
}

function SetBusy(on) {
  busy = on;
  document.getElementById('Busy').hidden = !on;
  document.getElementById('Form1').setAttribute('aria-busy', String(on));
}

function Button2Click() {
  if (busy) return;
  if (coreFailure !== null) {
    ReportFailure(coreFailure);
    return;
  }
  SetBusy(true);
  const fields = [];
  for (let k = 1; k <= 10; ++k) fields.push(controls[`Edit${k}`].value);
  worker.postMessage({
    fields,
    and: controls.RadioButton1.checked,
    or: controls.RadioButton2.checked,
    colourIndex: comboBox.index,
  });
}

// Beside the window, what a lesson asks of the press: the exact area, the
// grid expectation and the 95% interval, the lines of mcarea-cli --exact as
// the core words them, in English or, once the lesson panel has worded them,
// in its `language`; none after a press that failed or counted nothing.
function ShowLesson(lines, language = null) {
  const panel = document.getElementById('Lesson');
  panel.lang = language ?? 'en';
  panel.replaceChildren(
    ...(lines || []).map((line) => {
      const div = document.createElement('div');
      div.textContent = line;
      return div;
    }),
  );
}

// A screen reader hears the result fields after every press, each with its
// caption, as the fields stand when the press has ended.
function AnnounceResults() {
  const lines = ['Edit11', 'Edit12'].map((field) => {
    const { caption } = kForm1.fieldCaptions.find((named) => named.field === field);
    const line = document.createElement('div');
    line.textContent = `${controls[caption].textContent} ${controls[field].value.trim()}`;
    return line;
  });
  document.getElementById('Results').replaceChildren(...lines);
}

function PressEnded(answer) {
  if (answer.countText !== null) controls.Edit11.value = answer.countText;
  if (answer.areaText !== null) controls.Edit12.value = answer.areaText;
  ShowLesson(answer.lesson);
  // In the panel's language, once its worker has worded them, unless a
  // later press has ended by then.
  const ended = ++pressesEnded;
  Panel.PanelLessonLines(answer, answer.lesson).then((worded) => {
    if (worded && ended === pressesEnded) ShowLesson(worded.lines, worded.language);
  });
  SetBusy(false);
  // A press that failed is told by the error box; the fields it left are not news.
  if (answer.failure === null) AnnounceResults();
  if (answer.failure !== null) ReportFailure(answer.failure);
}

// The error box's text for a part of the page that did not load: what is
// missing, and how the page is to be opened. The words are the page's own,
// in index.html, where they also serve when page.js itself does not load.
function LoadFailureText(missing) {
  const texts = document.getElementById('LoadFailures');
  const text = texts.querySelector(`[data-missing="${missing}"]`).textContent;
  if (missing === 'core') return text; // it had loaded: how it is opened is not the cause
  return `${text}\n\n${texts.querySelector('[data-missing="how"]').textContent}`;
}

// The core cannot be had in this run: the page says so at once and again at
// every press of Build, and is never left busy.
function CoreFailed(missing) {
  if (worker) worker.terminate();
  worker = null;
  coreReady = false;
  coreFailure = LoadFailureText(missing);
  SetBusy(false);
  ReportFailure(coreFailure);
}

function OnWorkerMessage(event) {
  const message = event.data;
  if (message.pressBegan) Panel.PanelPressBegan(message.pressBegan);
  if (message.frame) {
    ShowPlotLayer(message.frame);
    Panel.PanelFrame(message.points);
  }
  if (message.ready) coreReady = true;
  if (message.failed) CoreFailed(message.failed);
  if (message.answer) {
    PressEnded(message.answer);
    Panel.PanelPressEnded(message.answer);
  }
}

// An error that leaves the worker's script: before the core is ready, the
// worker's own script or the core's did not load (missing, or not served as
// JavaScript).
function OnWorkerError(event) {
  event.preventDefault();
  CoreFailed(coreReady ? 'core' : 'worker');
}

function StartWorker() {
  coreReady = false;
  coreFailure = null;
  try {
    worker = new Worker('worker.js');
  } catch {
    // A browser starts no worker from a page opened as a file.
    CoreFailed('worker');
    return;
  }
  worker.addEventListener('message', OnWorkerMessage);
  worker.addEventListener('error', OnWorkerError);
}

// --- The error box -----------------------------------------------------------

// The text is shown as the core made it, full stop included.
function ReportFailure(text) {
  const box = document.getElementById('ErrorBox');
  if (box.open) return; // the box that shows already says why
  const returnTo = document.activeElement;
  document.getElementById('ErrorBoxText').textContent = text;
  // Closing the box gives the focus back where it was, at once, as the
  // dialog's own close does; the close event comes later, after keys that
  // may already have moved the focus on, so it only mends a focus left on
  // nothing.
  box.addEventListener(
    'close',
    () => {
      const lost = !document.activeElement || document.activeElement === document.body;
      if (lost && returnTo && returnTo.isConnected) returnTo.focus();
    },
    { once: true },
  );
  box.showModal();
  document.getElementById('ErrorBoxOk').focus();
}

// --- Exit ------------------------------------------------------------------

// A page does not end its tab (a browser lets a script close only some tabs,
// so Exit would close one and not another), so Exit ends the program's state:
// the worker and its generator go, the window and what the last press left
// beside it go, and the page offers a fresh start. It is the one control that
// a running press leaves usable: the program ends at once, press and all,
// since nothing of it would outlive the end anyway.
function Button1Click() {
  SetBusy(false);
  if (worker) worker.terminate();
  worker = null;
  coreReady = false;
  const form = document.getElementById('Form1');
  form.hidden = true;
  form.replaceChildren();
  ++pressesEnded;
  ShowLesson(null);
  Panel.ClosePanel();
  document.getElementById('Results').replaceChildren();
  const box = document.getElementById('ErrorBox');
  if (box.open) box.close();
  document.getElementById('Ended').hidden = false;
  document.getElementById('StartAgain').focus();
}

// --- Start -----------------------------------------------------------------

// A run of the program: the window as it opens, the focus on its first
// control in tab order, and a worker with a fresh core and generator.
function OpenWindow() {
  const form = document.getElementById('Form1');
  document.getElementById('Ended').hidden = true;
  form.hidden = false;
  Build(form);
  Panel.OpenPanel();
  controls.Button1.addEventListener('click', Button1Click);
  controls.Button2.addEventListener('click', Button2Click);
  // Showing the window puts the focus on the first control in tab order.
  controls.Button1.focus();
  StartWorker();
}

function Start() {
  // A phone shows the whole window across its width, as a picture it can
  // zoom into, rather than the part of it that its own width would hold.
  document
    .querySelector('meta[name="viewport"]')
    .setAttribute('content', `width=${kForm1.content.width}`);
  document.addEventListener('keydown', OnKeyDown, true);
  document.addEventListener('focusin', OnFocusIn);
  document.addEventListener(
    'mousedown',
    () => {
      pointerFocus = true;
    },
    true,
  );
  document.addEventListener(
    'mouseup',
    () => {
      pointerFocus = false;
    },
    true,
  );
  document.getElementById('ErrorBoxOk').addEventListener('click', () => {
    document.getElementById('ErrorBox').close();
  });
  document.getElementById('StartAgain').addEventListener('click', OpenWindow);
  OpenWindow();
}

Start();
