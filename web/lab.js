// The lab: wires its inputs to the core, which runs the circuit, its exact solution and every
// readout, and draws and shows what the core gives. Every number on the page or in a file comes
// from the core; this file only decides where it goes.
import { chosenLanguage, pageLanguage, decimalSymbol } from "./language.js";
import { loadModule, watchReleases } from "./page_start.js";
import { textsFor, fill } from "./lab_texts.js";
import { Inputs } from "./lab_inputs.js";
import { Readouts } from "./lab_readouts.js";
import { drawPlot, nearestIndex, STYLES, SCREEN, PAPER } from "./lab_scope.js";
import { Worksheet, watchPrinting, printSize, PRINT_RATIO } from "./lab_print.js";
import { fieldTextsFromAddress, queryFor } from "./lab_address.js";
import { Phasors } from "./lab_phasors.js";
import { CurveView } from "./lab_curve.js";

const byId = (id) => document.getElementById(id);
const TRACES = ["t", "i", "U", "Uc", "UR", "UL", "iExact", "error"];
const UNITS = { i: "A", iExact: "A", error: "A", U: "V", Uc: "V", UR: "V", UL: "V" };
// Texts as in an address ("." and "u"); keys left out take their defaults.
const PRESETS = {
  start: {},
  resonance: { U0: "1", R: "1", L: "10m", C: "100u", f: "159.2", Uc0: "0" },
  under: { U0: "0", R: "2", L: "10m", C: "100u" },
  critical: { U0: "0", R: "20", L: "10m", C: "100u" },
  over: { U0: "0", R: "100", L: "10m", C: "100u" },
  free: { U0: "0", R: "0", L: "10m", C: "100u" },
  real: { R: "10", L: "10m", C: "1u", f: "1.6k" },
};
// The address follows the inputs a moment after they settle: browsers refuse a flood of
// history entries, and a drag would make one each frame.
const ADDRESS_DELAY_MS = 150;

function download(blob, name) {
  const link = document.createElement("a");
  link.href = URL.createObjectURL(blob);
  link.download = name;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 1000);
}

// The page's words in its language, before the module is there: a page that cannot start says why
// in them.
function showTexts(texts) {
  document.documentElement.lang = texts.code;
  document.title = texts.title;
  for (const node of document.querySelectorAll("[data-text]")) node.textContent = texts[node.dataset.text];
  const language = chosenLanguage();
  if (language !== null) byId("backLink").href = `index.html?lang=${encodeURIComponent(language)}`;
}

function showLoadError(texts, why) {
  for (const section of document.querySelectorAll("main > section, #intro")) section.hidden = true;
  const message = byId("loadError");
  message.textContent = fill(texts.loadError, { why });
  message.hidden = false;
}

class LabPage {
  constructor(core, texts) {
    this.texts = texts;
    const decimal = decimalSymbol(pageLanguage()) === "," ? "," : ".";
    this.lab = new core.Lab();
    this.lab.setDecimalSymbol(decimal);
    this.data = { count: 0 };
    this.kept = null;
    this.pointer = null;
    this.layout = null;
    this.framePending = false;
    this.addressTimer = 0;

    this.inputs = new Inputs(byId("inputs"), this.lab, this.texts, decimal, () => this.changed());
    this.readouts = new Readouts(byId("readouts").tBodies[0], this.lab, this.texts);
    // How the views beside the scope draw: on the screen or on paper.
    const look = () => {
      const { lineWidth, font, palette } = this.basePlot();
      const ratio = this.printing ? PRINT_RATIO : devicePixelRatio;
      return { lineWidth, font, palette, ratio, size: (box) => (this.printing ? printSize(box) : null) };
    };
    this.phasors = new Phasors(this.lab, this.texts, look, (time) => this.moveCursorTo(time));
    this.printing = false;
    this.sheet = new Worksheet(core, this.lab, this.texts);
    byId("print").addEventListener("click", () => window.print());
    watchPrinting(
      () => this.setPrinting(true),
      () => this.setPrinting(false),
    );
    this.curve = new CurveView(core, this.lab, this.inputs, this.texts, decimal, download, look);
    this.wirePresets();
    this.wirePlotControls();
    this.wirePointer();
    byId("projectorMode").addEventListener("click", () => this.setProjector(!this.projector));

    const search = location.search;
    this.inputs.setAll(fieldTextsFromAddress(this.lab, search));
    this.setProjector(new URLSearchParams(search).get("projector") === "1");
    // The plots' sizes as the observer reports them: reading them in each frame would lay the
    // page out again before every drawing.
    this.sizes = new Map();
    const observer = new ResizeObserver((entries) => {
      for (const entry of entries) {
        const box = entry.contentBoxSize[0];
        this.sizes.set(entry.target.id, [box.inlineSize, box.blockSize]);
      }
      this.draw();
    });
    observer.observe(byId("scopeBox"));
    observer.observe(byId("errorBox"));
    this.run();
  }

  wirePresets() {
    const box = byId("presets");
    for (const [name, values] of Object.entries(PRESETS)) {
      const button = document.createElement("button");
      button.type = "button";
      button.id = `preset-${name}`;
      button.textContent = this.texts.presets[name];
      button.addEventListener("click", () => {
        const texts = {};
        for (const [key, text] of Object.entries(values)) texts[key] = this.lab.fieldTextFromShare(text);
        this.inputs.setAll(texts);
        this.changed();
      });
      box.append(button);
    }
  }

  wirePlotControls() {
    for (const id of ["showUR", "showUL", "showExact", "showError"]) {
      byId(id).addEventListener("change", () => {
        // The core's traces stay valid until its next run; a trace shown now is read now.
        this.copyTraces(this.shownTraces());
        this.draw();
      });
    }
    byId("keep").addEventListener("click", () => this.keep());
    byId("clear").addEventListener("click", () => {
      this.kept = null;
      byId("clear").disabled = true;
      this.draw();
    });
    byId("saveCsv").addEventListener("click", () =>
      download(new Blob([this.lab.csv()], { type: "text/csv" }), "rlc-lab.csv"),
    );
    byId("savePng").addEventListener("click", () => this.savePng());
    byId("copyLink").addEventListener("click", () => this.copyLink());
  }

  wirePointer() {
    const overlay = byId("scopeCursor");
    const point = (event) => {
      if (!this.layout || this.data.count === 0) return;
      const bounds = overlay.getBoundingClientRect();
      const time = this.layout.time(event.clientX - bounds.left);
      this.pointer = nearestIndex(this.data.t, this.data.count, time);
      this.showPointer();
    };
    overlay.addEventListener("pointermove", point);
    overlay.addEventListener("pointerdown", point);
    // The keyboard moves the same cursor: the arrows by a hundredth of the run, Home and End.
    byId("scope").addEventListener("keydown", (event) => {
      const count = this.data.count;
      if (count === 0) return;
      const stride = Math.max(1, Math.round(count / 100));
      const at = this.pointer ?? 0;
      const moves = { ArrowLeft: at - stride, ArrowRight: at + stride, Home: 0, End: count - 1 };
      if (!(event.key in moves)) return;
      event.preventDefault();
      this.pointer = Math.min(count - 1, Math.max(0, moves[event.key]));
      this.showPointer();
    });
  }

  setProjector(on) {
    this.projector = on;
    document.documentElement.classList.toggle("projector", on);
    byId("projectorMode").setAttribute("aria-pressed", String(on));
    this.writeAddress();
    this.draw();
    this.curve.draw();
  }

  // On paper the plots take the sizes of the printed page and its palette, and the worksheet the
  // address of the inputs in force, even if they changed a moment ago.
  setPrinting(on) {
    if (on === this.printing) return;
    this.printing = on;
    if (on) this.writeAddress();
    this.draw();
    this.curve.draw();
  }

  // One run per frame however many inputs arrive in it.
  changed() {
    clearTimeout(this.addressTimer);
    this.addressTimer = setTimeout(() => this.writeAddress(), ADDRESS_DELAY_MS);
    if (this.framePending) return;
    this.framePending = true;
    requestAnimationFrame(() => {
      this.framePending = false;
      this.run();
    });
  }

  writeAddress() {
    clearTimeout(this.addressTimer);
    const query = queryFor(this.lab, location.search, this.projector);
    if (query !== location.search) history.replaceState(null, "", location.pathname + query);
    this.sheet.show(location.href);
  }

  run() {
    const start = performance.now();
    const diverged = this.lab.update() !== 0;
    // The core's part and the whole, for the benchmark to tell them apart.
    performance.measure("lab-core-update", { start, end: performance.now() });
    this.copyTraces(this.shownTraces());
    this.draw();
    this.readouts.update();
    this.curve.update();
    const lesson = diverged
      ? fill(this.texts.diverged, { t: this.lab.formatSi(this.lab.divergedAt(), "s") })
      : "";
    if (byId("lesson").textContent !== lesson) byId("lesson").textContent = lesson;
    performance.measure("lab-update", { start, end: performance.now() });
  }

  // Only the traces on screen: the core works U_R and U_L out when first asked for them.
  shownTraces() {
    const shown = { UR: "showUR", UL: "showUL", iExact: "showExact", error: "showError" };
    return TRACES.filter((name) => !(name in shown) || byId(shown[name]).checked);
  }

  // The core's traces are views of its memory, valid only until its next call that may grow it.
  copyTraces(names) {
    const count = this.lab.pointCount();
    for (const name of names) {
      const view = this.lab.trace(name);
      if (!this.data[name] || this.data[name].length < count) this.data[name] = new Float64Array(count);
      this.data[name].set(view.subarray(0, count));
    }
    this.data.count = count;
    this.data.span = this.lab.spanInForce();
    // A run that ended before its first state leaves nothing to point at.
    if (this.pointer !== null) this.pointer = count > 0 ? Math.min(this.pointer, count - 1) : null;
  }

  keep() {
    this.copyTraces(TRACES);
    const count = this.data.count;
    const traces = {};
    for (const name of TRACES) traces[name] = this.data[name].slice(0, count);
    this.kept = { traces, count, label: `${this.texts.kept}: ${this.inputs.summary()}` };
    byId("clear").disabled = false;
    this.draw();
  }

  series(names) {
    return names.map((name) => ({
      name,
      values: this.data[name],
      style: STYLES[name],
      label: this.texts.traces[name],
    }));
  }

  scopePlot() {
    const left = ["i"];
    if (byId("showExact").checked) left.push("iExact");
    const right = ["U", "Uc"];
    if (byId("showUR").checked) right.push("UR");
    if (byId("showUL").checked) right.push("UL");
    const plot = this.basePlot();
    plot.left = { unit: "A", series: this.series(left) };
    plot.right = { unit: "V", series: this.series(right) };
    if (this.kept) {
      const kept = this.kept.traces;
      plot.kept = {
        t: kept.t,
        count: this.kept.count,
        left: left.map((name) => kept[name]),
        right: right.map((name) => kept[name]),
        label: this.kept.label,
      };
    }
    return plot;
  }

  basePlot() {
    return {
      lab: this.lab,
      t: this.data.t,
      count: this.data.count,
      span: this.data.span,
      right: null,
      kept: null,
      // Paper takes the laptop's sizes whatever the screen.
      lineWidth: this.projector && !this.printing ? 4 : 3,
      font: this.projector && !this.printing ? 24 : 14,
      palette: this.printing ? PAPER : SCREEN,
    };
  }

  // A plot box's size and device pixels, on the screen or on paper.
  boxSize(id) {
    return this.printing ? printSize(byId(id)) : this.sizes?.get(id);
  }

  draw() {
    const size = this.boxSize("scopeBox");
    if (!this.data.t || !size) return;
    const ratio = this.printing ? PRINT_RATIO : devicePixelRatio;
    const plot = this.scopePlot();
    this.layout = drawPlot(byId("scope"), size[0], size[1], ratio, plot);
    this.describe(plot);
    const showError = byId("showError").checked;
    if (byId("errorSection").hidden === showError) byId("errorSection").hidden = !showError;
    const errorSize = this.boxSize("errorBox");
    if (showError && errorSize?.[0] > 0) {
      const errorPlot = this.basePlot();
      errorPlot.left = { unit: "A", series: this.series(["error"]) };
      const layout = drawPlot(byId("errorScope"), errorSize[0], errorSize[1], ratio, errorPlot);
      const [min, max] = layout.ranges.left;
      byId("errorDescription").textContent = fill(this.texts.errorDescription, {
        span: this.lab.formatSi(this.data.span, "s"),
        min: this.lab.formatSi(min, "A"),
        max: this.lab.formatSi(max, "A"),
      });
    }
    this.phasors.update(this.pointer === null ? null : this.data.t[this.pointer]);
    this.showPointer();
  }

  // The cursor to the state nearest TIME, where the phasors' play moves it.
  moveCursorTo(time) {
    if (this.data.count === 0) return;
    this.pointer = nearestIndex(this.data.t, this.data.count, time);
    this.showPointer();
  }

  describe(plot) {
    const si = (value, unit) => this.lab.formatSi(value, unit);
    const names = [...plot.left.series, ...plot.right.series].map((s) => s.label).join(", ");
    const { left, right } = this.layout.ranges;
    let text = fill(this.texts.scopeDescription, {
      traces: names,
      span: si(this.data.span, "s"),
      iMin: si(left[0], "A"),
      iMax: si(left[1], "A"),
      uMin: si(right[0], "V"),
      uMax: si(right[1], "V"),
    });
    if (this.kept) text += fill(this.texts.keptDescription, { values: this.kept.label });
    if (byId("scopeDescription").textContent !== text) byId("scopeDescription").textContent = text;
  }

  // The time under the pointer or finger, every shown trace's value there and a cursor line.
  showPointer() {
    if (this.pointer === null || !this.layout || this.data.count === 0) return;
    const overlay = byId("scopeCursor");
    const [boxWidth, boxHeight] = this.sizes.get("scopeBox");
    const ratio = devicePixelRatio;
    const width = Math.round(boxWidth * ratio);
    const height = Math.round(boxHeight * ratio);
    if (overlay.width !== width) overlay.width = width;
    if (overlay.height !== height) overlay.height = height;
    const ctx = overlay.getContext("2d");
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.clearRect(0, 0, width, height);
    const k = this.pointer;
    const plot = this.scopePlot();
    const layout = this.layout;
    const parts = [`t = ${this.lab.formatSi(this.data.t[k], "s")}`];
    ctx.setTransform(ratio, 0, 0, ratio, 0, 0);
    const x = layout.x(this.data.t[k]);
    ctx.strokeStyle = "#ffffff";
    ctx.lineWidth = 1;
    ctx.beginPath();
    ctx.moveTo(Math.round(x) + 0.5, layout.top);
    ctx.lineTo(Math.round(x) + 0.5, layout.bottom);
    ctx.stroke();
    const mark = (series, y) => {
      for (const s of series) {
        const value = s.values[k];
        parts.push(`${this.texts.symbols[s.name]} = ${this.lab.formatSi(value, UNITS[s.name])}`);
        ctx.fillStyle = s.style.color;
        ctx.beginPath();
        ctx.arc(x, y(value), plot.lineWidth + 1, 0, 2 * Math.PI);
        ctx.fill();
      }
    };
    mark(plot.left.series, layout.yLeft);
    mark(plot.right.series, layout.yRight);
    if (byId("showError").checked) {
      parts.push(`${this.texts.symbols.error} = ${this.lab.formatSi(this.data.error[k], "A")}`);
    }
    byId("pointerReadout").textContent = parts.join("; ");
    this.phasors.setMoment(this.data.t[k]);
  }

  savePng() {
    const [width, height] = this.sizes.get("scopeBox");
    const canvas = document.createElement("canvas");
    drawPlot(canvas, width, height, 2, this.scopePlot());
    canvas.toBlob((blob) => download(blob, "rlc-lab.png"), "image/png");
  }

  async copyLink() {
    this.writeAddress();
    const link = location.href;
    const status = byId("copyStatus");
    try {
      await navigator.clipboard.writeText(link);
      byId("linkBox").hidden = true;
      status.textContent = this.texts.copied;
    } catch {
      // No clipboard (an insecure page, or no permission): the link to copy by hand.
      byId("linkBox").hidden = false;
      const field = byId("linkText");
      field.value = link;
      field.focus();
      field.select();
      status.textContent = this.texts.copyByHand;
    }
  }
}

const texts = textsFor(pageLanguage());
showTexts(texts);
const core = await loadModule((why) => showLoadError(texts, why));
if (core) {
  new LabPage(core, texts);
  document.documentElement.dataset.ready = "true";
}

// Offline use and updates are extras: a page opened from a file goes without them.
if ("serviceWorker" in navigator) {
  watchReleases();
  navigator.serviceWorker.register("sw.js").catch(() => {});
}
