#pragma once

namespace pitvault::files {

// Readies the process for writing files on the real disk; called once at its start, before the first write.
// A write that would grow a file past the user's file size limit (ulimit -f, prlimit --fsize) then fails with its
// reason, as on a full disk, where the system would otherwise end the program with the signal SIGXFSZ: the
// unsaved changes gone, the user told nothing and a side file left half written.
void prepareProcessForFiles();

}  // namespace pitvault::files
