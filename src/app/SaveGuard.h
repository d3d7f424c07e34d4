// The checks between choosing where a document is written and writing it.
// Writing a file behind the back of another window that holds it would lose
// one of the two texts, and Linux cannot keep other programs from changing a
// file while it is open here; so the frame asks the guard before it writes.
// Boxes go through the message service; what the windows hold comes from
// the DocumentFrame.
#pragma once

#include "app/DocumentFrame.h"

#include <string>

namespace tarquel {

class SaveGuard {
public:
    explicit SaveGuard(const DocumentFrame& frame) : frame(frame) {}

    // "Speichern unter" (blockOnly: "Block speichern unter") from window id
    // onto name. Refused with the file error box of reason 53 when the whole
    // document would go onto the window's own read-only file (compared by
    // name), or when another window holds the file name leads to (device and
    // inode decide, not names); a block onto the window's own file is refused
    // with reason 93. False when refused: the box was shown.
    bool MaySaveAs(int id, const std::string& name, bool blockOnly) const;

    // Before window id writes to name: when name is the window's own file and
    // another program changed it since it was read, asks string 87 under
    // caption 18 (Ja/Nein). True to write; "Nein" or a closed box leave the
    // file alone without a further box.
    bool ConfirmOverwrite(int id, const std::string& name) const;

private:
    const DocumentFrame& frame;
};

} // namespace tarquel
