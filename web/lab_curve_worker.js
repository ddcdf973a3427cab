// A worker of the resonance curve's sweep: the settled run at each point it is given, one point
// a task, so that a new sweep, which replaces the one under way, is taken between two points.
import createRlcPage from "./rlc-page.js";

let curve = null;
let job = null;
// One step waits in the channel at most, however many sweeps came meanwhile.
const next = new MessageChannel();
let waiting = false;

function schedule() {
  if (waiting || !curve || !job || job.at >= job.indices.length) return;
  waiting = true;
  next.port2.postMessage(null);
}

next.port1.onmessage = () => {
  waiting = false;
  if (!job || job.at >= job.indices.length) return;
  const k = job.indices[job.at++];
  const outcome = curve.run(k);
  postMessage({ id: job.id, k, outcome, peak: curve.peak(k) });
  schedule();
};

function start() {
  if (!curve || !job) return;
  curve.setDecimalSymbol(job.decimal);
  for (const [key, text] of Object.entries(job.inputs)) curve.setInput(key, text);
  curve.setRangeEnd(0, job.range[0]);
  curve.setRangeEnd(1, job.range[1]);
  curve.update();
  schedule();
}

self.onmessage = (event) => {
  job = { ...event.data, at: 0 };
  start();
};

createRlcPage().then((core) => {
  curve = new core.ResonanceCurve();
  start();
});
