// Wires the form's controls to the module, which does all the window's work (the same C++ as the
// desktop's), and shows what each command left: the plot, the pictures, the label, the error box.
import createRlcPage from "./rlc-page.js";
import { PlotReader } from "./plot_reader.js";
import { ScrollBar } from "./scroll_bar.js";
import { UpDown } from "./up_down.js";
import { chosenLanguage, browserLanguage, decimalSymbol } from "./language.js";

const byId = (id) => document.getElementById(id);
const FIELDS = { U0: "edtU0", R: "edtR", L: "edtL", C: "edtC", Period: "edtPeriod" };

// The window shrinks to the width of a narrow screen instead of scrolling sideways.
function fitWindow() {
  const window_ = byId("TMainForm");
  const fit = byId("fit");
  const scale = Math.min(1, document.documentElement.clientWidth / window_.offsetWidth);
  fit.style.transform = scale < 1 ? `scale(${scale})` : "";
  fit.style.height = `${window_.offsetHeight * scale}px`;
}

class Page {
  constructor(core) {
    this.form = new core.PageForm(decimalSymbol(chosenLanguage() ?? browserLanguage()));
    this.errorBox = byId("errorBox");
    this.focusBeforeError = null;
    this.pb = byId("pb");
    this.scrT = new ScrollBar(byId("scrT"), () => this.run("scrTChange"));
    this.udImax = new UpDown(byId("udImax"), () => this.run("udImaxClick"));
    this.reader = new PlotReader({
      canvas: this.pb,
      tip: byId("plotTip"),
      menu: byId("plotMenu"),
      form: this.form,
      showError: (message) => this.showError(message),
    });
    byId("btnRun").addEventListener("click", () => this.run("btnRunClick"));
    byId("btnQuit").addEventListener("click", () => this.quit());
    for (const id of Object.values(FIELDS)) this.wireField(byId(id));
    byId("errorBoxOk").addEventListener("click", () => this.errorBox.close());
    this.errorBox.addEventListener("close", () => {
      this.focusBeforeError?.focus();
      this.focusBeforeError = null;
    });
    window.addEventListener("languagechange", () => {
      if (chosenLanguage() === null) this.form.setDecimalSymbol(decimalSymbol(browserLanguage()));
    });
  }

  wireField(field) {
    field.addEventListener("focus", () => field.select());
    // Each typed character passes the desktop's key filter (a point becomes the decimal symbol);
    // pasted text goes in as it is, as on the desktop.
    field.addEventListener("beforeinput", (event) => {
      if (event.inputType !== "insertText" || event.data?.length !== 1) return;
      const key = this.form.filterKey(event.data);
      if (key === event.data) return;
      event.preventDefault();
      if (key && key !== "\0")
        field.setRangeText(key, field.selectionStart, field.selectionEnd, "end");
    });
  }

  inputs() {
    const inputs = { TimeSpan: this.scrT.value, Imax: this.udImax.position };
    for (const [name, id] of Object.entries(FIELDS)) inputs[name] = byId(id).value;
    return inputs;
  }

  run(command) {
    const result = this.form[command](this.inputs());
    if (result.canvasChanged && this.form.hasCanvas()) this.paint();
    byId("ImLegend").hidden = !result.legendVisible;
    byId("ImCircuit").hidden = result.legendVisible;
    byId("lblImean").textContent = result.label;
    byId("pbDescription").textContent = result.plotDescription;
    if (result.error) this.showError(result.error);
  }

  paint() {
    const pixels = this.form.pixels();
    const image = new ImageData(
      new Uint8ClampedArray(pixels.buffer, pixels.byteOffset, pixels.length),
      this.pb.width,
      this.pb.height,
    );
    this.pb.getContext("2d").putImageData(image, 0, 0);
  }

  showError(message) {
    // The box takes the pointer: a held arrow would go on repeating its command behind it.
    this.scrT.cancel();
    this.udImax.cancel();
    this.reader.hideTip();
    if (!this.errorBox.open) this.focusBeforeError = document.activeElement;
    byId("errorBoxTitle").textContent = this.form.errorTitle();
    byId("errorBoxMessage").textContent = message;
    if (!this.errorBox.open) this.errorBox.showModal();
  }

  quit() {
    this.scrT.cancel();
    this.udImax.cancel();
    this.reader.hideTip();
    this.reader.close(false);
    // The window stays readable, to the eye and to assistive technology, but takes no input.
    const window_ = byId("TMainForm");
    for (const control of window_.querySelectorAll("button, input")) control.disabled = true;
    for (const control of window_.querySelectorAll("[tabindex]")) control.removeAttribute("tabindex");
    byId("scrT").setAttribute("aria-disabled", "true");
    window_.classList.add("ended");
    const ended = byId("ended");
    ended.hidden = false;
    ended.tabIndex = -1;
    ended.focus();
  }
}

window.addEventListener("resize", fitWindow);
fitWindow();
new Page(await createRlcPage());
document.documentElement.dataset.ready = "true";

// Offline use and installing are extras: a page opened from a file simply goes without them.
if ("serviceWorker" in navigator) navigator.serviceWorker.register("sw.js").catch(() => {});
