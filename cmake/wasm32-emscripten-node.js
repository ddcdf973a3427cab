// The node side of every program and test built for WebAssembly, so that they meet files,
// streams and their command line as the native builds do. Runs inside emscripten's loader, whose
// names (FS, fs, arguments_, the string helpers) it adjusts before main.

// Node hands the command line over as UTF-8 text, a byte that is not UTF-8 replaced: the bytes
// come from /proc instead, as the arguments after the script.
function rlcRawArguments() {
  var words = require('fs').readFileSync('/proc/self/cmdline').toString('latin1').split('\0');
  words.pop();  // after the last NUL
  return words.slice(words.length - (process.argv.length - 2));
}

// Strings between the program and node are its bytes, one character each (latin1), never decoded:
// an argument or a file name that is not UTF-8 stays as it is, and two such names stay two.
function rlcUseBytesForStrings() {
  UTF8ToString = function(ptr, maxBytesToRead) {
    if (!ptr) return '';
    var end = ptr;
    var limit = maxBytesToRead === undefined ? Infinity : ptr + maxBytesToRead;
    while (HEAPU8[end] && end < limit) ++end;
    return Buffer.from(HEAPU8.subarray(ptr, end)).toString('latin1');
  };
  lengthBytesUTF8 = function(str) { return str.length; };
  stringToUTF8Array = function(str, heap, outIdx, maxBytesToWrite) {
    if (!(maxBytesToWrite > 0)) return 0;
    var count = Math.min(str.length, maxBytesToWrite - 1);
    for (var i = 0; i < count; ++i) heap[outIdx + i] = str.charCodeAt(i) & 255;
    heap[outIdx + count] = 0;
    return count;
  };
  stringToUTF8 = function(str, outPtr, maxBytesToWrite) {
    return stringToUTF8Array(str, HEAPU8, outPtr, maxBytesToWrite);
  };
  allocateUTF8OnStack = function(str) {
    var ret = stackAlloc(str.length + 1);
    stringToUTF8Array(str, HEAPU8, ret, str.length + 1);
    return ret;
  };
}

// Paths reach node as Buffers of those bytes, and names read back become bytes again.
function rlcUseBytesForPaths() {
  var bytes = function(path) { return typeof path == 'string' ? Buffer.from(path, 'latin1') : path; };
  var text = function(name) { return Buffer.isBuffer(name) ? name.toString('latin1') : name; };
  var nodeFs = fs;
  var wrapped = Object.create(nodeFs);
  ['openSync', 'lstatSync', 'statSync', 'unlinkSync', 'mkdirSync', 'rmdirSync', 'chmodSync',
   'chownSync', 'truncateSync', 'utimesSync', 'writeFileSync', 'existsSync', 'accessSync']
      .forEach(function(name) {
        wrapped[name] = function(path) {
          var rest = Array.prototype.slice.call(arguments, 1);
          return nodeFs[name].apply(nodeFs, [bytes(path)].concat(rest));
        };
      });
  wrapped.renameSync = function(from, to) { nodeFs.renameSync(bytes(from), bytes(to)); };
  wrapped.symlinkSync = function(target, path) { nodeFs.symlinkSync(bytes(target), bytes(path)); };
  wrapped.readlinkSync = function(path) {
    return text(nodeFs.readlinkSync(bytes(path), {encoding: 'buffer'}));
  };
  wrapped.readdirSync = function(path) {
    return nodeFs.readdirSync(bytes(path), {encoding: 'buffer'}).map(text);
  };
  fs = wrapped;
  var cwd = FS.cwd;
  FS.cwd = function() { return Buffer.from(cwd(), 'utf8').toString('latin1'); };
}

// A FIFO or a terminal is no file to seek in: node would write at a position and fail.
function rlcSeekOnlyFiles() {
  var open = FS.open;
  FS.open = function() {
    var stream = open.apply(this, arguments);
    if (stream && stream.nfd !== undefined) {
      var status = fs.fstatSync(stream.nfd);
      stream.seekable = status.isFile() || status.isBlockDevice();
    }
    return stream;
  };
}

// Node gives a standard stream the shell closed /dev/null in its place, opened for reading and
// writing, where a shell opens it for one of them.
function rlcClosedAtStart(fd) {
  var nodeFs = require('fs');
  try {
    if (nodeFs.readlinkSync('/proc/self/fd/' + fd) != '/dev/null') return false;
    var flags = /flags:\s*([0-7]+)/.exec(nodeFs.readFileSync('/proc/self/fdinfo/' + fd, 'latin1'));
    return flags !== null && (parseInt(flags[1], 8) & 3) == 2;
  } catch (e) {
    return false;
  }
}

// The descriptors above 2 that the program was started with, which /dev/fd/N names. Node's own
// are its event loop's (anonymous inodes, a /dev/null, pipes whose both ends it holds), so the
// others are those a shell handed on.
function rlcInheritedDescriptors() {
  var nodeFs = require('fs');
  var found = [];
  nodeFs.readdirSync('/proc/self/fd').forEach(function(name) {
    try {
      var target = nodeFs.readlinkSync('/proc/self/fd/' + name);
      var flags = /flags:\s*([0-7]+)/.exec(nodeFs.readFileSync('/proc/self/fdinfo/' + name, 'latin1'));
      found.push({fd: Number(name), target: target, flags: parseInt(flags[1], 8) & 0o7777});
    } catch (e) {
      // the listing's own descriptor, closed by now
    }
  });
  var reads = {}, writes = {};
  found.forEach(function(each) {
    if ((each.flags & 3) == 0) reads[each.target] = true;
    else writes[each.target] = true;
  });
  return found.filter(function(each) {
    if (each.fd < 3 || each.target.startsWith('anon_inode:') || each.target == '/dev/null')
      return false;
    return !(each.target.startsWith('pipe:') && reads[each.target] && writes[each.target]);
  });
}

// NODERAWFS takes standard input, output and error for terminals whatever they are, so a program
// would draw its progress line into a pipe or a file; they are terminals when node finds them so.
// Each is reached through its descriptor's own name, so fstat sees what it is, and a stream the
// shell closed stays closed. The descriptors the shell opened besides are there too.
function rlcStandardStreams() {
  var createStandardStreams = FS.createStandardStreams;
  FS.createStandardStreams = function() {
    createStandardStreams();
    for (var fd = 0; fd < 3; fd++) {
      if (rlcClosedAtStart(fd)) {
        FS.streams[fd] = null;
        continue;
      }
      FS.streams[fd].tty = require('tty').isatty(fd);
      FS.streams[fd].path = '/proc/self/fd/' + fd;
    }
    rlcInheritedDescriptors().forEach(function(inherited) {
      var fd = inherited.fd;
      FS.streams[fd] = {fd: fd, nfd: fd, position: 0, path: '/proc/self/fd/' + fd,
                        flags: inherited.flags, tty: require('tty').isatty(fd), seekable: false};
    });
  };
}

Module['arguments'] = rlcRawArguments();
Module['preRun'] = [function() {
  rlcUseBytesForStrings();
  if (typeof FS == 'undefined') return;  // a program that opens no file has no file system
  rlcUseBytesForPaths();
  rlcSeekOnlyFiles();
  rlcStandardStreams();
}];
