// Draws the resonance curve on the scope's dark screen or on paper: the steady amplitude against
// frequency on a log axis with the simulated peaks as dots, the phase below it, f0, f1, f2 and the
// bandwidth, and the generator's f. Every value, position and tick comes from the core; this file
// only maps them to pixels. Each curve has a colour of the Okabe-Ito palette (black on paper) and a
// pattern or shape of its own.
import { SCREEN, paintedCanvas } from "./lab_scope.js";

const CURVE_STYLES = {
  amplitude: { color: "#56B4E9", dash: [] },
  simulated: { color: "#F0E442" },
  phase: { color: "#E69F00", dash: [6, 4] },
  marker: { color: SCREEN.text, dash: [2, 3] },
  bandwidth: { color: "#009E73", fill: "rgba(0, 158, 115, 0.22)" },
  generator: { color: "#ffffff" },
};
const PAPER_FILL = "rgba(0, 0, 0, 0.08)";

// The styles in the palette's inks: on paper every line black, the markers grey.
function stylesFor(palette) {
  if (!palette.ink) return CURVE_STYLES;
  const styles = {};
  for (const [name, style] of Object.entries(CURVE_STYLES)) styles[name] = { ...style, color: palette.ink };
  styles.marker.color = palette.thinInk;
  styles.bandwidth.fill = PAPER_FILL;
  return styles;
}
const PHASE_TICKS = [-90, -45, 0, 45, 90];
// The largest value stands this far up its panel, so that the peak never touches the frame.
const HEADROOM = 0.92;
const TICKS_PER_PIXEL = 1 / 90;

function finiteMax(lists) {
  let high = 0;
  for (const values of lists) for (const v of values) if (Number.isFinite(v) && v > high) high = v;
  return high;
}

// Round ticks from the core from zero up past the largest value.
function amplitudeScale(lab, high, count) {
  const top = high > 0 ? high : 1;
  const ticks = Array.from(lab.ticks(0, top, Math.max(2, Math.round(count))));
  const step = ticks.length > 1 ? ticks[1] - ticks[0] : top;
  return {
    low: 0,
    high: Math.max(top, ticks.at(-1) ?? top),
    ticks,
    texts: ticks.map((tick) => lab.tickText(tick, step, "A")),
  };
}

function setLine(ctx, style, width) {
  ctx.strokeStyle = style.color;
  ctx.lineWidth = width;
  ctx.lineCap = "butt";
  ctx.lineJoin = "round";
  ctx.setLineDash((style.dash ?? []).map((d) => d * width));
}

function polyline(ctx, count, x, y) {
  ctx.beginPath();
  let drawing = false;
  for (let k = 0; k < count; ++k) {
    const at = y(k);
    if (!Number.isFinite(at)) {
      drawing = false;
      continue;
    }
    if (drawing) ctx.lineTo(x(k), at);
    else ctx.moveTo(x(k), at);
    drawing = true;
  }
  ctx.stroke();
}

// Its swatches are short enough for one row on paper and still show the phase's dashes.
function legend(ctx, entries, width, font, lineWidth, palette) {
  const swatch = 2 * font;
  const rowHeight = Math.round(font * 1.5);
  ctx.textAlign = "left";
  let x = 0;
  let row = 0;
  for (const entry of entries) {
    const w = swatch + 6 + ctx.measureText(entry.label).width;
    if (x > 0 && x + w > width) {
      x = 0;
      ++row;
    }
    const y = row * rowHeight + rowHeight / 2;
    if (entry.dot) {
      ctx.fillStyle = entry.style.color;
      ctx.beginPath();
      ctx.arc(x + swatch / 2, y, lineWidth + 1, 0, 2 * Math.PI);
      ctx.fill();
    } else {
      setLine(ctx, entry.style, lineWidth);
      ctx.beginPath();
      ctx.moveTo(x, y);
      ctx.lineTo(x + swatch, y);
      ctx.stroke();
      ctx.setLineDash([]);
    }
    ctx.fillStyle = palette.text;
    ctx.fillText(entry.label, x + swatch + 6, y);
    x += w + font;
  }
  return (row + 1) * rowHeight;
}

// Draws PLOT on CANVAS at WIDTH x HEIGHT CSS pixels, RATIO device pixels to each, and returns the
// plot area's edges in CSS pixels. PLOT: { lab, curve (the core's), count, amplitudes, phases,
// simulated (NaN where none), markers: { f0, f1, f2, f } (0 for none), labels, lineWidth, font,
// palette (SCREEN or PAPER) }.
export function drawCurve(canvas, width, height, ratio, plot) {
  const { palette } = plot;
  const styles = stylesFor(palette);
  const ctx = paintedCanvas(canvas, width, height, ratio, palette.background);
  const { lab, curve, count, labels, font, lineWidth } = plot;
  ctx.font = `${font}px "Liberation Sans", Arial, sans-serif`;
  ctx.textBaseline = "middle";
  const pad = Math.round(font * 0.6);

  ctx.save();
  ctx.translate(pad, pad);
  const legendHeight = legend(
    ctx,
    [
      { style: styles.amplitude, label: labels.amplitude },
      { style: styles.simulated, label: labels.simulated, dot: true },
      { style: styles.phase, label: labels.phase },
    ],
    width - 2 * pad,
    font,
    lineWidth,
    palette,
  );
  ctx.restore();

  const top = pad + legendHeight + Math.round(font * 1.6);
  const bottom = Math.round(height - pad - font * 1.6);
  const gap = Math.round(font * 1.2);
  const phaseHeight = Math.round((bottom - top - gap) * 0.4);
  const amplitudeBottom = bottom - phaseHeight - gap;
  const phaseTop = amplitudeBottom + gap;
  const amplitude = amplitudeScale(
    lab,
    finiteMax([plot.amplitudes, plot.simulated]),
    (amplitudeBottom - top) * TICKS_PER_PIXEL * 1.3 * (palette.tickDensity ?? 1),
  );
  // A small panel, as on paper, names every other tick only.
  const phaseTicks = (bottom - phaseTop) / (PHASE_TICKS.length - 1) < font ? PHASE_TICKS.filter((t, k) => k % 2 === 0) : PHASE_TICKS;
  const phaseTexts = phaseTicks.map((tick) => lab.tickText(tick, 5, "°"));
  const widest = Math.max(...[...amplitude.texts, ...phaseTexts].map((t) => ctx.measureText(t).width));
  const left = pad + Math.ceil(widest) + pad;
  const right = Math.round(width - pad - font);
  const x = (position) => left + position * (right - left);
  const xOf = (f) => x(curve.position(f));
  const xPoint = (k) => x(count > 1 ? k / (count - 1) : 0);
  const yAmplitude = (v) =>
    amplitudeBottom - ((v - amplitude.low) / (amplitude.high - amplitude.low)) * (amplitudeBottom - top) * HEADROOM;
  const yPhase = (v) => bottom - ((v + 90) / 180) * (bottom - phaseTop);
  const inside = (f) => f > 0 && f >= curve.from() && f <= curve.to();

  // The grid: the frequency ticks through both panels, each panel's own across it.
  const ticks = Array.from(curve.ticks(Math.max(2, Math.round((right - left) * TICKS_PER_PIXEL))));
  const tickStep = curve.tickStep(Math.max(2, Math.round((right - left) * TICKS_PER_PIXEL)));
  ctx.lineWidth = 1;
  ctx.setLineDash([]);
  ctx.strokeStyle = palette.grid;
  ctx.beginPath();
  for (const tick of ticks) {
    const at = Math.round(xOf(tick)) + 0.5;
    ctx.moveTo(at, top);
    ctx.lineTo(at, amplitudeBottom);
    ctx.moveTo(at, phaseTop);
    ctx.lineTo(at, bottom);
  }
  for (const tick of amplitude.ticks) {
    const at = Math.round(yAmplitude(tick)) + 0.5;
    ctx.moveTo(left, at);
    ctx.lineTo(right, at);
  }
  for (const tick of PHASE_TICKS) {
    const at = Math.round(yPhase(tick)) + 0.5;
    ctx.moveTo(left, at);
    ctx.lineTo(right, at);
  }
  ctx.stroke();
  ctx.strokeStyle = palette.frame;
  ctx.strokeRect(left + 0.5, top + 0.5, right - left - 1, amplitudeBottom - top - 1);
  ctx.strokeRect(left + 0.5, phaseTop + 0.5, right - left - 1, bottom - phaseTop - 1);

  ctx.fillStyle = palette.text;
  ctx.textAlign = "right";
  amplitude.ticks.forEach((tick, k) => ctx.fillText(amplitude.texts[k], left - pad, yAmplitude(tick)));
  phaseTicks.forEach((tick, k) => ctx.fillText(phaseTexts[k], left - pad, yPhase(tick)));
  ctx.textAlign = "center";
  ctx.textBaseline = "top";
  // A text that would reach past the plot's left edge would run into the phase's scale.
  for (const tick of ticks) {
    const text = lab.tickText(tick, tickStep || tick, "Hz");
    if (xOf(tick) - ctx.measureText(text).width / 2 >= left - pad) ctx.fillText(text, xOf(tick), bottom + pad / 2);
  }
  ctx.textBaseline = "middle";

  const { f0, f1, f2, f } = plot.markers;
  const clip = (panelTop, panelBottom, draw) => {
    ctx.save();
    ctx.beginPath();
    ctx.rect(left, panelTop, right - left, panelBottom - panelTop);
    ctx.clip();
    draw();
    ctx.restore();
  };
  clip(top, bottom, () => {
    // The bandwidth: the band from f1 to f2 in both panels.
    if (f2 > f1) {
      ctx.fillStyle = styles.bandwidth.fill;
      ctx.fillRect(xOf(f1), top, xOf(f2) - xOf(f1), amplitudeBottom - top);
      ctx.fillRect(xOf(f1), phaseTop, xOf(f2) - xOf(f1), bottom - phaseTop);
    }
    // f0, f1 and f2 through both panels.
    setLine(ctx, styles.marker, 2);
    ctx.beginPath();
    for (const marker of f2 > f1 ? [f0, f1, f2] : [f0]) {
      if (!inside(marker)) continue;
      ctx.moveTo(xOf(marker), top);
      ctx.lineTo(xOf(marker), amplitudeBottom);
      ctx.moveTo(xOf(marker), phaseTop);
      ctx.lineTo(xOf(marker), bottom);
    }
    ctx.stroke();
  });
  clip(top, amplitudeBottom, () => {
    setLine(ctx, styles.amplitude, lineWidth);
    polyline(ctx, count, xPoint, (k) => yAmplitude(plot.amplitudes[k]));
    ctx.fillStyle = styles.simulated.color;
    const dot = Math.max(2.5, lineWidth - 0.5);
    for (let k = 0; k < count; ++k) {
      const v = plot.simulated[k];
      if (!Number.isFinite(v)) continue;
      ctx.beginPath();
      ctx.arc(xPoint(k), yAmplitude(v), dot, 0, 2 * Math.PI);
      ctx.fill();
    }
    // The bandwidth's arrow at the half-power amplitude.
    if (f2 > f1) {
      const y = yAmplitude(curve.amplitudeAt(f1));
      const a = xOf(f1);
      const b = xOf(f2);
      const head = Math.min(font * 0.5, (b - a) / 3);
      setLine(ctx, { color: styles.bandwidth.color }, 2);
      ctx.beginPath();
      ctx.moveTo(a, y);
      ctx.lineTo(b, y);
      ctx.moveTo(a + head, y - head / 2);
      ctx.lineTo(a, y);
      ctx.lineTo(a + head, y + head / 2);
      ctx.moveTo(b - head, y - head / 2);
      ctx.lineTo(b, y);
      ctx.lineTo(b - head, y + head / 2);
      ctx.stroke();
      // Its name above its middle, or beside it where it is too short.
      const textWidth = ctx.measureText(labels.bandwidth).width;
      ctx.fillStyle = palette.text;
      ctx.textAlign = b - a > textWidth + 4 ? "center" : "left";
      ctx.fillText(labels.bandwidth, b - a > textWidth + 4 ? (a + b) / 2 : b + 4, y - font * 0.7);
    }
  });
  clip(phaseTop, bottom, () => {
    setLine(ctx, styles.phase, lineWidth);
    polyline(ctx, count, xPoint, (k) => yPhase(plot.phases[k]));
  });

  // The markers' names above the plot, each where it has room.
  ctx.setLineDash([]);
  ctx.textAlign = "center";
  ctx.fillStyle = palette.text;
  const named = [];
  const name = (marker, text) => {
    if (!inside(marker)) return;
    const at = xOf(marker);
    const half = ctx.measureText(text).width / 2 + 2;
    if (named.some(([a, b]) => at + half > a && at - half < b)) return;
    named.push([at - half, at + half]);
    ctx.fillText(text, at, top - font * 0.8);
  };
  name(f, labels.f);
  name(f0, labels.f0);
  if (f2 > f1) {
    name(f1, labels.f1);
    name(f2, labels.f2);
  }

  // The generator's f: a line through both panels, a dot on each curve and a handle below.
  if (inside(f)) {
    const at = xOf(f);
    setLine(ctx, styles.generator, Math.max(2, lineWidth - 1));
    ctx.beginPath();
    ctx.moveTo(at, top);
    ctx.lineTo(at, bottom);
    ctx.stroke();
    ctx.fillStyle = styles.generator.color;
    for (const y of [yAmplitude(curve.amplitudeAt(f)), yPhase(curve.phaseAt(f))]) {
      if (!Number.isFinite(y)) continue;
      ctx.beginPath();
      ctx.arc(at, Math.min(Math.max(y, top), bottom), lineWidth + 2, 0, 2 * Math.PI);
      ctx.fill();
    }
  }
  return { left, right, top, bottom };
}
