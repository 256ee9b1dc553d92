// The window of mcarea as a page: the 37 controls of the desktop window at
// their places, its keyboard, the press of Build in a worker that runs the
// estimation core, and the error box. The page holds no rule of the
// estimation: every text it shows after a press comes from the core.
'use strict';

// The window's layout, as the desktop window's table in ui/form1.cpp has it
// (the page test checks the two against each other).
// Name, kind, left, top, width, height, caption or initial text, font, tab.
// prettier-ignore
const kLayout = [
  ['Image1', 'image', 20, 20, 580, 580, '', '', -1],
  ['Label1', 'label', 608, 24, 214, 13, 'Введите координаты треугольника:', 'F3', -1],
  ['Label2', 'label', 608, 56, 69, 13, 'Вершина А:', 'F2', -1],
  ['Label3', 'label', 696, 56, 20, 13, 'Xa:', 'F2', -1],
  ['Label4', 'label', 704, 88, 13, 13, 'Y:', 'F2', -1],
  ['Label5', 'label', 608, 120, 69, 13, 'Вершина В:', 'F2', -1],
  ['Label6', 'label', 696, 120, 20, 13, 'Xb:', 'F2', -1],
  ['Label7', 'label', 608, 160, 69, 13, 'Вершина С:', 'F2', -1],
  ['Label8', 'label', 696, 160, 20, 13, 'Xc:', 'F2', -1],
  ['Label9', 'label', 696, 192, 20, 13, 'Yc:', 'F2', -1],
  ['Label10', 'label', 608, 232, 180, 26, 'Введите координаты прямоугольного  треугльника', 'F4', -1],
  ['Label11', 'label', 608, 272, 93, 13, 'Прямой угол Р:', 'F2', -1],
  ['Label12', 'label', 688, 296, 20, 13, 'Xp:', 'F2', -1],
  ['Label13', 'label', 688, 328, 20, 13, 'Yp:', 'F2', -1],
  ['Label14', 'label', 608, 360, 166, 13, 'Горизонтальная сторона А:', 'F2', -1],
  ['Label15', 'label', 608, 416, 153, 13, 'Вертикальная сторона В:', 'F2', -1],
  ['Label16', 'label', 728, 480, 34, 13, 'Цвет:', 'F2', -1],
  ['Label17', 'label', 616, 552, 107, 13, 'Количество точек', 'F2', -1],
  ['Label18', 'label', 24, 616, 148, 16, 'Кол-во точек в фигуре', 'F5', -1],
  ['Label19', 'label', 360, 616, 66, 16, 'Площадь', 'F6', -1],
  ['Button1', 'button', 736, 616, 89, 25, 'Выход', 'F7', 0],
  ['Button2', 'button', 616, 616, 89, 25, 'Построить', 'F8', 1],
  ['Edit1', 'edit', 728, 48, 89, 21, 'вводить сюда', 'F1', 2],
  ['Edit2', 'edit', 728, 80, 89, 21, '', 'F1', 3],
  ['Edit3', 'edit', 728, 120, 89, 21, '', 'F1', 4],
  ['Edit4', 'edit', 728, 160, 89, 21, '', 'F1', 5],
  ['Edit5', 'edit', 728, 192, 89, 21, '', 'F1', 6],
  ['Edit6', 'edit', 728, 296, 89, 21, '', 'F1', 7],
  ['Edit7', 'edit', 728, 328, 89, 21, '', 'F1', 8],
  ['Edit8', 'edit', 728, 384, 89, 21, '', 'F1', 9],
  ['Edit9', 'edit', 728, 440, 89, 21, '', 'F1', 10],
  ['RadioButton1', 'radio', 616, 480, 81, 17, 'AND', 'F2', 11],
  ['RadioButton2', 'radio', 616, 512, 81, 17, 'OR', 'F2', 12],
  ['ComboBox1', 'combo', 728, 512, 89, 21, '', 'F1', 13],
  ['Edit10', 'edit', 728, 552, 89, 21, '', 'F1', 14],
  ['Edit11', 'edit', 184, 616, 89, 21, '', 'F1', 15],
  ['Edit12', 'edit', 440, 616, 105, 21, '', 'F1', 16],
];

const kColourItems = ['Red', 'Green', 'Blue', 'Yellow', 'Black'];

// The captions that name each field for assistive technology.
// prettier-ignore
const kFieldCaptions = {
  Edit1: ['Label2', 'Label3'], Edit2: ['Label2', 'Label4'], Edit3: ['Label5', 'Label6'],
  Edit4: ['Label7', 'Label8'], Edit5: ['Label7', 'Label9'], Edit6: ['Label11', 'Label12'],
  Edit7: ['Label11', 'Label13'], Edit8: ['Label14'], Edit9: ['Label15'], ComboBox1: ['Label16'],
  Edit10: ['Label17'], Edit11: ['Label18'], Edit12: ['Label19'],
};

const kPlotLayerWidth = 825;
const kPlotLayerHeight = 641;

const controls = {}; // name -> the element that takes the focus (or shows)
const tabOrder = []; // names of the controls that can take the focus, tab order
let busy = false;
let worker = null;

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
    this.drop = document.createElement('button');
    this.drop.type = 'button';
    this.drop.className = 'drop';
    this.drop.tabIndex = -1;
    this.drop.textContent = '▼';
    this.drop.setAttribute('aria-hidden', 'true');
    this.list = document.createElement('ul');
    this.list.setAttribute('role', 'listbox');
    this.list.hidden = true;
    kColourItems.forEach((text, i) => {
      const item = document.createElement('li');
      item.textContent = text;
      item.setAttribute('role', 'option');
      item.addEventListener('mousedown', (event) => {
        event.preventDefault();
        this.Select(i);
        this.Close();
      });
      this.list.append(item);
    });
    box.append(this.field, this.drop, this.list);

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
    [...this.list.children].forEach((item, k) => item.classList.toggle('selected', k === i));
  }

  Open() {
    this.list.hidden = false;
    this.field.setAttribute('aria-expanded', 'true');
  }

  Close() {
    this.list.hidden = true;
    this.field.setAttribute('aria-expanded', 'false');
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

function Build(form) {
  for (const [name, kind, left, top, width, height, caption, font, tab] of kLayout) {
    let element;
    if (kind === 'image') {
      element = document.createElement('div');
    } else if (kind === 'label') {
      element = document.createElement('div');
      element.className = 'label';
      element.textContent = caption;
      if (name === 'Label10') element.classList.add('wrap');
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
    if (kind !== 'radio' && kind !== 'combo') element.id = name;
    if (font) element.classList.add(font);
    Object.assign(element.style, {
      left: `${left}px`,
      top: `${top}px`,
      width: `${width}px`,
      height: `${height}px`,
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
  layer.width = kPlotLayerWidth;
  layer.height = kPlotLayerHeight;
  Object.assign(layer.style, { left: '0px', top: '0px' });
  controls.Label19.after(layer);

  for (const [field, labels] of Object.entries(kFieldCaptions))
    controls[field].setAttribute('aria-labelledby', labels.join(' '));
  // The page does its own tab order; the browser's would leave the window.
  for (const name of tabOrder) controls[name].tabIndex = -1;
}

// --- Keyboard --------------------------------------------------------------

function Kind(name) {
  return kLayout.find((row) => row[0] === name)[1];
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

function OnKeyDown(event) {
  if (busy) {
    // A press takes no input until it ends.
    event.preventDefault();
    event.stopPropagation();
    return;
  }
  if (document.getElementById('ErrorBox').open || document.getElementById('Form1').hidden) return;
  const name = FocusedName();
  const modified = event.ctrlKey || event.altKey || event.metaKey;
  if (event.key === 'Tab' && !modified) {
    event.preventDefault();
    Focus(Neighbour(!event.shiftKey, true));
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
  const image = new ImageData(
    new Uint8ClampedArray(pixels.buffer, pixels.byteOffset, kPlotLayerWidth * kPlotLayerHeight * 4),
    kPlotLayerWidth,
    kPlotLayerHeight,
  );
  layer.getContext('2d').putImageData(image, 0, 0);
}

function SetBusy(on) {
  busy = on;
  document.getElementById('Busy').hidden = !on;
  document.getElementById('Form1').setAttribute('aria-busy', String(on));
}

function Button2Click() {
  if (busy || !worker) return;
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
// grid expectation and the 95% interval, as mcarea-cli --exact gives them.
function ShowLesson(lesson) {
  const panel = document.getElementById('Lesson');
  if (!lesson) {
    panel.replaceChildren();
    return;
  }
  const units = (value) => value.toFixed(6);
  const holds = {
    'true true': 'holds the grid expectation and the exact area',
    'true false': 'holds the grid expectation, not the exact area',
    'false true': 'misses the grid expectation, holds the exact area',
    'false false': 'misses the grid expectation and the exact area',
  }[`${lesson.holdsGrid} ${lesson.holdsExact}`];
  const lines = [
    `exact area: ${units(lesson.exactArea)}`,
    `grid expectation: ${units(lesson.gridExpectation)}`,
    `95% interval: ${units(lesson.intervalLow)} to ${units(lesson.intervalHigh)} ` +
      `(Wilson, ${lesson.count} of ${lesson.points} points), ${holds}`,
  ];
  if (lesson.edgesWrap)
    lines.push('the test wraps on this figure: the grid follows the wrapped values');
  panel.replaceChildren(
    ...lines.map((line) => {
      const div = document.createElement('div');
      div.textContent = line;
      return div;
    }),
  );
}

function PressEnded(answer) {
  if (answer.countText !== null) controls.Edit11.value = answer.countText;
  if (answer.areaText !== null) controls.Edit12.value = answer.areaText;
  ShowLesson(answer.lesson);
  SetBusy(false);
  if (answer.failure !== null) ReportFailure(answer.failure);
}

function OnWorkerMessage(event) {
  const message = event.data;
  if (message.frame) ShowPlotLayer(message.frame);
  if (message.answer) PressEnded(message.answer);
}

function OnWorkerError(event) {
  event.preventDefault();
  SetBusy(false);
  ReportFailure(event.message || 'The estimation core could not be loaded.');
}

function StartWorker() {
  worker = new Worker('worker.js');
  worker.addEventListener('message', OnWorkerMessage);
  worker.addEventListener('error', OnWorkerError);
}

// --- The error box -----------------------------------------------------------

// The text is shown as the core made it, full stop included.
function ReportFailure(text) {
  const box = document.getElementById('ErrorBox');
  const returnTo = document.activeElement;
  document.getElementById('ErrorBoxText').textContent = text;
  box.addEventListener(
    'close',
    () => {
      if (returnTo && returnTo.isConnected) returnTo.focus();
    },
    { once: true },
  );
  box.showModal();
  document.getElementById('ErrorBoxOk').focus();
}

// --- Exit ------------------------------------------------------------------

// A page cannot end its tab, so Exit ends the program's state: the worker and
// its generator go, the window goes, and the page offers a fresh start. It is
// the one control that a running press leaves usable: the program ends at
// once, press and all, since nothing of it would outlive the end anyway.
function Button1Click() {
  SetBusy(false);
  if (worker) worker.terminate();
  worker = null;
  const form = document.getElementById('Form1');
  form.hidden = true;
  form.replaceChildren();
  document.getElementById('Ended').hidden = false;
  document.getElementById('StartAgain').focus();
  window.close(); // only ever succeeds for a window that a script opened
}

// --- Start -----------------------------------------------------------------

function Start() {
  const form = document.getElementById('Form1');
  Build(form);
  StartWorker();
  controls.Button1.addEventListener('click', Button1Click);
  controls.Button2.addEventListener('click', Button2Click);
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
  document.getElementById('StartAgain').addEventListener('click', () => location.reload());
  // Showing the window puts the focus on the first control in tab order.
  controls.Button1.focus();
}

Start();
