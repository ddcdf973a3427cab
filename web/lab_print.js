// The worksheet: what the printed lab shows beside its plots (the circuit's values, the link and
// its QR code, whose modules come from the core) and when the plots are drawn for paper.
import { KEYS } from "./lab_address.js";

const SVG = "http://www.w3.org/2000/svg";
// The light margin a reader needs around the code, in modules.
const QUIET = 4;
// A plot on paper is drawn as on a screen half as large again and shrunk to its box: its text
// about 7 pt, its ticks as dense as on a screen, and three device pixels to each CSS pixel of
// paper, about 300 dots per inch.
const ENLARGED = 1.5;
export const PRINT_RATIO = 3 / ENLARGED;
const PIXELS_PER_MM = 96 / 25.4;

// The size a plot is drawn at for its box on paper, [width, height] in CSS pixels, from the box's
// --print-width and --print-height (lab_print.css).
export function printSize(box) {
  const style = getComputedStyle(box);
  const size = (name) => parseFloat(style.getPropertyValue(name)) * PIXELS_PER_MM * ENLARGED;
  return [size("--print-width"), size("--print-height")];
}

// ONSTART and ONEND around printing: the browser's own print command, the page's button and a
// print preview (the media query) alike.
export function watchPrinting(onStart, onEnd) {
  window.addEventListener("beforeprint", onStart);
  window.addEventListener("afterprint", onEnd);
  matchMedia("print").addEventListener("change", (event) => (event.matches ? onStart() : onEnd()));
}

// The dark modules as one path, a run of them along a row at a time.
function modulePath(code) {
  const parts = [];
  for (let y = 0; y < code.size; ++y) {
    let x = 0;
    while (x < code.size) {
      if (!code.modules[y * code.size + x]) {
        ++x;
        continue;
      }
      const start = x;
      while (x < code.size && code.modules[y * code.size + x]) ++x;
      parts.push(`M${start + QUIET} ${y + QUIET}h${x - start}v1h${start - x}z`);
    }
  }
  return parts.join("");
}

export class Worksheet {
  constructor(core, lab, texts) {
    this.core = core;
    this.lab = lab;
    this.values = new Map();
    const list = document.getElementById("sheetValues");
    for (const key of KEYS) {
      const name = document.createElement("dt");
      name.textContent = texts.inputs[key];
      const value = document.createElement("dd");
      value.id = `sheet-${key}`;
      list.append(name, value);
      this.values.set(key, value);
    }
    this.qr = document.getElementById("sheetQr");
    this.path = document.createElementNS(SVG, "path");
    this.qr.append(this.path);
    this.link = document.getElementById("sheetLink");
    this.tooLong = document.getElementById("sheetQrTooLong");
    this.shown = null;
  }

  // The values in force and LINK, the address that opens them.
  show(link) {
    for (const [key, value] of this.values) value.textContent = this.lab.inputText(key);
    if (link === this.shown) return;
    this.shown = link;
    this.link.textContent = link;
    this.link.href = link;
    const code = this.core.qrCode(link);
    this.qr.toggleAttribute("hidden", code.size === 0);
    this.tooLong.hidden = code.size !== 0;
    const side = code.size + 2 * QUIET;
    this.qr.setAttribute("viewBox", `0 0 ${side} ${side}`);
    this.path.setAttribute("d", modulePath(code));
    this.qr.dataset.text = code.size === 0 ? "" : link;
  }
}
