// The resonance curve's view: the core's curve for the lab's values in force, its simulated points
// as the workers send them, the generator's f as a marker to drag, the range, the descriptions,
// the table and the CSV. Every number comes from the core; this file only decides where it goes.
import { fill } from "./lab_texts.js";
import { KEYS } from "./lab_address.js";
import { Sweep } from "./lab_curve_sweep.js";
import { drawCurve } from "./lab_curve_plot.js";

const byId = (id) => document.getElementById(id);
// The table follows a sweep at this pace: writing 200 rows each time a point arrives would cost
// the page its frames.
const TABLE_DELAY_MS = 250;
const PAGE_STEP = 0.1;
// A key's f is written closer than its step, so that each press moves by about one point.
const KEY_DIGITS = 10;

function element(tag, attributes, text) {
  const node = document.createElement(tag);
  for (const [name, value] of Object.entries(attributes)) node.setAttribute(name, value);
  if (text !== undefined) node.textContent = text;
  return node;
}

function setText(node, text) {
  if (node.textContent !== text) node.textContent = text;
}

export class CurveView {
  // INPUTS is the lab's form, which takes the f the marker is moved to; DOWNLOAD(blob, name);
  // LOOK() how to draw: { lineWidth, font, palette, ratio, size(box): the size on paper or null }.
  constructor(core, lab, inputs, texts, decimal, download, look) {
    this.look = look;
    this.lab = lab;
    this.inputs = inputs;
    this.texts = texts.curve;
    this.inputErrors = texts.inputErrors;
    this.decimal = decimal;
    this.curve = new core.ResonanceCurve();
    this.curve.setDecimalSymbol(decimal);
    this.range = ["auto", "auto"];
    this.sweepKey = null;
    this.count = 0;
    this.layout = null;
    this.size = null;
    this.framePending = false;
    this.tableTimer = 0;
    this.sweep = new Sweep((k, outcome, peak) => this.arrived(k, outcome, peak));

    byId("curveHint").textContent = this.texts.hint;
    byId("saveCurveCsv").textContent = this.texts.saveCsv;
    byId("saveCurveCsv").addEventListener("click", () => {
      // Points still under way are run here, the same runs as the workers'.
      const csv = this.curve.csv();
      this.takeAllPoints();
      download(new Blob([csv], { type: "text/csv" }), "rlc-lab-curve.csv");
    });
    byId("curveMarker").setAttribute("aria-label", this.texts.marker);
    this.wireRange();
    this.wireMarker();
    this.wireTable();
    new ResizeObserver((entries) => {
      const box = entries[0].contentBoxSize[0];
      this.size = [box.inlineSize, box.blockSize];
      this.draw();
    }).observe(byId("curveBox"));
    // A curve scrolled out of sight is drawn when it comes back: a drag of a slider above need
    // not pay for it each frame.
    this.visible = false;
    new IntersectionObserver((entries) => {
      this.visible = entries.at(-1).isIntersecting;
      this.draw();
    }).observe(byId("curveBox"));
  }

  wireRange() {
    const box = byId("curveRange");
    ["from", "to"].forEach((name, end) => {
      const id = `curve-${name}`;
      const row = element("div", { class: "input" });
      row.append(element("label", { for: id }, this.texts[name]));
      const field = element("input", {
        id,
        type: "text",
        autocomplete: "off",
        spellcheck: "false",
        autocapitalize: "off",
        "aria-describedby": `curveRangeHint ${id}-error`,
      });
      field.value = this.range[end];
      const error = element("span", { id: `${id}-error`, class: "error" });
      field.addEventListener("input", () => {
        const code = this.curve.setRangeEnd(end, field.value);
        if (code !== 0) {
          field.setAttribute("aria-invalid", "true");
          error.textContent =
            code === 7 ? this.texts.notAscending : fill(this.inputErrors[code] ?? this.inputErrors[1], { example: `4${this.decimal}7k` });
          return;
        }
        field.removeAttribute("aria-invalid");
        error.textContent = "";
        this.range[end] = field.value;
        this.update();
      });
      row.append(field, error);
      box.append(row);
    });
    box.append(element("p", { id: "curveRangeHint", class: "hint" }, this.texts.rangeHint));
  }

  // The pointer or a finger puts f where it is and drags it; the keys step it along the axis.
  wireMarker() {
    const marker = byId("curveMarker");
    const moveTo = (event) => {
      if (!this.layout || this.count === 0) return;
      const { left, right } = this.layout;
      const bounds = marker.getBoundingClientRect();
      const position = Math.min(1, Math.max(0, (event.clientX - bounds.left - left) / (right - left)));
      this.setFrequency(position, 1 / (right - left));
    };
    marker.addEventListener("pointerdown", (event) => {
      marker.setPointerCapture(event.pointerId);
      moveTo(event);
    });
    marker.addEventListener("pointermove", (event) => {
      if (marker.hasPointerCapture(event.pointerId)) moveTo(event);
    });
    marker.addEventListener("keydown", (event) => {
      if (this.count === 0) return;
      const step = 1 / (this.count - 1);
      const at = this.markerPosition();
      const moves = {
        ArrowRight: at + step,
        ArrowUp: at + step,
        ArrowLeft: at - step,
        ArrowDown: at - step,
        PageUp: at + PAGE_STEP,
        PageDown: at - PAGE_STEP,
        Home: 0,
        End: 1,
      };
      if (!(event.key in moves)) return;
      event.preventDefault();
      this.setFrequency(Math.min(1, Math.max(0, moves[event.key])), step / KEY_DIGITS);
    });
  }

  markerPosition() {
    const f = this.curve.frequency();
    const position = f > 0 ? this.curve.position(f) : 0;
    return Math.min(1, Math.max(0, position));
  }

  // The lab runs f in its next frame; the marker stands there at once, so that the next key steps
  // from it.
  setFrequency(position, resolution) {
    const text = this.curve.fieldText(position, resolution);
    this.inputs.enter("f", text);
    this.curve.setInput("f", text);
  }

  wireTable() {
    const box = byId("curveTableBox");
    byId("curveTableSummary").textContent = this.texts.table;
    const table = byId("curveTable");
    table.caption.textContent = this.texts.caption;
    const head = table.tHead.rows[0];
    for (const column of this.texts.columns) head.append(element("th", { scope: "col" }, column));
    box.addEventListener("toggle", () => this.writeTable());
  }

  // After each update of the lab: the curve for the values in force, swept anew when any but f
  // changed; f moves the marker only.
  update() {
    const inputs = {};
    for (const key of KEYS) {
      const text = this.lab.inputText(key);
      this.curve.setInput(key, text);
      if (key !== "f") inputs[key] = text;
    }
    const key = JSON.stringify([inputs, this.range]);
    if (key !== this.sweepKey) {
      this.sweepKey = key;
      this.start(inputs);
    }
    this.draw();
  }

  start(inputs) {
    this.sweepStart = performance.now();
    this.curve.update();
    const count = this.curve.count();
    this.count = count;
    // The core's views are valid until its next update; the copies serve the drawing.
    this.frequencies = this.curve.frequencies().slice();
    this.amplitudes = this.curve.amplitudes().slice();
    this.phases = this.curve.phases().slice();
    this.simulated = new Float64Array(count).fill(NaN);
    this.outcomes = new Int8Array(count).fill(-1);
    this.done = 0;
    this.sweep.start(inputs, this.range, this.decimal, count);
    this.scheduleTable();
  }

  arrived(k, outcome, peak) {
    if (this.outcomes[k] !== -1) return;
    this.curve.store(k, outcome, peak);
    this.outcomes[k] = outcome;
    if (outcome === 0) this.simulated[k] = peak;
    ++this.done;
    if (this.done === this.count) {
      performance.measure("curve-sweep", { start: this.sweepStart, end: performance.now() });
    }
    this.scheduleTable();
    if (this.framePending) return;
    this.framePending = true;
    requestAnimationFrame(() => {
      this.framePending = false;
      this.draw();
    });
  }

  takeAllPoints() {
    for (let k = 0; k < this.count; ++k) {
      if (this.outcomes[k] !== -1) continue;
      this.outcomes[k] = this.curve.outcome(k);
      if (this.outcomes[k] === 0) this.simulated[k] = this.curve.peak(k);
    }
    this.done = this.count;
    this.draw();
    this.scheduleTable();
  }

  markers() {
    const value = (id) => this.lab.readoutValue(id);
    return { f0: value("f0"), f1: value("f1"), f2: value("f2"), f: this.curve.frequency() };
  }

  draw() {
    const { lineWidth, font, palette, ratio, size } = this.look();
    const paper = size(byId("curveBox"));
    const [width, height] = paper ?? this.size ?? [0, 0];
    if (!this.amplitudes || width === 0) return;
    const markers = this.markers();
    this.describe(markers);
    if (!this.visible && !paper) return;
    const layout = drawCurve(byId("curve"), width, height, ratio, {
      lab: this.lab,
      curve: this.curve,
      count: this.count,
      amplitudes: this.amplitudes,
      phases: this.phases,
      simulated: this.simulated,
      markers,
      labels: this.texts,
      lineWidth,
      font,
      palette,
    });
    // The pointer maps to the screen's plot.
    if (!paper) this.layout = layout;
  }

  describe(markers) {
    const t = this.texts;
    const si = (value, unit) => this.lab.formatSi(value, unit);
    const marker = byId("curveMarker");
    if (this.count === 0) {
      setText(byId("curveDescription"), t.none);
      setText(byId("phaseDescription"), "");
      setText(byId("curveProgress"), "");
      return;
    }
    const from = si(this.curve.from(), "Hz");
    const to = si(this.curve.to(), "Hz");
    const { f0, f1, f2, f } = markers;
    let text = fill(t.description, { from, to });
    if (!this.amplitudes.some((a) => a > 0)) {
      text += t.noAmplitude;
    } else if (f2 > f1) {
      text += fill(t.peak, {
        peak: si(this.curve.amplitudeAt(f0), "A"),
        f0: si(f0, "Hz"),
        f1: si(f1, "Hz"),
        f2: si(f2, "Hz"),
        bandwidth: si(this.lab.readoutValue("bandwidth"), "Hz"),
      });
    } else {
      text += fill(t.lossless, { f0: si(f0, "Hz") });
    }
    // The readouts are the closed form at the generator's f.
    const at = { f: si(f, "Hz"), amplitude: this.lab.readoutText("I"), phi: this.lab.readoutText("phi") };
    if (!(f > 0)) text += t.noGenerator;
    else text += fill(f >= this.curve.from() && f <= this.curve.to() ? t.generator : t.outside, at);
    setText(byId("curveDescription"), text);
    setText(
      byId("phaseDescription"),
      fill(t.phaseDescription, {
        low: si(this.phases[0], "°"),
        high: si(this.phases[this.count - 1], "°"),
        from,
        to,
      }),
    );
    let progress = fill(t.progress, { done: String(this.done), count: String(this.count) });
    if (this.done > 0) progress += fill(t.deviation, { deviation: si(this.curve.largestDeviation(), "") });
    setText(byId("curveProgress"), progress);
    const valueText = fill(t.markerValue, at);
    if (marker.getAttribute("aria-valuetext") !== valueText) {
      marker.setAttribute("aria-valuemin", String(this.curve.from()));
      marker.setAttribute("aria-valuemax", String(this.curve.to()));
      marker.setAttribute("aria-valuenow", String(Math.min(this.curve.to(), Math.max(this.curve.from(), f))));
      marker.setAttribute("aria-valuetext", valueText);
    }
  }

  scheduleTable() {
    if (!byId("curveTableBox").open || this.tableTimer) return;
    this.tableTimer = setTimeout(() => {
      this.tableTimer = 0;
      this.writeTable();
    }, TABLE_DELAY_MS);
  }

  writeTable() {
    const body = byId("curveTable").tBodies[0];
    if (!byId("curveTableBox").open || !this.amplitudes) return;
    const si = (value, unit) => this.lab.formatSi(value, unit);
    const rows = [];
    for (let k = 0; k < this.count; ++k) {
      const outcome = this.outcomes[k];
      const simulated =
        outcome === 0 ? si(this.simulated[k], "A") : outcome === -1 ? this.texts.pending : this.texts.outcomes[outcome];
      const row = document.createElement("tr");
      const heading = element("th", { scope: "row" }, si(this.frequencies[k], "Hz"));
      row.append(
        heading,
        element("td", {}, si(this.amplitudes[k], "A")),
        element("td", {}, simulated),
        element("td", {}, si(this.phases[k], "°")),
      );
      rows.push(row);
    }
    body.replaceChildren(...rows);
  }
}
