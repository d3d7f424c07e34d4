// Recovery copies: when the program is told to end at once (SIGTERM, SIGHUP,
// the session manager), every modified document is written to a file of its
// own in $XDG_STATE_HOME/tarqul/recovery (default ~/.local/state/tarqul/
// recovery), never over the document's file. The folder and the copies are
// the user's alone (0700 and 0600). The next start names the copies written
// since the previous start, once.
#pragma once

#include <string>
#include <vector>

namespace tarquel {

class LineSource;

// The folder of the copies (not made).
std::string RecoveryFolder();

// Writes lines with the given line ends (0 CR LF, 1 LF, 2 CR) as a recovery
// copy of the document named title (a path or the untitled name). The copy
// is named after the title's file name, the date and time and a few
// characters that keep it unique; when reuse names an earlier copy of the
// same document in this folder, that copy is replaced instead. The copy's
// path, or empty when it could not be written completely (then nothing of
// it stays).
std::string WriteRecoveryCopy(const std::string& title, LineSource& lines, int lineEndKind,
                              const std::string& reuse = {});

// The copies written since the last call (their file names, sorted), and
// from now on none: what the next start is to tell the user about.
std::vector<std::string> TakeNewRecoveryCopies();

} // namespace tarquel
