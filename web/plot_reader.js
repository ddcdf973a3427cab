// Reading the plot: the tip of the state under the pointer (or finger), and the plot's menu that
// copies the plot or saves it and the plotted values as downloads. What they show and write is
// the module's; this wires them to the pointer, the keyboard and the browser.

const LONG_PRESS_MS = 500;
const LONG_PRESS_SLOP_PX = 10;
const TOUCH_TIP_LINGER_MS = 1500;
// Below the mouse's arrow, as the desktop places its tip; above a finger, which would hide it.
const MOUSE_TIP_OFFSET = { x: 12, y: 20 };
const TOUCH_TIP_OFFSET = { x: 0, y: -48 };

// A browser copies an image only in a secure context (HTTPS or this machine) with the
// asynchronous clipboard; elsewhere, as on a plain-HTTP server in a school, Copy is not offered.
const canCopyImage = () =>
  window.isSecureContext &&
  typeof navigator.clipboard?.write === "function" &&
  typeof ClipboardItem === "function";

export class PlotReader {
  constructor({ canvas, tip, menu, form, showError }) {
    this.canvas = canvas;
    this.tip = tip;
    this.menu = menu;
    this.form = form;
    this.showError = showError;
    this.items = [...menu.querySelectorAll("[role=menuitem]")];
    this.returnFocus = null;
    this.longPress = 0;
    this.tipTimer = 0;
    this.wireTip();
    this.wireMenu();
  }

  // The pixel column of the plot under CLIENTX, whatever the page's scale.
  column(clientX) {
    const box = this.canvas.getBoundingClientRect();
    const column = Math.floor(((clientX - box.left) * this.canvas.width) / box.width);
    return Math.min(Math.max(column, 0), this.canvas.width - 1);
  }

  showTip(event) {
    const text = this.form.tipAt(this.column(event.clientX));
    if (!text) {
      this.hideTip();
      return;
    }
    clearTimeout(this.tipTimer);
    this.tip.textContent = text;
    this.tip.hidden = false;
    const offset = event.pointerType === "touch" ? TOUCH_TIP_OFFSET : MOUSE_TIP_OFFSET;
    const room = document.documentElement;
    const x = Math.min(event.clientX + offset.x, room.clientWidth - this.tip.offsetWidth);
    const y = Math.min(event.clientY + offset.y, room.clientHeight - this.tip.offsetHeight);
    this.tip.style.left = `${Math.max(x, 0)}px`;
    this.tip.style.top = `${Math.max(y, 0)}px`;
  }

  hideTip() {
    clearTimeout(this.tipTimer);
    this.tip.hidden = true;
  }

  wireTip() {
    const canvas = this.canvas;
    canvas.addEventListener("pointermove", (event) => {
      if (event.pointerType !== "touch" || event.buttons) this.showTip(event);
      if (this.longPress && this.movedFar(event)) this.endLongPress();
    });
    canvas.addEventListener("pointerdown", (event) => {
      if (event.pointerType !== "touch") return;
      this.showTip(event);
      this.pressedAt = { x: event.clientX, y: event.clientY };
      this.longPress = setTimeout(() => {
        this.longPress = 0;
        this.hideTip();
        this.open(event.clientX, event.clientY, false);
      }, LONG_PRESS_MS);
    });
    const lift = (event) => {
      this.endLongPress();
      if (event.pointerType === "touch")
        this.tipTimer = setTimeout(() => this.hideTip(), TOUCH_TIP_LINGER_MS);
    };
    canvas.addEventListener("pointerup", lift);
    canvas.addEventListener("pointercancel", lift);
    canvas.addEventListener("pointerleave", (event) => {
      if (event.pointerType !== "touch") this.hideTip();
    });
    // A click leaves the focus where it was, as the desktop's plot takes none; the keyboard
    // reaches the plot for its menu.
    canvas.addEventListener("mousedown", (event) => event.preventDefault());
  }

  movedFar(event) {
    return (
      Math.hypot(event.clientX - this.pressedAt.x, event.clientY - this.pressedAt.y) >
      LONG_PRESS_SLOP_PX
    );
  }

  endLongPress() {
    clearTimeout(this.longPress);
    this.longPress = 0;
  }

  wireMenu() {
    this.canvas.addEventListener("contextmenu", (event) => {
      event.preventDefault();
      this.endLongPress();
      this.hideTip();
      this.open(event.clientX, event.clientY, false);
    });
    this.canvas.addEventListener("keydown", (event) => {
      if (event.key === "ContextMenu" || (event.key === "F10" && event.shiftKey)) {
        event.preventDefault();
        const box = this.canvas.getBoundingClientRect();
        this.open(box.left, box.top, true);
      }
    });
    const [copy, savePng, saveCsv] = this.items;
    copy.hidden = !canCopyImage();
    copy.addEventListener("click", () => this.choose(() => this.copy()));
    savePng.addEventListener("click", () =>
      this.choose(() => this.download(this.form.pngBytes(), "image/png", "png")),
    );
    saveCsv.addEventListener("click", () =>
      this.choose(() => this.download(this.form.csvBytes(), "text/csv", "csv")),
    );
    this.menu.addEventListener("keydown", (event) => this.onMenuKey(event));
    document.addEventListener("pointerdown", (event) => {
      if (!this.menu.hidden && !this.menu.contains(event.target)) this.close(false);
    });
    window.addEventListener("blur", () => this.close(false));
    window.addEventListener("resize", () => this.close(false));
  }

  open(clientX, clientY, byKeyboard) {
    const enabled = this.form.hasRun();
    for (const item of this.items) item.disabled = !enabled || item.hidden;
    if (this.menu.hidden) this.returnFocus = document.activeElement;
    this.menu.hidden = false;
    // Measured from the left edge, so that its width is its own and not what room is left.
    this.menu.style.left = "0px";
    const room = document.documentElement;
    this.menu.style.left = `${Math.max(Math.min(clientX, room.clientWidth - this.menu.offsetWidth), 0)}px`;
    this.menu.style.top = `${Math.max(Math.min(clientY, room.clientHeight - this.menu.offsetHeight), 0)}px`;
    // The keyboard needs an item to move from; with none enabled, the menu itself holds the focus.
    if (byKeyboard || !enabled) this.focusItem(0, 1);
    else this.menu.focus({ preventScroll: true });
  }

  close(restoreFocus) {
    if (this.menu.hidden) return;
    this.menu.hidden = true;
    if (restoreFocus) this.returnFocus?.focus({ preventScroll: true });
    this.returnFocus = null;
  }

  // Focuses the enabled item nearest FROM in DIRECTION, wrapping round; the menu if none is.
  focusItem(from, direction) {
    const count = this.items.length;
    for (let i = 0; i < count; i++) {
      const item = this.items[(((from + i * direction) % count) + count) % count];
      if (!item.disabled) {
        item.focus({ preventScroll: true });
        return;
      }
    }
    this.menu.focus({ preventScroll: true });
  }

  onMenuKey(event) {
    const at = this.items.indexOf(document.activeElement);
    switch (event.key) {
      case "ArrowDown":
        this.focusItem(at + 1, 1);
        break;
      case "ArrowUp":
        this.focusItem(at < 0 ? this.items.length - 1 : at - 1, -1);
        break;
      case "Home":
        this.focusItem(0, 1);
        break;
      case "End":
        this.focusItem(this.items.length - 1, -1);
        break;
      case "Escape":
      case "Tab":
        this.close(true);
        break;
      default:
        return;
    }
    event.preventDefault();
  }

  choose(action) {
    this.close(true);
    action();
  }

  download(bytes, type, extension) {
    // The Blob copies the bytes out of the module's memory before anything can move them.
    const url = URL.createObjectURL(new Blob([bytes], { type }));
    const link = document.createElement("a");
    link.href = url;
    link.download = this.form.fileName(extension);
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60_000);
  }

  async copy() {
    try {
      const png = new Blob([this.form.pngBytes()], { type: "image/png" });
      await navigator.clipboard.write([new ClipboardItem({ "image/png": png })]);
    } catch (error) {
      const reason = (error.message || error.name).replace(/\.$/, "");
      this.showError(`Cannot copy the plot: ${reason}.`);
    }
  }
}
