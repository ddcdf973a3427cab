// The phasor diagram and the impedance triangle beside the oscilloscope: the steady state's U, U_R,
// U_L and U_C as arrows to one voltage scale, I to its own, U_R, U_L and U_C head to tail so that
// they close on U, and R, X and |Z| to scale. The oscilloscope's cursor sets the moment the arrows
// are turned to; Play moves it on. Every coordinate, angle and number text comes from the core;
// this file maps them to pixels and words, in the oscilloscope's colours and dash patterns.
import { STYLES, paintedCanvas } from "./lab_scope.js";
import { fill } from "./lab_texts.js";

const PHASORS = ["U", "UR", "UL", "UC", "I"];
const STYLE = { U: STYLES.U, UR: STYLES.UR, UL: STYLES.UL, UC: STYLES.Uc, I: STYLES.i };
const UNIT = { U: "V", UR: "V", UL: "V", UC: "V", I: "A" };
// Per arrow in the core's answer: value, tail x, tail y, head x, head y, angle.
const FIELDS = 6;
const DRAWN = 0;
const STATES = ["drawn", "noGenerator", "unbounded", "beyondRange"];

function setLine(ctx, style, width) {
  ctx.strokeStyle = style.color;
  ctx.fillStyle = style.color;
  ctx.lineWidth = width;
  ctx.lineCap = style.round ? "round" : "butt";
  ctx.setLineDash(style.dash.map((d) => d * width));
}

// A line from (x0, y0) to (x1, y1) in CSS pixels with a solid head pointing along ANGLE (radians,
// counterclockwise on the screen), so that no arrow is told by its head's dashes.
function arrow(ctx, x0, y0, x1, y1, angle, style, width) {
  const head = 3.5 * width;
  setLine(ctx, style, width);
  // The line stops inside the head, so that a wide line does not stand out of its point.
  ctx.beginPath();
  ctx.rect(0, 0, ctx.canvas.width, ctx.canvas.height);
  ctx.save();
  ctx.translate(x1, y1);
  ctx.rotate(-angle);
  ctx.rect(-head * 0.8, -head, head * 0.8, 2 * head);
  ctx.restore();
  ctx.save();
  ctx.clip("evenodd");
  ctx.beginPath();
  ctx.moveTo(x0, y0);
  ctx.lineTo(x1, y1);
  ctx.stroke();
  ctx.restore();
  ctx.setLineDash([]);
  ctx.save();
  ctx.translate(x1, y1);
  ctx.rotate(-angle);
  ctx.beginPath();
  ctx.moveTo(0, 0);
  ctx.lineTo(-head, head / 2);
  ctx.lineTo(-head, -head / 2);
  ctx.closePath();
  ctx.fill();
  ctx.restore();
}

// TEXT upright, in COLOR, at ALONG CSS pixels from (x, y) in the direction ANGLE and ACROSS to its left.
function labelAlong(ctx, color, text, x, y, angle, along, across = 0) {
  ctx.save();
  ctx.translate(x, y);
  ctx.rotate(-angle);
  ctx.translate(along, -across);
  ctx.rotate(angle);
  ctx.fillStyle = color;
  ctx.textAlign = "center";
  ctx.textBaseline = "middle";
  ctx.fillText(text, 0, 0);
  ctx.restore();
}

export class Phasors {
  // LOOK() gives the oscilloscope's { lineWidth, font }; MOVECURSOR(t) moves its cursor to the
  // state nearest t, which sets the moment back through setMoment.
  constructor(lab, texts, look, moveCursor) {
    this.lab = lab;
    this.texts = texts;
    this.look = look;
    this.moveCursor = moveCursor;
    const byId = (id) => document.getElementById(id);
    this.elements = {
      diagram: byId("phasorDiagram"),
      diagramBox: byId("phasorBox"),
      description: byId("phasorDescription"),
      triangle: byId("impedanceTriangle"),
      triangleBox: byId("triangleBox"),
      triangleDescription: byId("triangleDescription"),
      play: byId("phasorPlay"),
    };
    this.moment = null;
    // The play's own time, which runs on between the states the cursor snaps to.
    this.clock = 0;
    this.playing = false;
    this.playMoves = false;
    this.lastFrame = null;
    this.sizes = new Map();
    const observer = new ResizeObserver((entries) => {
      for (const entry of entries) {
        const box = entry.contentBoxSize[0];
        this.sizes.set(entry.target, [box.inlineSize, box.blockSize]);
      }
      this.draw();
      this.drawTriangle();
    });
    observer.observe(this.elements.diagramBox);
    observer.observe(this.elements.triangleBox);
    this.elements.play.addEventListener("click", () => this.setPlaying(!this.playing));
    this.showPlayText();
  }

  // After each run: the core's phasors are new.
  update(moment) {
    this.moment = moment;
    if (this.playing && this.lab.phasorState() !== DRAWN) this.setPlaying(false);
    this.elements.play.disabled = this.lab.phasorState() !== DRAWN;
    this.draw();
    this.drawTriangle();
    this.describeTriangle();
  }

  // The cursor's time, or null at rest. A cursor moved by hand moves the play's clock too; the
  // same moment again (each run redraws the cursor) keeps the clock's part between two states.
  setMoment(moment) {
    if (moment === this.moment) return;
    if (!this.playMoves) this.clock = moment ?? 0;
    this.moment = moment;
    this.draw();
  }

  // Play is never started by the page itself, so a reader who asked for reduced motion sees the
  // arrows stand until they press it.
  setPlaying(on) {
    this.playing = on;
    this.lastFrame = null;
    this.showPlayText();
    if (on) requestAnimationFrame((time) => this.playFrame(time));
  }

  showPlayText() {
    const play = this.elements.play;
    play.textContent = this.playing ? this.texts.phasorPause : this.texts.phasorPlay;
    play.dataset.playing = String(this.playing);
  }

  playFrame(time) {
    if (!this.playing) return;
    if (this.lastFrame !== null) {
      this.clock = this.lab.playedMoment(this.clock, (time - this.lastFrame) / 1000);
      this.playMoves = true;
      this.moveCursor(this.clock);
      this.playMoves = false;
    }
    this.lastFrame = time;
    requestAnimationFrame((next) => this.playFrame(next));
  }

  draw() {
    const { lineWidth, font, palette, ratio, size: boxSize } = this.look();
    const size = boxSize(this.elements.diagramBox) ?? this.sizes.get(this.elements.diagramBox);
    if (!size) return;
    const [width, height] = size;
    const canvas = this.elements.diagram;
    const ctx = paintedCanvas(canvas, width, height, ratio, palette.background);
    const style = (name) => (palette.ink ? { ...STYLE[name], color: palette.ink } : STYLE[name]);
    const lab = this.lab;
    const state = lab.phasorState();
    const atMoment = this.moment !== null;
    const numbers = lab.phasorArrows(atMoment, this.moment ?? 0);
    canvas.dataset.state = STATES[state];
    canvas.dataset.moment = atMoment ? String(this.moment) : "";
    this.describe(state, numbers);
    ctx.font = `${font}px "Liberation Sans", Arial, sans-serif`;
    const cx = width / 2;
    const cy = height / 2;
    const radius = Math.max(10, Math.min(width, height) / 2 - 2.2 * font);
    // The axes: the vertical one is where the projections are read.
    ctx.strokeStyle = palette.grid;
    ctx.lineWidth = 1;
    ctx.setLineDash([]);
    ctx.beginPath();
    ctx.moveTo(cx - radius - font, Math.round(cy) + 0.5);
    ctx.lineTo(cx + radius + font, Math.round(cy) + 0.5);
    ctx.moveTo(Math.round(cx) + 0.5, cy - radius - font);
    ctx.lineTo(Math.round(cx) + 0.5, cy + radius + font);
    ctx.stroke();
    if (state !== DRAWN) {
      ctx.fillStyle = palette.text;
      ctx.textAlign = "center";
      ctx.textBaseline = "middle";
      ctx.fillText(this.texts.phasorNone, cx, cy - font);
      return;
    }
    // The circle the scales are given for.
    ctx.strokeStyle = palette.frame;
    ctx.lineWidth = 2;
    ctx.beginPath();
    ctx.arc(cx, cy, radius, 0, 2 * Math.PI);
    ctx.stroke();
    ctx.fillStyle = palette.text;
    ctx.textAlign = "left";
    ctx.textBaseline = "top";
    const circle = fill(this.texts.phasorCircle, {
      V: lab.formatSi(lab.phasorScale("V"), "V"),
      A: lab.formatSi(lab.phasorScale("A"), "A"),
    });
    ctx.fillText(circle, font * 0.5, font * 0.5);
    ctx.fillText(`φ = ${lab.formatSi(lab.triangleValue("phi"), "°")}`, font * 0.5, font * 1.9);

    const pixels = { V: radius / lab.phasorScale("V"), A: radius / lab.phasorScale("A") };
    const at = (name, field) => numbers[PHASORS.indexOf(name) * FIELDS + field];
    const point = (name, x, y) => [cx + at(name, x) * pixels[UNIT[name]], cy - at(name, y) * pixels[UNIT[name]]];
    // phi's arc between U and I, inside the shorter of the two.
    const phi = lab.triangleValue("phiRadians");
    const arcRadius = Math.max(2 * font, radius * 0.3);
    ctx.strokeStyle = palette.text;
    ctx.lineWidth = 2;
    ctx.beginPath();
    ctx.arc(cx, cy, arcRadius, -at("U", 5), -at("I", 5), phi < 0);
    ctx.stroke();
    const middle = numbers[PHASORS.length * FIELDS];
    labelAlong(ctx, palette.text, "φ", cx, cy, middle, arcRadius + font);
    // U and I on top of the chain that closes on U.
    for (const name of ["UR", "UL", "UC", "U", "I"]) {
      if (lab.phasorAmplitude(name) === 0) continue;
      const [x0, y0] = point(name, 1, 2);
      const [x1, y1] = point(name, 3, 4);
      const width = name === "U" || name === "I" ? lineWidth + 1 : lineWidth;
      arrow(ctx, x0, y0, x1, y1, at(name, 5), style(name), width);
      // U_C ends where U does: the chain's names stand beside their arrows' middles.
      const symbol = this.texts.phasorSymbols[name];
      if (name === "U" || name === "I") labelAlong(ctx, palette.text, symbol, x1, y1, at(name, 5), font);
      else labelAlong(ctx, palette.text, symbol, (x0 + x1) / 2, (y0 + y1) / 2, at(name, 5), 0, font);
    }
    // Each projection on the vertical axis, where it is the instantaneous value.
    if (atMoment) {
      for (const name of PHASORS) {
        const y = cy - at(name, 0) * pixels[UNIT[name]];
        ctx.fillStyle = style(name).color;
        ctx.beginPath();
        ctx.arc(cx, y, lineWidth + 1, 0, 2 * Math.PI);
        ctx.fill();
      }
    }
  }

  // The caption and the data the tests read: each phasor's amplitude and angle as the readouts
  // write them, and the projections at the moment.
  describe(state, numbers) {
    const lab = this.lab;
    const texts = this.texts;
    const canvas = this.elements.diagram;
    let text;
    if (state !== DRAWN) {
      text = texts.phasorStates[STATES[state]];
    } else {
      const values = {};
      for (const name of PHASORS) {
        values[name] = fill(texts.phasorAt, {
          amplitude: lab.formatSi(lab.phasorAmplitude(name), UNIT[name]),
          angle: lab.formatSi(lab.phasorDegrees(name), "°"),
        });
      }
      const phi = lab.triangleValue("phi");
      values.phi = lab.formatSi(phi, "°");
      values.phase = phi > 0 ? texts.phase.lags : phi < 0 ? texts.phase.leads : texts.phase.inPhase;
      text = fill(texts.phasorDescription, values);
      if (this.moment !== null) {
        const projections = { t: lab.formatSi(this.moment, "s") };
        PHASORS.forEach((name, k) => (projections[name] = lab.formatSi(numbers[k * FIELDS], UNIT[name])));
        text += fill(texts.phasorMoment, projections);
      }
    }
    PHASORS.forEach((name, k) => {
      const key = name.toLowerCase();
      canvas.setAttribute(`data-${key}-amplitude`, String(lab.phasorAmplitude(name)));
      canvas.setAttribute(`data-${key}-degrees`, String(lab.phasorDegrees(name)));
      if (this.moment === null) canvas.removeAttribute(`data-${key}-value`);
      else canvas.setAttribute(`data-${key}-value`, String(numbers[k * FIELDS]));
    });
    const description = this.elements.description;
    if (description.textContent !== text) description.textContent = text;
  }

  drawTriangle() {
    const { lineWidth, font, palette, ratio, size: boxSize } = this.look();
    const size = boxSize(this.elements.triangleBox) ?? this.sizes.get(this.elements.triangleBox);
    if (!size) return;
    const [width, height] = size;
    const lab = this.lab;
    const canvas = this.elements.triangle;
    const ctx = paintedCanvas(canvas, width, height, ratio, palette.background);
    const inked = (style) => (palette.ink ? { ...style, color: palette.ink } : style);
    ctx.font = `${font}px "Liberation Sans", Arial, sans-serif`;
    const state = lab.triangleState();
    canvas.dataset.state = STATES[state];
    if (state !== DRAWN) {
      ctx.fillStyle = palette.text;
      ctx.textAlign = "center";
      ctx.textBaseline = "middle";
      ctx.fillText(this.texts.triangleNone, width / 2, height / 2);
      return;
    }
    const r = lab.triangleValue("R");
    const x = lab.triangleValue("X");
    const texts = {
      R: `R = ${lab.formatSi(r, "Ω")}`,
      X: `X = ${lab.formatSi(x, "Ω")}`,
      Z: `|Z| = ${lab.formatSi(lab.triangleValue("Z"), "Ω")}`,
    };
    const margin = { left: font, right: ctx.measureText(texts.X).width + 1.5 * font, y: 2 * font };
    // One scale for both legs: the longer fills its room.
    const across = width - margin.left - margin.right;
    const up = height - 2 * margin.y;
    const scale = Math.min(r > 0 ? across / r : Infinity, x !== 0 ? up / Math.abs(x) : Infinity);
    const x0 = margin.left;
    const y0 = x >= 0 ? height - margin.y : margin.y;
    const x1 = x0 + r * scale;
    const y1 = y0 - x * scale;
    const reactance = inked(x >= 0 ? STYLES.UL : STYLES.Uc);
    const side = (style, ax, ay, bx, by) => {
      setLine(ctx, style, lineWidth);
      ctx.beginPath();
      ctx.moveTo(ax, ay);
      ctx.lineTo(bx, by);
      ctx.stroke();
    };
    side(inked(STYLES.UR), x0, y0, x1, y0);
    side(reactance, x1, y0, x1, y1);
    side(inked(STYLES.U), x0, y0, x1, y1);
    ctx.setLineDash([]);
    const phi = lab.triangleValue("phiRadians");
    const arcRadius = Math.min(3 * font, Math.max(font, (x1 - x0) * 0.4));
    ctx.strokeStyle = palette.text;
    ctx.lineWidth = 2;
    ctx.beginPath();
    ctx.arc(x0, y0, arcRadius, 0, -phi, phi > 0);
    ctx.stroke();
    ctx.fillStyle = palette.text;
    ctx.textBaseline = x >= 0 ? "top" : "bottom";
    ctx.textAlign = "left";
    ctx.fillText(texts.R, x0, y0 + (x >= 0 ? 0.4 : -0.4) * font);
    ctx.textBaseline = "middle";
    ctx.fillText(texts.X, x1 + 0.5 * font, (y0 + y1) / 2);
    ctx.textBaseline = x >= 0 ? "bottom" : "top";
    ctx.fillText(`${texts.Z}, φ = ${lab.formatSi(lab.triangleValue("phi"), "°")}`, x0, y1 + (x >= 0 ? -0.4 : 0.4) * font);
  }

  describeTriangle() {
    const lab = this.lab;
    const state = lab.triangleState();
    const canvas = this.elements.triangle;
    for (const name of ["R", "X", "Z", "phi"]) canvas.setAttribute(`data-${name.toLowerCase()}`, String(lab.triangleValue(name)));
    const text =
      state === DRAWN
        ? fill(this.texts.triangleDescription, {
            R: lab.formatSi(lab.triangleValue("R"), "Ω"),
            X: lab.formatSi(lab.triangleValue("X"), "Ω"),
            Z: lab.formatSi(lab.triangleValue("Z"), "Ω"),
            phi: lab.formatSi(lab.triangleValue("phi"), "°"),
          })
        : this.texts.triangleStates[STATES[state]];
    const description = this.elements.triangleDescription;
    if (description.textContent !== text) description.textContent = text;
  }
}
