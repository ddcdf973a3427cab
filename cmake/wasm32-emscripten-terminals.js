// NODERAWFS takes standard input, output and error for terminals whatever they are, so a program
// would draw its progress line into a pipe or a file. They are terminals when node finds them so.
Module['preRun'] = [function() {
  if (typeof FS == 'undefined') return;  // a program that opens no file has no file system
  var createStandardStreams = FS.createStandardStreams;
  FS.createStandardStreams = function() {
    createStandardStreams();
    for (var fd = 0; fd < 3; fd++) FS.streams[fd].tty = require('tty').isatty(fd);
  };
}];
