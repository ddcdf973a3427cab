// The lab's inputs: a text field for each key, taking SI prefixes and the page's decimal symbol,
// and a slider for those with one. Typing and dragging keep each other current; the core reads
// every text and says whether it can be used.
import { fill } from "./lab_texts.js";

import { KEYS } from "./lab_address.js";
const SLIDERS = ["U0", "R", "L", "C", "f"];

function element(tag, attributes, text) {
  const node = document.createElement(tag);
  for (const [name, value] of Object.entries(attributes)) node.setAttribute(name, value);
  if (text !== undefined) node.textContent = text;
  return node;
}

export class Inputs {
  // ONCHANGE runs after every usable change, typed or dragged.
  constructor(form, lab, texts, decimal, onChange) {
    this.lab = lab;
    this.texts = texts;
    this.example = `4${decimal}7k`;
    this.onChange = onChange;
    this.fields = {};
    this.sliders = {};
    this.errors = {};
    form.addEventListener("submit", (event) => event.preventDefault());
    for (const key of KEYS) form.append(this.row(key));
  }

  row(key) {
    const row = element("div", { class: "input", id: `${key}-row` });
    row.append(element("label", { for: key }, this.texts.inputs[key]));
    const described = [];
    const hint = this.texts.inputHints[key];
    if (hint) described.push(`${key}-hint`);
    described.push(`${key}-error`);
    const field = element("input", {
      id: key,
      type: "text",
      autocomplete: "off",
      spellcheck: "false",
      autocapitalize: "off",
      "aria-describedby": described.join(" "),
    });
    field.value = this.lab.inputText(key);
    field.addEventListener("input", () => this.typed(key));
    this.fields[key] = field;
    row.append(field);
    if (SLIDERS.includes(key)) {
      const slider = element("input", {
        id: `${key}-slider`,
        type: "range",
        min: "0",
        max: String(this.lab.sliderMax(key)),
        step: "1",
        "aria-label": this.texts.sliders[key],
      });
      slider.addEventListener("input", () => this.dragged(key));
      this.sliders[key] = slider;
      row.append(slider);
      this.followValue(key);
    }
    if (hint) row.append(element("span", { id: `${key}-hint`, class: "hint" }, hint));
    this.errors[key] = element("span", { id: `${key}-error`, class: "error" });
    row.append(this.errors[key]);
    return row;
  }

  // Takes TEXT for KEY; true when the core could use it.
  take(key, text) {
    const code = this.lab.setInput(key, text);
    const field = this.fields[key];
    if (code !== 0) {
      field.setAttribute("aria-invalid", "true");
      this.errors[key].textContent = fill(this.texts.inputErrors[code] ?? this.texts.inputErrors[1], {
        example: this.example,
      });
      return false;
    }
    field.removeAttribute("aria-invalid");
    this.errors[key].textContent = "";
    return true;
  }

  typed(key) {
    if (!this.take(key, this.fields[key].value)) return;
    this.followValue(key);
    this.onChange();
  }

  // TEXT for KEY as if typed, from a control beside the form (the resonance curve's marker).
  enter(key, text) {
    this.fields[key].value = text;
    this.typed(key);
  }

  dragged(key) {
    const slider = this.sliders[key];
    const position = slider.valueAsNumber;
    const text = this.lab.sliderText(key, position);
    this.fields[key].value = text;
    this.take(key, text);
    slider.setAttribute("aria-valuetext", this.lab.sliderValueText(key, position));
    this.onChange();
  }

  // The slider at the position nearest to the value in force.
  followValue(key) {
    const slider = this.sliders[key];
    if (!slider) return;
    const position = this.lab.sliderPosition(key);
    slider.value = String(position);
    slider.setAttribute("aria-valuetext", this.lab.sliderValueText(key, position));
  }

  // Every key's field text from TEXTS (keys left out take their defaults); true when all usable.
  setAll(texts) {
    let usable = true;
    for (const key of KEYS) {
      const text = texts[key] ?? this.lab.defaultText(key);
      this.fields[key].value = text;
      if (this.take(key, text)) this.followValue(key);
      else usable = false;
    }
    return usable;
  }

  // The kept run's inputs, for the legend: "R = 10 Ω, L = 10 mH, ...".
  summary() {
    const units = { U0: "V", R: "Ω", L: "H", C: "F", f: "Hz" };
    const names = { U0: "U" };
    return ["U0", "R", "L", "C", "f"]
      .map((key) => {
        // The text as typed, its prefix joined to the unit: "4,7kΩ", "1µF".
        const text = this.lab.inputText(key).replace(/u$/, "µ");
        const joined = /[a-zA-Zµ]$/.test(text) ? text + units[key] : `${text} ${units[key]}`;
        return `${names[key] ?? key} = ${joined}`;
      })
      .join(", ");
  }
}
