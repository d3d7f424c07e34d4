// Field layouts of the status line per window kind, and the pixel geometry of
// its fields. All sizes are logical pixels.
#pragma once

#include "base/WindowKind.h"

#include <functional>
#include <string>
#include <vector>

namespace tarquel {

enum StatusAlign : int { AlignLeft = 0, AlignCentre = 1 };

struct StatusField {
    int x = 0;      // offset from the bar's left edge
    int width = -1; // -1: the rest of the bar
    int format = AlignLeft;
    std::string text; // UTF-8; empty = nothing shown
};

// Which field (numbered from 1) shows what, per kind; 0 = the kind has no such field.
struct StatusSlots {
    int caret = 0;      // caret position, result line or hex offset
    int hexByte = 0;    // byte under the hex caret
    int insertMode = 0; // "Einfügen" / "Überschr."
    int modified = 0;   // "geändert!"
    int mode = 0;       // "EDIT" / "VIEW" / "LIST"
    int charset = 0;    // "WIN" / "DOS"
    int fileFacts = 0;  // size, date, time, read-only
    int fileCount = 0;  // "%d Datei(en)"
    int hitCount = 0;   // "%d Textstelle(n)"
    int searchedIn = 0; // " Gesucht in:   ..."
};

// The fields of a kind with empty texts: the fixed widths in order, then one
// field taking the rest. An unknown kind gets the layout of KindNone.
std::vector<StatusField> StatusLayout(int kind);
StatusSlots StatusSlotsFor(int kind);

// Insets of the bar (the look with size grip).
struct StatusMetrics {
    int height = 21;
    int borderX = 4;
    int insetTop = 4;
    int insetBottom = 1;
    int gripWidth = 12;
};

struct StatusRect {
    int left = 0, top = 0, right = 0, bottom = 0; // right and bottom exclusive
    int Width() const { return right - left; }
};

// Pixel width of a UTF-8 text in the bar's font.
using StatusTextMeasure = std::function<int(const std::string& text)>;

// The fields of kind with the caret field and the "geändert!" field widened
// where the bar's font needs more room than the layout gives for their
// widest content (an eight-digit line and a five-digit column); every later
// field moves right by as much. Fields are never made narrower.
std::vector<StatusField> FitStatusFields(std::vector<StatusField> fields, int kind,
                                         const StatusTextMeasure& measure,
                                         const StatusMetrics& metrics);

// Where the text of field index (0-based) of fields is drawn in a bar of
// barWidth x metrics.height. The last field stops before the grip; a field
// reaching past the bar's inner right end is cut there (possibly to width 0).
StatusRect StatusFieldRect(const std::vector<StatusField>& fields, size_t index, int barWidth,
                           const StatusMetrics& metrics);

// The inner area: the whole bar without its borders and the grip.
StatusRect StatusInnerRect(int barWidth, const StatusMetrics& metrics);

} // namespace tarquel
