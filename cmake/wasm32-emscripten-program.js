// rlc-plot and rlc-sweep under node end by a signal as the native programs do: a signal that
// ends a process by default, a closed pipe included, first removes the new files not yet put in
// place and then ends the process by that signal, so a shell sees 128 + N. Node runs a signal's
// listener only between two tasks of its event loop, never while main runs, so main runs in a
// worker thread and this one waits for the signals. The new files are those the program makes
// with O_EXCL (mkostemps); their names sit in memory that both threads share, each in a slot
// whose state says whether the name is being written, written, or being removed.

var rlcThreads = require('worker_threads');
var rlcEndingSignals = ['SIGHUP', 'SIGINT', 'SIGQUIT', 'SIGPIPE', 'SIGALRM', 'SIGTERM', 'SIGUSR1',
                        'SIGUSR2'];
var rlcSlots = 32;
var rlcNameBytes = 4096;
var rlcFree = 0, rlcNaming = 1, rlcNamed = 2, rlcRemoving = 3;

// Int32 0 is 1 once the process is ending; 1 to rlcSlots are the slots' states; each slot's name,
// ended by a NUL, follows.
function rlcNewFileTable(shared) {
  return {
    states: new Int32Array(shared, 0, 1 + rlcSlots),
    name: function(slot) {
      return new Uint8Array(shared, 4 * (1 + rlcSlots) + (slot - 1) * rlcNameBytes, rlcNameBytes);
    },
  };
}

// The worker stops here for good once the process is ending; this thread ends it.
function rlcWaitForTheEnd(table) {
  for (;;) Atomics.wait(table.states, 0, 1);
}

function rlcWatchSignals() {
  var shared = new SharedArrayBuffer(4 * (1 + rlcSlots) + rlcSlots * rlcNameBytes);
  var table = rlcNewFileTable(shared);
  var ending = false;
  var end = function(signal) {
    if (ending) return;
    ending = true;
    Atomics.store(table.states, 0, 1);
    for (var slot = 1; slot <= rlcSlots; slot++) {
      var state;
      // A name being written is waited for; the worker makes no new one once the process ends.
      do state = Atomics.compareExchange(table.states, slot, rlcNamed, rlcRemoving);
      while (state == rlcNaming);
      if (state != rlcNamed) continue;
      var name = table.name(slot);
      try {
        require('fs').unlinkSync(Buffer.from(name.subarray(0, name.indexOf(0))));
      } catch (e) {
        // gone already
      }
    }
    rlcEndingSignals.forEach(function(each) { process.removeAllListeners(each); });
    process.kill(process.pid, signal);
  };
  rlcEndingSignals.forEach(function(signal) { process.on(signal, end); });
  // The program writes its standard streams itself. Node's own streams for them stay unmade
  // here: making one would turn a pipe on standard output non-blocking for the program too.
  var worker = new rlcThreads.Worker(__filename, {
    workerData: {shared: shared, arguments: Module['arguments']},
    stdout: true,
    stderr: true,
  });
  worker.stdout.on('data', function(bytes) { require('fs').writeSync(1, bytes); });
  worker.stderr.on('data', function(bytes) { require('fs').writeSync(2, bytes); });
  worker.on('exit', function(code) {
    if (!ending) process.exit(code);
  });
  // This thread runs no program of its own: the loader stops before it compiles the module.
  Module['instantiateWasm'] = function() { return {}; };
}

function rlcRegisterNewFiles(table) {
  var slotOf = new Map();
  var forget = function(path) {
    var slot = slotOf.get(path);
    if (slot === undefined) return;
    slotOf.delete(path);
    // Fails only while the other thread removes it: the process is ending then.
    Atomics.compareExchange(table.states, slot, rlcNamed, rlcFree);
  };
  var open = FS.open;
  FS.open = function(path, flags) {
    var exclusive = typeof flags == 'number' && (flags & 64) && (flags & 128);  // O_CREAT, O_EXCL
    var name = exclusive ? Buffer.from(path, 'latin1') : null;
    var slot = 0;
    if (name !== null && name.length < rlcNameBytes) {
      for (var k = 1; k <= rlcSlots && slot == 0; k++)
        if (Atomics.compareExchange(table.states, k, rlcFree, rlcNaming) == rlcFree) slot = k;
    }
    if (slot != 0) {
      if (Atomics.load(table.states, 0) == 1) {
        Atomics.store(table.states, slot, rlcFree);
        rlcWaitForTheEnd(table);
      }
      var room = table.name(slot);
      room.set(name);
      room[name.length] = 0;
    }
    try {
      var stream = open.apply(this, arguments);
    } catch (e) {
      if (slot != 0) Atomics.store(table.states, slot, rlcFree);
      throw e;
    }
    if (slot != 0) {
      slotOf.set(path, slot);
      Atomics.store(table.states, slot, rlcNamed);
    }
    return stream;
  };
  var rename = FS.rename;
  FS.rename = function(from) {
    rename.apply(this, arguments);
    forget(from);
  };
  var unlink = FS.unlink;
  FS.unlink = function(path) {
    try {
      unlink.apply(this, arguments);
    } finally {
      forget(path);
    }
  };
  // A closed pipe ends the program by SIGPIPE, as on Linux, not with a failed write.
  var write = FS.write;
  FS.write = function() {
    try {
      return write.apply(this, arguments);
    } catch (e) {
      if (e instanceof FS.ErrnoError && e.errno == ERRNO_CODES.EPIPE) {
        process.kill(process.pid, 'SIGPIPE');
        rlcWaitForTheEnd(table);
      }
      throw e;
    }
  };
}

if (rlcThreads.isMainThread) {
  rlcWatchSignals();
} else {
  Module['arguments'] = rlcThreads.workerData.arguments;
  Module['preRun'].push(function() {
    rlcRegisterNewFiles(rlcNewFileTable(rlcThreads.workerData.shared));
  });
}
