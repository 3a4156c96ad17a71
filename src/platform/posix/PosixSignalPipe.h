#pragma once

// The signals that end the program (SIGINT, SIGTERM, SIGHUP) and job control's stop (SIGTSTP),
// each turned into a byte on a pipe for the event loop to act on: a handler may do nothing more
// than that. A second ending signal while the first is being acted on ends the program at once,
// and the guard releases whatever was still held. One per process.
class PosixSignalPipe {
 public:
  // Installs the handlers; fd() is -1 where the pipe could not be made (no handler then).
  PosixSignalPipe();
  PosixSignalPipe(const PosixSignalPipe&) = delete;
  PosixSignalPipe& operator=(const PosixSignalPipe&) = delete;

  int fd() const;
  // The signal the next byte names; 0 where none has come.
  int take();
};
