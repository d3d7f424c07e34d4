// The frame's side of the document windows' notifications, without windows:
// the document count and the active kind (and with them which menu bar is
// due), the status-line fields each code fills, and the recent-files entry a
// closed window leaves.
#pragma once

#include "bars/StatusModel.h"
#include "base/WindowKind.h"
#include "settings/RecentFiles.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tarquel {

enum class MenuChange {
    None,
    DocumentBar,   // the first document opened: menu 100
    NoDocumentBar, // the last one closed: menu 101
    KindBar,       // another kind became active: the bar for it
};

// What an activated window tells about itself.
struct ActivationFacts {
    int kind = KindText;
    bool dosMode = false;
    bool utf8 = false;
    bool insertMode = true;
    bool modified = false;
    int mode = 0; // hex and result windows: 0 view, 1 edit, 2 list
    // Result windows: the search's counters (-1 none) and specifications.
    int32_t fileCount = -1;
    int32_t hitCount = -1;
    std::string searchedIn{};
};

class FrameNotices {
public:
    explicit FrameNotices(StatusModel& status) : status(status) {}

    MenuChange Created();
    // The window's file goes to the recent files (text and hex windows with
    // a name only).
    MenuChange Destroyed(RecentFiles& recent, int kind, const std::string& title, int32_t position,
                         int16_t column);
    MenuChange Activated(const ActivationFacts& facts);

    // Codes 22 to 28 and 51 with their value (22: line and column from 1;
    // 25: the byte or -1; 51: 1 on, else off). False for other codes.
    bool Status(int code, int64_t value, int64_t column = 0, bool dos = false);

    int ActiveKind() const { return activeKind; }

private:
    StatusModel& status;
    int documentCount = 0;
    int activeKind = KindNone;
};

// Part of the recent-files rule: only text and hex windows whose title is not
// the untitled name are remembered.
void RememberRecentFile(RecentFiles& recent, int kind, const std::string& title, int32_t position,
                        int16_t column);

// A window as the end of the run remembers it.
struct OpenWindowFacts {
    int kind = KindText;
    std::string title;
    int32_t position = 0;
    int16_t column = 0;
    bool active = false;
};

// At the end every text and hex window goes into the recent files, the
// active one last so that it comes first.
void RememberOpenWindows(RecentFiles& recent, const std::vector<OpenWindowFacts>& windows);

} // namespace tarquel
