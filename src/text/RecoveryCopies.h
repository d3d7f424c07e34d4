// Recovery copies: when the program is told to end at once (SIGTERM, SIGHUP,
// the session manager), every modified document is written to a file of its
// own in $XDG_STATE_HOME/tarqul/recovery (default ~/.local/state/tarqul/
// recovery), never over the document's file. The folder and the copies are
// the user's alone (0700 and 0600). When a copy cannot be written there (a
// full disk), it goes to the next place that takes it: $TMPDIR/tarqul-
// recovery-UID (0700, ours), then beside the document's file. The next start
// names the copies written since the previous start, once, with the places
// they are in.
#pragma once

#include <string>
#include <vector>

namespace tarquel {

class LineSource;

// The folder of the copies (not made).
std::string RecoveryFolder();
// The second place of the copies, under the temporary folder (not made).
std::string TemporaryRecoveryFolder();

// Writes lines with the given line ends (0 CR LF, 1 LF, 2 CR) as a recovery
// copy of the document named title (a path or the untitled name). The copy
// is named after the title's file name, the date and time and a few
// characters that keep it unique; when reuse names an earlier copy of the
// same document in this folder, that copy is replaced instead. The copy's
// path, or empty when it could not be written completely (then nothing of
// it stays).
std::string WriteRecoveryCopy(const std::string& title, LineSource& lines, int lineEndKind,
                              const std::string& reuse = {});

// The copies written since the last call (their file names in
// RecoveryFolder(), or the whole path of a copy elsewhere; sorted), and from
// now on none: what the next start is to tell the user about.
std::vector<std::string> TakeNewRecoveryCopies();

// Removes what a write of a copy that was cut short (a kill) left in the
// folders of the copies: its temporary ".tqsave-" file and the empty file
// that reserved the copy's name.
void RemoveHalfWrittenCopies();

} // namespace tarquel
