// The readouts' table: one row for each of the core's readouts, its value as the core wrote it and
// a note in words where the number alone would mislead.
const MODES = ["under", "critical", "over"];
// Which limit makes a readout infinite: the damping's readouts grow as R vanishes, the
// capacitor's reactance and what follows it as f does.
const LIMIT_OF_F = new Set(["T", "XC", "X", "Z", "phi", "powerFactor"]);
const LIMIT_OF_R = new Set(["Q", "tau", "zeta", "f1", "f2", "I", "Irms", "UR", "UL", "UC", "P", "WL", "WC", "peak"]);

export const READOUTS = [
  "f0", "omega0", "T", "alpha", "tau", "zeta", "mode", "fd", "Q", "bandwidth", "f1", "f2", "XL",
  "XC", "X", "Z", "phi", "I", "Irms", "UR", "UL", "UC", "P", "powerFactor", "WL", "WC", "peak",
  "stepError", "stepErrorRelative",
];

export class Readouts {
  constructor(body, lab, texts) {
    this.lab = lab;
    this.texts = texts;
    this.cells = new Map();
    for (const id of READOUTS) {
      const row = document.createElement("tr");
      const [name, symbol] = texts.readouts[id];
      const heading = document.createElement("th");
      heading.scope = "row";
      heading.textContent = name;
      const symbolCell = document.createElement("td");
      symbolCell.className = "symbol";
      symbolCell.textContent = symbol;
      const valueCell = document.createElement("td");
      const output = document.createElement("output");
      output.id = id;
      const note = document.createElement("span");
      note.className = "note";
      valueCell.append(output, note);
      row.append(heading, symbolCell, valueCell);
      body.append(row);
      this.cells.set(id, { output, note, value: null, text: null, noteText: null });
    }
  }

  noteFor(id, code, value) {
    const notes = this.texts.notes;
    if (code === 1) {
      // A finite value with this note is the limit its formula takes (the power at R = 0).
      const finite = Number.isFinite(value) ? "limit" : "infinite";
      if (LIMIT_OF_F.has(id)) return notes[`${finite}F`];
      if (LIMIT_OF_R.has(id)) return notes[`${finite}R`];
      return notes[finite];
    }
    if (code !== 0) return notes[code] ?? "";
    if (id === "phi") {
      if (value > 0) return this.texts.phase.lags;
      if (value < 0) return this.texts.phase.leads;
      return this.texts.phase.inPhase;
    }
    return "";
  }

  update() {
    for (const [id, cell] of this.cells) {
      const number = this.lab.readoutValue(id);
      const value = id === "mode" ? MODES[number] : String(number);
      const text = id === "mode" ? this.texts.modes[number] : this.lab.readoutText(id);
      const noteText = this.noteFor(id, this.lab.readoutNote(id), number);
      if (value !== cell.value) cell.output.dataset.value = cell.value = value;
      if (text !== cell.text) cell.output.textContent = cell.text = text;
      if (noteText !== cell.noteText) cell.note.textContent = cell.noteText = noteText;
    }
  }
}
