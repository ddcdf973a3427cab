// Draws the oscilloscope: traces against time on a dark screen, the current on the left scale and
// the voltages on the right, each trace in a colour of the Okabe-Ito palette (at least 3:1 on the
// screen) and with a dash pattern of its own, so that no trace is told by its colour alone. Every
// tick and its text comes from the core; this file only maps values to pixels.
export const SCREEN = { background: "#111111", grid: "#3b3b3b", frame: "#8c8c8c", text: "#ececec" };
// On paper every trace is black, told by its dash pattern, which the legend's longer swatches show
// whole; the exact current, drawn thin over the current, a mid grey. A sheet is read up close and
// its plots are small: their value ticks twice as dense.
export const PAPER = {
  background: "#ffffff",
  grid: "#c8c8c8",
  frame: "#4a4a4a",
  text: "#000000",
  ink: "#000000",
  thinInk: "#6b6b6b",
  swatch: 3.5,
  tickDensity: 2,
};

// Dash patterns in multiples of the line's width.
export const STYLES = {
  i: { color: "#56B4E9", dash: [] },
  U: { color: "#E69F00", dash: [8, 4] },
  Uc: { color: "#009E73", dash: [3, 3] },
  UR: { color: "#D55E00", dash: [8, 3, 2, 3] },
  UL: { color: "#CC79A7", dash: [1, 2], round: true },
  iExact: { color: "#F0E442", dash: [2, 3], thin: true },
  error: { color: "#F0E442", dash: [] },
};

const KEPT_ALPHA = 0.4;
const TICKS_PER_PIXEL = 1 / 90;

function finiteRange(seriesList, count) {
  let low = Infinity;
  let high = -Infinity;
  for (const values of seriesList) {
    for (let k = 0; k < Math.min(count, values.length); ++k) {
      const v = values[k];
      if (v < low) low = v;
      if (v > high) high = v;
    }
  }
  if (!Number.isFinite(low) || !Number.isFinite(high)) return [-1, 1];
  if (!(high > low)) {
    // A flat trace sits in the middle of its scale.
    const half = Math.abs(high) || 1;
    return [low - half, high + half];
  }
  return [low, high];
}

// The scale: round ticks from the core covering the values, and their texts.
function scale(lab, range, count, unit) {
  const ticks = Array.from(lab.ticks(range[0], range[1], Math.max(2, Math.round(count))));
  const low = Math.min(range[0], ticks[0] ?? range[0]);
  const high = Math.max(range[1], ticks.at(-1) ?? range[1]);
  const step = ticks.length > 1 ? ticks[1] - ticks[0] : high - low;
  return { low, high, ticks, texts: ticks.map((tick) => lab.tickText(tick, step, unit)) };
}

function setLine(ctx, style, width, alpha, palette) {
  const lineWidth = style.thin ? Math.max(2, width * 0.6) : width;
  ctx.strokeStyle = (style.thin ? palette.thinInk : palette.ink) ?? style.color;
  ctx.globalAlpha = alpha;
  ctx.lineWidth = lineWidth;
  ctx.lineCap = style.round ? "round" : "butt";
  ctx.lineJoin = "bevel";
  ctx.setLineDash(style.dash.map((d) => d * lineWidth));
}

// One trace; more points than pixel columns are drawn a vertex or two per column, and no peak is
// lost: a column whose values all lie on the line from the last vertex to its last value takes
// that one vertex, any other its lowest and highest value in the order they came. Wide lines cost
// the browser by the vertex, so a smooth stretch costs half of what its extremes would.
function tracePath(ctx, t, values, count, x, y, columns) {
  ctx.beginPath();
  const n = Math.min(count, values.length, t.length);
  if (n <= 2 * columns) {
    for (let k = 0; k < n; ++k) {
      if (k === 0) ctx.moveTo(x(t[k]), y(values[k]));
      else ctx.lineTo(x(t[k]), y(values[k]));
    }
    return;
  }
  let column = -1;
  let low = 0;
  let high = 0;
  let last = 0;
  let lowFirst = true;
  let drawn = values[0];
  const flush = () => {
    if (column < 0) return;
    if (Math.min(drawn, last) <= low && high <= Math.max(drawn, last)) {
      ctx.lineTo(column, y(last));
      drawn = last;
      return;
    }
    ctx.lineTo(column, y(lowFirst ? low : high));
    drawn = lowFirst ? high : low;
    if (high !== low) ctx.lineTo(column, y(drawn));
  };
  ctx.moveTo(x(t[0]), y(values[0]));
  for (let k = 0; k < n; ++k) {
    const at = Math.round(x(t[k]));
    const v = values[k];
    if (at !== column) {
      flush();
      column = at;
      low = high = v;
      lowFirst = true;
    } else if (v < low) {
      low = v;
      lowFirst = false;
    } else if (v > high) {
      high = v;
      lowFirst = true;
    }
    last = v;
  }
  flush();
}

function legendEntries(plot) {
  const entries = [];
  for (const axis of [plot.left, plot.right]) {
    if (axis) for (const series of axis.series) entries.push(series);
  }
  return entries;
}

// Lays the legend out in rows; returns the rows' height.
function drawLegend(ctx, plot, width, font, draw) {
  // In multiples of the font's size.
  const swatch = (plot.palette.swatch ?? 2) * font;
  const gap = font;
  let x = 0;
  let row = 0;
  const rowHeight = Math.round(font * 1.5);
  const lines = [];
  for (const entry of legendEntries(plot)) {
    const w = swatch + 6 + ctx.measureText(entry.label).width;
    if (x > 0 && x + w > width) {
      x = 0;
      ++row;
    }
    lines.push({ entry, x, row });
    x += w + gap;
  }
  if (plot.kept) {
    lines.push({ text: plot.kept.label, x: 0, row: row + 1 });
    ++row;
  }
  if (draw) {
    for (const line of lines) {
      const y = line.row * rowHeight + rowHeight / 2;
      if (line.text) {
        ctx.globalAlpha = 1;
        ctx.fillStyle = plot.palette.text;
        ctx.fillText(line.text, line.x, y);
        continue;
      }
      setLine(ctx, line.entry.style, plot.lineWidth, 1, plot.palette);
      ctx.beginPath();
      ctx.moveTo(line.x, y);
      ctx.lineTo(line.x + swatch, y);
      ctx.stroke();
      ctx.setLineDash([]);
      ctx.globalAlpha = 1;
      ctx.fillStyle = plot.palette.text;
      ctx.fillText(line.entry.label, line.x + swatch + 6, y);
    }
  }
  return (row + 1) * rowHeight;
}

// CANVAS sized to WIDTH x HEIGHT CSS pixels at RATIO device pixels to each, cleared and painted
// BACKGROUND; its context, drawing in CSS pixels.
export function paintedCanvas(canvas, width, height, ratio, background) {
  const deviceWidth = Math.max(1, Math.round(width * ratio));
  const deviceHeight = Math.max(1, Math.round(height * ratio));
  if (canvas.width !== deviceWidth) canvas.width = deviceWidth;
  if (canvas.height !== deviceHeight) canvas.height = deviceHeight;
  const ctx = canvas.getContext("2d");
  ctx.setTransform(1, 0, 0, 1, 0, 0);
  ctx.clearRect(0, 0, deviceWidth, deviceHeight);
  ctx.setTransform(ratio, 0, 0, ratio, 0, 0);
  ctx.fillStyle = background;
  ctx.fillRect(0, 0, width, height);
  return ctx;
}

// Draws PLOT on CANVAS at WIDTH x HEIGHT CSS pixels, RATIO device pixels to each, and returns how
// times and values map to CSS pixels (for the pointer's readout). PLOT: { lab, t, count, span,
// left: { unit, series: [{ values, style, label }] }, right (or null), kept (or null:
// { t, count, left, right, label } with values only), lineWidth, font, palette (SCREEN or
// PAPER) }.
export function drawPlot(canvas, width, height, ratio, plot) {
  const { palette } = plot;
  const ctx = paintedCanvas(canvas, width, height, ratio, palette.background);

  const font = plot.font;
  ctx.font = `${font}px "Liberation Sans", Arial, sans-serif`;
  ctx.textBaseline = "middle";
  const pad = Math.round(font * 0.6);
  const legendHeight = drawLegend(ctx, plot, width - 2 * pad, font, false);
  const top = pad + legendHeight + Math.round(font * 0.6);
  const bottom = height - pad - Math.round(font * 1.6);
  const rows = Math.max(2, (bottom - top) * TICKS_PER_PIXEL * 1.3 * (plot.palette.tickDensity ?? 1));

  const { lab } = plot;
  const axisScale = (axis, keptSeries) =>
    axis &&
    scale(
      lab,
      finiteRange(
        [...axis.series.map((s) => s.values), ...(keptSeries ?? [])],
        Math.max(plot.count, plot.kept?.count ?? 0),
      ),
      rows,
      axis.unit,
    );
  const leftScale = axisScale(plot.left, plot.kept?.left);
  const rightScale = axisScale(plot.right, plot.kept?.right);
  const widest = (s) => (s ? Math.max(...s.texts.map((text) => ctx.measureText(text).width)) : 0);
  const left = pad + Math.ceil(widest(leftScale)) + pad;
  const right = width - (rightScale ? pad + Math.ceil(widest(rightScale)) + pad : pad + font);
  const columns = Math.max(1, Math.round((right - left) * ratio));
  const timeScale = scale(lab, [0, plot.span], (right - left) * TICKS_PER_PIXEL, "s");

  const x = (t) => left + ((t - timeScale.low) / (timeScale.high - timeScale.low)) * (right - left);
  const yOf = (s) => (v) => bottom - ((v - s.low) / (s.high - s.low)) * (bottom - top);
  const yLeft = yOf(leftScale);
  const yRight = rightScale && yOf(rightScale);

  // The grid follows the current's and the time's ticks; the voltages' scale has its own marks.
  ctx.lineWidth = 1;
  ctx.strokeStyle = palette.grid;
  ctx.beginPath();
  for (const tick of timeScale.ticks) {
    const at = Math.round(x(tick)) + 0.5;
    ctx.moveTo(at, top);
    ctx.lineTo(at, bottom);
  }
  for (const tick of leftScale.ticks) {
    const at = Math.round(yLeft(tick)) + 0.5;
    ctx.moveTo(left, at);
    ctx.lineTo(right, at);
  }
  ctx.stroke();
  ctx.strokeStyle = palette.frame;
  ctx.strokeRect(left + 0.5, top + 0.5, right - left - 1, bottom - top - 1);

  ctx.fillStyle = palette.text;
  ctx.textAlign = "right";
  leftScale.ticks.forEach((tick, k) => ctx.fillText(leftScale.texts[k], left - pad, yLeft(tick)));
  if (rightScale) {
    ctx.textAlign = "left";
    ctx.beginPath();
    ctx.strokeStyle = palette.frame;
    rightScale.ticks.forEach((tick, k) => {
      const at = Math.round(yRight(tick)) + 0.5;
      ctx.moveTo(right - pad / 2, at);
      ctx.lineTo(right, at);
      ctx.fillText(rightScale.texts[k], right + pad, yRight(tick));
    });
    ctx.stroke();
  }
  ctx.textAlign = "center";
  ctx.textBaseline = "top";
  timeScale.ticks.forEach((tick, k) => ctx.fillText(timeScale.texts[k], x(tick), bottom + pad / 2));
  ctx.textBaseline = "middle";
  ctx.textAlign = "left";

  ctx.save();
  ctx.beginPath();
  ctx.rect(left, top, right - left, bottom - top);
  ctx.clip();
  const stroke = (t, count, values, style, y, alpha) => {
    setLine(ctx, style, plot.lineWidth, alpha, palette);
    tracePath(ctx, t, values, count, x, y, columns);
    ctx.stroke();
  };
  if (plot.kept) {
    plot.left.series.forEach((s, k) =>
      stroke(plot.kept.t, plot.kept.count, plot.kept.left[k], s.style, yLeft, KEPT_ALPHA),
    );
    plot.right?.series.forEach((s, k) =>
      stroke(plot.kept.t, plot.kept.count, plot.kept.right[k], s.style, yRight, KEPT_ALPHA),
    );
  }
  // Voltages first, so the current and its exact value lie on top.
  plot.right?.series.forEach((s) => stroke(plot.t, plot.count, s.values, s.style, yRight, 1));
  plot.left.series.forEach((s) => stroke(plot.t, plot.count, s.values, s.style, yLeft, 1));
  ctx.restore();
  ctx.setLineDash([]);
  ctx.globalAlpha = 1;

  ctx.save();
  ctx.translate(pad, pad);
  drawLegend(ctx, plot, width - 2 * pad, font, true);
  ctx.restore();

  return {
    left,
    right,
    top,
    bottom,
    time: (cssX) => timeScale.low + ((cssX - left) / (right - left)) * (timeScale.high - timeScale.low),
    x,
    yLeft,
    yRight,
    ranges: {
      left: [leftScale.low, leftScale.high],
      right: rightScale && [rightScale.low, rightScale.high],
      time: [timeScale.low, timeScale.high],
    },
  };
}

// The index of the time nearest to T in the ascending times.
export function nearestIndex(t, count, time) {
  let low = 0;
  let high = Math.max(0, count - 1);
  while (high - low > 1) {
    const middle = (low + high) >> 1;
    if (t[middle] < time) low = middle;
    else high = middle;
  }
  return Math.abs(t[high] - time) < Math.abs(t[low] - time) ? high : low;
}
