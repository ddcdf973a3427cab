// The scale's up-down: each arrow steps the position by one within its range, once for a click
// (on release, as the desktop's) and again and again while held. A step at either end changes
// nothing and is not reported. The arrows never take the focus.

const REPEAT_DELAY_MS = 300;
const REPEAT_INTERVAL_MS = 100;

export class UpDown {
  constructor(element, onStep) {
    this.onStep = onStep;
    this.minimum = Number(element.dataset.minimum);
    this.maximum = Number(element.dataset.maximum);
    this.position = Number(element.dataset.position);
    this.timer = 0;
    this.held = null;
    this.wire(element.querySelector(".up"), 1);
    this.wire(element.querySelector(".down"), -1);
  }

  wire(arrow, direction) {
    arrow.addEventListener("mousedown", (event) => event.preventDefault());
    arrow.addEventListener("click", () => this.step(direction));
    arrow.addEventListener("pointerdown", (event) => {
      if (event.button !== 0) return;
      this.cancel();
      this.held = arrow;
      arrow.classList.add("held");
      // A step may end the press (its command raised the error box): then nothing follows.
      const again = () => {
        this.step(direction);
        if (this.held === arrow) this.timer = setTimeout(again, REPEAT_INTERVAL_MS);
      };
      this.timer = setTimeout(again, REPEAT_DELAY_MS);
    });
    for (const type of ["pointerup", "pointerleave", "pointercancel"])
      arrow.addEventListener(type, () => this.cancel());
  }

  step(direction) {
    const next = Math.min(Math.max(this.position + direction, this.minimum), this.maximum);
    if (next === this.position) return;
    this.position = next;
    this.onStep();
  }

  // Ends a press without a further step (an error box takes the pointer).
  cancel() {
    clearTimeout(this.timer);
    this.timer = 0;
    this.held?.classList.remove("held");
    this.held = null;
  }
}
