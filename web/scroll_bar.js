// The time span's scroll bar, stepping as the desktop's does: an arrow by a single step, the
// trough by a page towards the pointer, both repeating while held; the thumb follows a drag.
// Every change of the position, and only a change, is reported.

const REPEAT_DELAY_MS = 500;
const REPEAT_INTERVAL_MS = 50;

export class ScrollBar {
  constructor(element, onChange) {
    this.element = element;
    this.onChange = onChange;
    this.minimum = Number(element.getAttribute("aria-valuemin"));
    this.maximum = Number(element.getAttribute("aria-valuemax"));
    this.value = Number(element.getAttribute("aria-valuenow"));
    this.singleStep = Number(element.dataset.singleStep);
    this.pageStep = Number(element.dataset.pageStep);
    this.trough = element.querySelector(".trough");
    this.thumb = element.querySelector(".thumb");
    this.timer = 0;
    this.held = null;
    this.pointerId = 0;
    this.pointerX = 0;
    this.placeThumb();
    element.addEventListener("keydown", (event) => this.onKey(event));
    for (const arrow of element.querySelectorAll(".arrow")) {
      const step = arrow.classList.contains("left") ? -this.singleStep : this.singleStep;
      arrow.addEventListener("pointerdown", (event) => {
        if (!this.press(event, arrow)) return;
        this.repeat(() => this.setValue(this.value + step));
      });
    }
    this.trough.addEventListener("pointerdown", (event) => {
      if (event.target === this.thumb) this.startDrag(event);
      else if (this.press(event, this.trough)) this.pageTowards();
    });
  }

  // The pointer's place along the trough, in the form's pixels whatever the page's scale.
  troughX(clientX) {
    const box = this.trough.getBoundingClientRect();
    return ((clientX - box.left) * this.trough.offsetWidth) / box.width;
  }

  // A thumb as long as the page step is to the range and the page together, as the desktop's.
  thumbLength() {
    const span = this.maximum - this.minimum;
    const length = (this.trough.offsetWidth * this.pageStep) / (span + this.pageStep);
    return Math.max(Math.round(length), 8);
  }

  placeThumb() {
    const length = this.thumbLength();
    const travel = this.trough.offsetWidth - length;
    const span = this.maximum - this.minimum;
    const left = span > 0 ? Math.round(((this.value - this.minimum) * travel) / span) : 0;
    this.thumb.style.width = `${length}px`;
    this.thumb.style.left = `${left}px`;
  }

  setValue(value) {
    const clamped = Math.min(Math.max(value, this.minimum), this.maximum);
    if (clamped === this.value) return;
    this.value = clamped;
    this.element.setAttribute("aria-valuenow", String(clamped));
    this.placeThumb();
    this.onChange(clamped);
  }

  onKey(event) {
    const steps = {
      ArrowLeft: -this.singleStep,
      ArrowUp: -this.singleStep,
      ArrowRight: this.singleStep,
      ArrowDown: this.singleStep,
      PageUp: -this.pageStep,
      PageDown: this.pageStep,
    };
    if (event.altKey || event.ctrlKey || event.metaKey) return;
    if (event.key in steps) this.setValue(this.value + steps[event.key]);
    else if (event.key === "Home") this.setValue(this.minimum);
    else if (event.key === "End") this.setValue(this.maximum);
    else return;
    event.preventDefault();
  }

  // Starts holding PART with the pointer; false for a button other than the main one.
  press(event, part) {
    if (event.button !== 0) return false;
    this.cancel();
    part.setPointerCapture(event.pointerId);
    part.classList.add("held");
    this.held = part;
    this.pointerId = event.pointerId;
    this.pointerX = event.clientX;
    const move = (e) => {
      this.pointerX = e.clientX;
    };
    const release = () => {
      part.removeEventListener("pointermove", move);
      part.removeEventListener("lostpointercapture", release);
      if (this.held === part) this.cancel();
    };
    part.addEventListener("pointermove", move);
    part.addEventListener("lostpointercapture", release);
    return true;
  }

  // Runs STEP now and, while the press lasts, again after the desktop's delay and interval. A step
  // may end the press (its command raised the error box): then nothing follows.
  repeat(step) {
    const part = this.held;
    const stepAndWait = (delay) => {
      step();
      if (this.held === part) this.timer = setTimeout(() => stepAndWait(REPEAT_INTERVAL_MS), delay);
    };
    stepAndWait(REPEAT_DELAY_MS);
  }

  // A page at a time towards the held pointer, stopping once the thumb lies under it.
  pageTowards() {
    this.repeat(() => {
      const x = this.troughX(this.pointerX);
      const left = this.thumb.offsetLeft;
      if (x < left) this.setValue(this.value - this.pageStep);
      else if (x >= left + this.thumb.offsetWidth) this.setValue(this.value + this.pageStep);
    });
  }

  startDrag(event) {
    if (!this.press(event, this.thumb)) return;
    const grip = this.troughX(event.clientX) - this.thumb.offsetLeft;
    const drag = (e) => {
      const travel = this.trough.offsetWidth - this.thumb.offsetWidth;
      const left = Math.min(Math.max(this.troughX(e.clientX) - grip, 0), travel);
      const span = this.maximum - this.minimum;
      this.setValue(this.minimum + Math.round((left * span) / travel));
    };
    const end = () => {
      this.thumb.removeEventListener("pointermove", drag);
      this.thumb.removeEventListener("lostpointercapture", end);
    };
    this.thumb.addEventListener("pointermove", drag);
    this.thumb.addEventListener("lostpointercapture", end);
  }

  // Ends a press, so a held arrow or trough stops repeating (an error box takes the pointer).
  cancel() {
    clearTimeout(this.timer);
    this.timer = 0;
    if (this.held) {
      const part = this.held;
      this.held = null;
      part.classList.remove("held");
      if (part.hasPointerCapture(this.pointerId)) part.releasePointerCapture(this.pointerId);
    }
  }
}
