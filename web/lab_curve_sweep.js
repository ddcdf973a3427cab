// The resonance curve's sweep in workers: each point's run, coarse to fine, spread over them. A
// new sweep replaces the old at once: its points are dropped as they arrive, so none of the old
// circuit reaches the page after the change.
// One worker sweeps the start values in about 0.8 s; two in 0.4 s, but on four cores they cost
// the page frames while a slider moves (the lab's benchmark).
const WORKERS = 1;

// The points in the order they come: every 64th, then those between, and so on, the last one
// with the first, so that the whole curve takes shape before its details.
export function coarseToFine(count) {
  let stride = 1;
  while (stride * 2 < count) stride *= 2;
  const order = [0];
  const taken = new Uint8Array(count);
  taken[0] = 1;
  if (count > 1) {
    order.push(count - 1);
    taken[count - 1] = 1;
  }
  for (; stride >= 1; stride /= 2) {
    for (let k = 0; k < count; k += stride) {
      if (!taken[k]) {
        taken[k] = 1;
        order.push(k);
      }
    }
  }
  return order;
}

export class Sweep {
  // ONPOINT(k, outcome, peak) for each point of the sweep in force.
  constructor(onPoint) {
    this.onPoint = onPoint;
    this.id = 0;
    this.workers = [];
    for (let w = 0; w < WORKERS; ++w) {
      const worker = new Worker(new URL("./lab_curve_worker.js", import.meta.url), { type: "module" });
      worker.onmessage = (event) => {
        const { id, k, outcome, peak } = event.data;
        if (id === this.id) this.onPoint(k, outcome, peak);
      };
      this.workers.push(worker);
    }
  }

  // The lab's field texts (f aside), the range's texts and the number of points.
  start(inputs, range, decimal, count) {
    ++this.id;
    const order = coarseToFine(count);
    this.workers.forEach((worker, w) => {
      const indices = order.filter((k, j) => j % this.workers.length === w);
      worker.postMessage({ id: this.id, inputs, range, decimal, indices });
    });
  }
}
