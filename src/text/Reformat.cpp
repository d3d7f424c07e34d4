#include "text/Reformat.h"

#include "base/Utf8.h"
#include "text/EditingView.h"
#include "text/LineLayout.h"
#include "text/LineStore.h"
#include "text/MemoryReserve.h"
#include "text/TextEditing.h"

#include <algorithm>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace tarquel {

namespace {

bool JoinsWithoutBlank(char c) {
    return c == ' ' || c == '\t' || c == '-';
}

// One paragraph whose lines change: where it lies in the original text and
// what replaces it.
struct ParagraphChange {
    int32_t firstLine;
    int32_t consumed;
    std::unique_ptr<HugeStringCollection> lines;
};

struct Plan {
    std::vector<ParagraphChange> changes;
    int64_t lineDelta = 0;
};

ReformatOutcome MakePlan(const LineStore& store, int32_t first, int32_t last,
                         const WrapLimit& limit, bool join, Plan& plan) {
    // The new lines are made before anything changes; they, and the old
    // lines the undo step keeps, must leave the budget's reserve free.
    MemoryBudget budget;
    std::vector<std::string> out;
    std::string work;
    std::string carried;
    int32_t n = first;
    while (n <= last) {
        int32_t start = n;
        int32_t consumed = 0;
        bool closedByEmpty = false;
        out.clear();
        carried.clear();
        while (n <= last) {
            std::string_view line = store.GetLine(n);
            if (line.empty()) {
                closedByEmpty = true;
                break;
            }
            work.assign(carried);
            if (!carried.empty() && !JoinsWithoutBlank(carried.back()) &&
                !JoinsWithoutBlank(line.front()))
                work += ' ';
            work.append(line);
            ++consumed;
            ++n;
            std::string_view rest = work;
            for (int fits = limit.FitsUpTo(rest); static_cast<int>(rest.size()) > fits;
                 fits = limit.FitsUpTo(rest)) {
                int at = TextEditing::FindBreak(rest, fits);
                // A combining mark after a blank stays with it.
                size_t cut = static_cast<size_t>(std::max(at, 0));
                if (limit.utf8Cell > 0 && cut < rest.size() && ClusterStartAt(rest, cut) != cut)
                    at = static_cast<int>(NextClusterStart(rest, cut));
                if (at <= 0) break;
                out.emplace_back(rest.substr(0, static_cast<size_t>(at)));
                rest.remove_prefix(static_cast<size_t>(at));
            }
            carried.assign(rest);
            if (!join) break;
        }
        if (!carried.empty()) out.push_back(carried);
        if (closedByEmpty && n == start) ++n; // a paragraph of its own: passed over
        if (out.empty()) continue;
        bool same = static_cast<int32_t>(out.size()) == consumed;
        for (size_t i = 0; same && i < out.size(); ++i)
            same = store.GetLine(start + static_cast<int32_t>(i)) == out[i];
        if (same) continue;
        auto lines = MakeCollection<HugeStringCollection>(static_cast<int32_t>(out.size()), 40);
        if (!lines) return ReformatOutcome::NoMemory;
        for (const std::string& text : out) {
            if (text.size() > static_cast<size_t>(LineStore::MaxLineLength))
                return ReformatOutcome::TooLong;
            constexpr int64_t LineBytes = 24; // an item and its slots
            if (!budget.Take(static_cast<int64_t>(text.size()) + LineBytes))
                return ReformatOutcome::NoMemory;
            if (!lines->AddString(text)) return ReformatOutcome::NoMemory;
        }
        plan.lineDelta += static_cast<int64_t>(out.size()) - consumed;
        plan.changes.push_back({start, consumed, std::move(lines)});
    }
    if (store.LineCount() + plan.lineDelta > LineStore::MaxLineCount)
        return ReformatOutcome::TooManyLines;
    return ReformatOutcome::Done;
}

} // namespace

int WrapLimit::FitsUpTo(std::string_view text) const {
    if (utf8Cell > 0 && by == Columns)
        return std::min(static_cast<int>(text.size()),
                        ByteColumnBeforeDisplayUtf8(text, columns, tabWidth));
    if (by == Columns) {
        // Without tabs every byte is one column.
        if (!fixedPitch || text.find('\t') == std::string_view::npos) return columns;
        return ByteColumnOfDisplay(text, columns, tabWidth);
    }
    if (!advances) return static_cast<int>(text.size());
    // The bytes drawn wholly left of the limit.
    LineLayout layout(advances, tabPixels, utf8Cell);
    int width = std::max(0, widthPixels);
    size_t count = layout.CountAtPixel(text, width);
    if (count > 0 && layout.Extent(text, count) > width) --count;
    return static_cast<int>(count);
}

ReformatOutcome Reformat(TextEditing& editing, EditingView& view, int32_t first, int32_t last,
                         const WrapLimit& limit, bool join) {
    LineStore* store = view.Store();
    if (!store || (limit.by == WrapLimit::Columns && limit.columns < 1))
        return ReformatOutcome::NothingToDo;
    first = std::max(first, 0);
    last = std::min(last, store->LineCount() - 1);
    if (first > last) return ReformatOutcome::NothingToDo;

    Plan plan;
    try {
        ReformatOutcome planned = MakePlan(*store, first, last, limit, join, plan);
        if (planned != ReformatOutcome::Done) return planned;
    } catch (const std::bad_alloc&) {
        return ReformatOutcome::NoMemory;
    }
    if (plan.changes.empty()) return ReformatOutcome::NothingToDo;

    // The paragraphs are replaced as whole lines, one after another from
    // the top, all of them one undo step; the caret moves once, at the end.
    DisplayOptions& display = view.Display();
    bool bulk = display.bulkUpdate;
    display.bulkUpdate = true;
    {
        UndoStep one(editing);
        int64_t delta = 0;
        for (ParagraphChange& change : plan.changes) {
            auto start = static_cast<int32_t>(change.firstLine + delta);
            int32_t made = change.lines->itemCount();
            // A failure beeps and leaves that paragraph as it was.
            if (editing.ReplaceLines(start, change.consumed, std::move(change.lines)))
                delta += made - change.consumed;
            else
                view.Beep();
        }
    }
    display.bulkUpdate = bulk;
    view.LineCountChanged();
    view.Repaint(first, 0, true);
    view.SetBlock(Block::At({first, 0}));
    view.MoveCaret({first, 0}, false);
    return ReformatOutcome::Done;
}

} // namespace tarquel
