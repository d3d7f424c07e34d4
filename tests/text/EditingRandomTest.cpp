// Long random sequences of edits, block operations, undo and redo, checked
// after every step against a plain model of the lines and against the
// invariants of the document. The seed is fixed, so that a red run repeats
// from the commit, and printed; TQ_RANDOM_SEED=n runs with seed n,
// TQ_RANDOM_SEED=random with a new random one, and TQ_RANDOM_STEPS lengthens
// the run.
#include "fakes/FakeEditingView.h"

#include "text/TextEditing.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <random>
#include <string_view>

namespace tarquel {
namespace {

using Lines = std::vector<std::string>;
constexpr size_t MaxLine = LineStore::MaxLineLength;
// Each round stays well below the 150 undo records, so that undoing it all
// must give back the round's starting text.
constexpr int StepsPerRound = 60;

constexpr uint64_t FixedSeed = 20261224;

// An unset or empty variable means the fixed seed. Other text than "random" goes through strtoull,
// so a word without leading digits gives seed 0.
uint64_t SeedFromEnvironment() {
    const char* value = std::getenv("TQ_RANDOM_SEED");
    if (!value || !*value) return FixedSeed;
    if (std::string_view(value) == "random") return std::random_device{}();
    return std::strtoull(value, nullptr, 10);
}

uint64_t EnvNumber(const char* name, uint64_t fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::strtoull(value, nullptr, 10) : fallback;
}

// A line of exactly MaxLine bytes still fits. Callers test a finished result with this before they
// store it, so a refused operation leaves the model whole.
bool Fits(const Lines& lines) {
    for (const std::string& line : lines)
        if (line.size() > MaxLine) return false;
    return true;
}

// ---- The model: what each operation should do to the lines.

bool ModelDeleteBlock(Lines& l, Block b, bool column) {
    // An empty block counts as success. False is kept for a refused deletion, after which the
    // caller must not type or insert.
    if (b.IsEmpty()) return true;
    if (column) {
        size_t left = static_cast<size_t>(b.LeftColumn());
        size_t right = static_cast<size_t>(b.RightColumn());
        // No line disappears here, and a line that ends before the left column stays as it is.
        // With columns 2 to 6 a line of four characters loses min(6, 4) - 2 = 2 of them.
        for (int32_t n = b.firstLine; n <= b.lastLine; ++n) {
            std::string& s = l[static_cast<size_t>(n)];
            if (s.size() > left) s.erase(left, std::min(right, s.size()) - left);
        }
        return true;
    }
    std::string& first = l[static_cast<size_t>(b.firstLine)];
    const std::string& last = l[static_cast<size_t>(b.lastLine)];
    // Block columns may lie beyond the end of a line, so both are cut to the line's length before
    // they serve as string positions.
    size_t fc = std::min(static_cast<size_t>(b.firstColumn), first.size());
    size_t lc = std::min(static_cast<size_t>(b.lastColumn), last.size());
    if (b.firstLine == b.lastLine) {
        if (fc < lc) first.erase(fc, lc - fc);
        return true;
    }
    // The rest of the first line meets the rest of the last: "abcd", "x", "efgh" with a block from
    // column 1 to column 2 becomes "agh". The length is checked before anything is changed, so a
    // refusal leaves all the lines in place.
    std::string joined = first.substr(0, fc) + last.substr(lc);
    if (joined.size() > MaxLine) return false; // refused
    first = joined;
    l.erase(l.begin() + b.firstLine + 1, l.begin() + b.lastLine + 1);
    return true;
}

// Where the caret stands after the block was deleted.
TextPosition BlockStart(const Lines& l, Block b, bool column, TextPosition caret) {
    // Has to be asked before the block is deleted, because it reads the length of the first line
    // as it was. A stream block starts no further right than that length; a column block keeps its
    // left column even past the line's end.
    if (b.IsEmpty()) return caret;
    if (column) return {b.firstLine, b.LeftColumn()};
    int length = static_cast<int>(l[static_cast<size_t>(b.firstLine)].size());
    return {b.firstLine, std::min(b.firstColumn, length)};
}

void ModelInsert(Lines& l, TextPosition at, const Lines& pieces, bool column) {
    if (pieces.empty()) return;
    if (column) {
        // Works on a copy, since a later row may turn out too long when earlier ones are already
        // changed; then the whole insertion is dropped.
        Lines result = l;
        size_t col = static_cast<size_t>(at.column);
        for (size_t i = 0; i < pieces.size(); ++i) {
            size_t n = static_cast<size_t>(at.line) + i;
            // A column block that reaches below the last line adds the rows it needs.
            if (n >= result.size()) result.resize(n + 1);
            std::string& s = result[n];
            // An empty piece must not pad its row. Other pieces do: "x" at column 4 of "ab" gives
            // "ab", two blanks and "x".
            if (pieces[i].empty()) continue;
            if (s.size() < col) s.resize(col, ' ');
            s.insert(col, pieces[i]);
        }
        if (Fits(result)) l = result;
        return;
    }
    std::string& line = l[static_cast<size_t>(at.line)];
    std::string padded = line;
    if (padded.size() < static_cast<size_t>(at.column))
        padded.resize(static_cast<size_t>(at.column), ' ');
    std::string head = padded.substr(0, static_cast<size_t>(at.column));
    std::string tail = padded.substr(static_cast<size_t>(at.column));
    Lines middle;
    // One piece stays within the line, while n pieces add n - 1 lines. Inserting "x", "y", "z" at
    // column 2 of "abcd" gives "abx", "y", "zcd".
    if (pieces.size() == 1) {
        middle.push_back(head + pieces[0] + tail);
    } else {
        middle.push_back(head + pieces[0]);
        for (size_t i = 1; i + 1 < pieces.size(); ++i) middle.push_back(pieces[i]);
        middle.push_back(pieces.back() + tail);
    }
    if (!Fits(middle)) return;
    // The reference to the line is dead after this erase; what is inserted next was built from
    // copies.
    l.erase(l.begin() + at.line);
    l.insert(l.begin() + at.line, middle.begin(), middle.end());
}

// Drives an editor and a model side by side. A step applies one operation to both, and the caller
// then compares their texts. The draws come from the one generator, reduced by a plain modulo, so
// a seed repeats the same sequence. The view is declared before the editing object that is built
// on it.
struct RandomRun {
    std::mt19937_64 random;
    FakeEditingView view;
    TextEditing edit{view};
    Lines model;
    bool wrapping = false;

    explicit RandomRun(uint64_t seed) : random(seed) {}

    // Gives 0 to n - 1, and 0 for an n below 1.
    int Pick(int n) { return static_cast<int>(random() % static_cast<uint64_t>(std::max(1, n))); }
    bool Chance(int percent) { return Pick(100) < percent; }
    // The length runs from 0 to maxLength, so empty pieces occur. The alphabet has no line end and
    // no zero byte, so a piece remains one line that the invariants allow.
    std::string Piece(int maxLength) {
        static const char alphabet[] = {'a', 'b', ' ', ' ', '\t', '-', '\xE4', 'Z', '9', '\x0C'};
        std::string s(static_cast<size_t>(Pick(maxLength + 1)), ' ');
        for (char& c : s) c = alphabet[Pick(sizeof alphabet)];
        return s;
    }
    // Without free caret movement the column is at most the line's length, the place behind its
    // last character; with it the caret may stand up to three columns further.
    TextPosition RandomPosition() {
        int32_t line = Pick(static_cast<int>(view.store->LineCount()));
        int length = view.store->LineLength(line);
        return {line, Pick(length + (view.FreeCaretMovement() ? 4 : 1))};
    }
    bool Column() const { return view.IsColumnMode(); }
    // What the editor does when free caret movement ends: the caret comes back
    // to its line's end and the block is dropped.
    void ClampCaret() {
        int length = view.store->LineLength(view.caret.line);
        int column =
            view.FreeCaretMovement() ? view.caret.column : std::min(view.caret.column, length);
        view.MoveCaret({view.caret.line, column}, false);
    }

    void Step(int kind) {
        // Block, caret and mode are read before the editor runs, because the operation moves them
        // and the model needs the state it started from.
        Block block = view.block;
        TextPosition caret = view.caret;
        bool column = Column();
        switch (kind) {
        case 0: { // caret move
            TextPosition to = RandomPosition();
            view.MoveCaret(to, false);
            break;
        }
        case 1: { // a new block spanned from the caret
            TextPosition to = RandomPosition();
            view.MoveCaret(to, true);
            break;
        }
        case 2:
        case 3:
        case 4: { // typing
            static const unsigned char typed[] = {'x', 'y', ' ', '\t', '-', '\r', 0xDF, 'q'};
            unsigned char ch = typed[Pick(sizeof typed)];
            // Typing over a block deletes it first. If the character is then refused, the deletion
            // must not stand either, so the text with the block is kept.
            Lines saved = model;
            TextPosition at = BlockStart(model, block, column, caret);
            bool deleted = ModelDeleteBlock(model, block, column);
            edit.TypeChar(ch);
            if (!deleted) break; // the block stays, nothing is typed
            if (wrapping && ch != '\r') {
                model = view.Text(); // the wrap rules are checked by their own tests
                break;
            }
            caret = at;
            std::string& line = model[static_cast<size_t>(caret.line)];
            size_t col = static_cast<size_t>(caret.column);
            if (ch == '\r') {
                col = std::min(col, line.size());
                // The indent is counted only up to the caret, or blanks behind it would be
                // doubled. With two blanks and "ab", splitting at column 1 leaves one blank above
                // and two blanks and "ab" below.
                size_t indent = 0;
                if (edit.AutoIndent())
                    while (indent < col && (line[indent] == ' ' || line[indent] == '\t')) ++indent;
                std::string next = line.substr(0, indent) + line.substr(col);
                // The new line has to be taken from this one before it is cut, and the cut has to
                // come before the insert, which may move the strings and leave the reference
                // invalid.
                line.resize(col);
                model.insert(model.begin() + caret.line + 1, next);
            } else if (!edit.InsertMode() && col < line.size() && ch != '\t') {
                // Overwriting keeps the length, so no limit is checked. A tab, or a character at
                // the line's end, is inserted even in overwrite mode.
                line[col] = static_cast<char>(ch);
            } else {
                // A caret past the line's end first fills the gap with blanks. A tab typed as
                // blanks goes to the next multiple of 8: three blanks from column 5, eight from
                // column 8.
                std::string text(col > line.size() ? col - line.size() : 0, ' ');
                if (ch == '\t' && view.switches.tabsAsBlanks)
                    text.append(static_cast<size_t>(8 - caret.column % 8), ' ');
                else
                    text += static_cast<char>(ch);
                // The limit counts the filling blanks too. As these are part of the text, it goes
                // in at the old line end and the character lands at the caret.
                if (line.size() + text.size() <= MaxLine)
                    line.insert(std::min(col, line.size()), text);
                else
                    model = saved; // refused: the block comes back
            }
            break;
        }
        case 5:
        case 6: { // Backspace or Delete
            // The block is collapsed to the caret, so that this step deals with a single character
            // and not with a selection.
            view.SetBlock(Block::At(caret));
            bool backwards = kind == 5;
            edit.DeleteChar(backwards);
            size_t col = static_cast<size_t>(caret.column);
            std::string& line = model[static_cast<size_t>(caret.line)];
            if (backwards) {
                // Backspace beyond the line's end leaves the text alone.
                if (col > line.size()) break;
                if (col > 0)
                    line.erase(col - 1, 1);
                else if (caret.line > 0) {
                    // At column 0 the line joins the one above, unless the result would be too
                    // long; then both stay. The text is appended before the erase ends the life of
                    // its reference.
                    std::string& previous = model[static_cast<size_t>(caret.line - 1)];
                    if (previous.size() + line.size() <= MaxLine) {
                        previous += line;
                        model.erase(model.begin() + caret.line);
                    }
                }
            } else if (col < line.size()) {
                line.erase(col, 1);
            } else if (static_cast<size_t>(caret.line) + 1 < model.size()) {
                // Delete at or beyond the line's end pulls up the next line to the caret: with the
                // caret at column 4 of "ab", a following "cd" gives "ab", two blanks and "cd". The
                // blanks count towards the limit.
                std::string& next = model[static_cast<size_t>(caret.line + 1)];
                if (col + next.size() <= MaxLine) {
                    line.resize(col, ' ');
                    line += next;
                    model.erase(model.begin() + caret.line + 1);
                }
            }
            break;
        }
        case 7:
            ModelDeleteBlock(model, block, column);
            edit.DeleteBlock();
            break;
        case 8: { // paste a collection
            Lines pieces;
            int n = 1 + Pick(4);
            // About one piece in twenty is five bytes short of the limit, so that joining it to
            // the rest of a line often runs into a refusal.
            for (int i = 0; i < n; ++i)
                pieces.push_back(Chance(5) ? std::string(MaxLine - 5, 'L') : Piece(6));
            // The collection is moved into the editor, so the model works from the separate list
            // of pieces.
            auto collection = std::make_unique<HugeStringCollection>(4, 4);
            for (const std::string& p : pieces) collection->AddString(p);
            Lines saved = model;
            TextPosition at = BlockStart(model, block, column, caret);
            bool deleted = ModelDeleteBlock(model, block, column);
            bool inserted = edit.InsertLines(std::move(collection));
            if (!deleted) break;
            // An unchanged model means either a refusal or one empty piece; the editor's answer
            // tells which. If only one side refuses an insertion, the texts differ and the
            // comparison after the step fails.
            Lines before = model;
            ModelInsert(model, at, pieces, column);
            if (!inserted && model == before) model = saved; // refused: the block comes back
            break;
        }
        case 9:
        case 10: { // indent or unindent
            if (block.IsEmpty()) {
                edit.IndentBlock(' ');
                break;
            }
            Block lines = block;
            if (caret == TextPosition{block.lastLine, 0} && block.lastColumn == 0 &&
                block.lastLine > block.firstLine)
                lines.lastLine -= 1;
            // All lines change or none. One line that would grow too long stops the indent, and
            // one non-empty line without a leading blank stops the unindent; empty lines are
            // passed over by the unindent and stop nothing.
            Lines result = model;
            bool ok = true;
            for (int32_t n = lines.firstLine; n <= lines.lastLine; ++n) {
                std::string& s = result[static_cast<size_t>(n)];
                if (kind == 9)
                    s.insert(0, " ");
                else if (!s.empty() && s[0] != ' ')
                    ok = false;
                else if (!s.empty())
                    s.erase(0, 1);
            }
            if (kind == 9)
                edit.IndentBlock(' ');
            else
                edit.UnindentBlock(' ');
            if (ok && Fits(result)) model = result;
            break;
        }
        case 11: // Ctrl+Y
            if (!block.IsEmpty()) {
                ModelDeleteBlock(model, block, column);
            } else if (static_cast<size_t>(caret.line) + 1 < model.size()) {
                model.erase(model.begin() + caret.line);
            } else {
                // The last line is emptied instead of removed, since a document keeps at least one
                // line.
                model[static_cast<size_t>(caret.line)].clear();
            }
            edit.DeleteLine();
            break;
        case 12: { // undo, and now and then straight back
            Lines before = view.Text();
            if (!edit.Undo()) break;
            if (Chance(50)) {
                // A failed assertion here leaves only this method, so the test has to ask for
                // fatal failures after each step.
                ASSERT_TRUE(edit.Redo());
                ASSERT_EQ(view.Text(), before) << "redo after undo";
            }
            // The model keeps no history and takes over the editor's text. Whether undo was right
            // is checked by the redo above and by undoing the whole round.
            model = view.Text();
            break;
        }
        case 13:
            edit.Redo();
            model = view.Text();
            break;
        case 14: { // switches
            EditingOptions& options = view.switches;
            switch (Pick(6)) {
            case 0:
                options.columnBlockMode = !options.columnBlockMode;
                // Leaving column mode can end free caret movement, which would strand the caret
                // past its line's end and break an invariant.
                ClampCaret();
                break;
            case 1:
                options.caretPastLineEnd = !options.caretPastLineEnd;
                ClampCaret();
                break;
            case 2:
                edit.SetInsertMode(!edit.InsertMode());
                break;
            case 3:
                edit.SetAutoIndent(!edit.AutoIndent());
                break;
            case 4:
                options.tabsAsBlanks = !options.tabsAsBlanks;
                break;
            case 5:
                // This flag has to follow the view's wrap mode, because typing uses it to decide
                // whether the model can predict the text.
                wrapping = !wrapping;
                view.display.wrapMode = wrapping ? 1 : 0;
                view.display.wrapColumn = 12;
                break;
            }
            break;
        }
        case 15:
            edit.Marks().Set(Pick(Bookmarks::Count), view.caret);
            break;
        }
    }

    void CheckInvariants(const std::string& where) {
        const LineStore& store = *view.store;
        ASSERT_GE(store.LineCount(), 1) << where;
        for (int32_t n = 0; n < store.LineCount(); ++n) {
            std::string_view line = store.GetLine(n);
            ASSERT_LE(line.size(), MaxLine) << where;
            ASSERT_EQ(line.find('\0'), std::string_view::npos) << where;
            // An empty line is held as no string at all, so a view with a data pointer must have
            // characters in it.
            ASSERT_TRUE(line.data() == nullptr || !line.empty()) << where << ": an empty string";
        }
        auto inside = [&](TextPosition p, bool beyondEnd) {
            return p.line >= 0 && p.line < store.LineCount() && p.column >= 0 &&
                   (beyondEnd || p.column <= store.LineLength(p.line));
        };
        ASSERT_TRUE(inside(view.caret, view.FreeCaretMovement()))
            << where << " caret " << view.caret;
        // Block ends and bookmarks may lie beyond the end of their line at any time, the caret
        // only while it moves freely. Their line must exist in each case.
        ASSERT_TRUE(inside(view.block.First(), true) && inside(view.block.Last(), true))
            << where << " block " << view.block;
        for (int n = 0; n < Bookmarks::Count; ++n) {
            TextPosition mark = edit.Marks().Get(n);
            if (mark.line < 0) continue;

            ASSERT_TRUE(inside(mark, true)) << where << " bookmark " << n << " " << mark;
        }
    }
};

// Runs rounds of up to StepsPerRound steps. After each step the text is compared with the model
// and the invariants are checked; after each round the history is undone to the starting text and
// redone to the end.
TEST(EditingRandomTest, EditsUndoAndRedoAgainstAModel) {
    uint64_t seed = SeedFromEnvironment();
    uint64_t steps = EnvNumber("TQ_RANDOM_STEPS", 30000);
    std::cout << "TQ_RANDOM_SEED=" << seed << " TQ_RANDOM_STEPS=" << steps << std::endl;
    RecordProperty("seed", std::to_string(seed));
    bool trace = EnvNumber("TQ_RANDOM_TRACE", 0) != 0; // prints every step
    uint64_t traceFrom = EnvNumber("TQ_RANDOM_TRACE_FROM", 0);
    RandomRun run(seed);
    run.view.SetText({"alpha beta", "\tgamma", "", "delta-epsilon zeta"});
    run.model = run.view.Text();
    uint64_t done = 0;
    for (int round = 0; done < steps; ++round) {
        Lines start = run.view.Text();
        for (int i = 0; i < StepsPerRound && done < steps; ++i, ++done) {
            int kind = run.Pick(16);
            std::string where = "seed " + std::to_string(seed) + " step " + std::to_string(done) +
                                " kind " + std::to_string(kind);
            run.Step(kind);
            if (trace && done + 1 >= traceFrom) {
                std::cout << where << " caret " << run.view.caret << " block " << run.view.block
                          << " undo " << run.edit.UndoRecords().Count() << "\n";
                for (const std::string& line : run.view.Text()) std::cout << "  |" << line << "|\n";
            }
            if (::testing::Test::HasFatalFailure()) return;
            ASSERT_TRUE(run.view.Text() == run.model) << where;
            run.CheckInvariants(where);
            if (::testing::Test::HasFatalFailure()) return;
        }
        // Pending redo steps belong to the history too: take them first.
        while (run.edit.CanRedo()) ASSERT_TRUE(run.edit.Redo());
        // Taken with no redo pending, so this is the newest state of the history and the one that
        // redoing everything must reach again.
        Lines end = run.view.Text();
        std::string where = "seed " + std::to_string(seed) + " round " + std::to_string(round);
        while (run.edit.CanUndo()) {
            if (trace) {
                const UndoRecord* r = run.edit.UndoRecords().Newest();
                std::cout << "undo kind " << int(r->kind) << " " << r->Start() << "-" << r->End()
                          << (r->column ? " column" : "") << (r->chained ? " chained" : "") << "\n";
            }
            ASSERT_TRUE(run.edit.Undo());
            if (trace)
                for (const std::string& line : run.view.Text()) std::cout << "  |" << line << "|\n";
        }
        ASSERT_TRUE(run.view.Text() == start) << where << ": undoing everything";
        run.CheckInvariants(where);
        while (run.edit.CanRedo()) ASSERT_TRUE(run.edit.Redo());
        ASSERT_TRUE(run.view.Text() == end) << where << ": redoing everything";
        run.CheckInvariants(where);
        // Without the reset the next round would undo past its own start. The model is set as
        // well, because the pending redo steps may have changed the text since the last
        // comparison.
        run.edit.ResetHistory();
        run.model = end;
        // Keep the document small enough to stay quick.
        if (run.view.store->LineCount() > 400) {
            run.view.SetText({"restart", "x"});
            run.model = run.view.Text();
            // Bookmarks set in the long document could name lines that the two-line text no longer
            // has.
            run.edit.Marks().Clear();
        }
    }
}

} // namespace
} // namespace tarquel
