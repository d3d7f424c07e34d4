// Runs the bytes as caret moves and edits in a text editor whose window reads
// its lines as UTF-8, starting from text with multi-byte, wide and combining
// characters and invalid bytes (0xFF). Only whole characters are ever typed
// or pasted, so the document stays a model of that text: after every step
// every invalid byte is one of the 0xFF bytes (an edit that cut a character
// would leave a broken sequence), the caret stands between clusters, and
// undoing everything gives back the original bytes. Column blocks (a
// rectangle of cells) are marked, copied, cut, pasted, indented and sorted
// as well, with tabs of either width.
#include "fakes/FakeClipboard.h"
#include "fakes/FakeEditingView.h"
#include "fakes/FakeWindowHost.h"

#include "base/CommandIds.h"
#include "base/Utf8.h"
#include "text/TextEditor.h"
#include "text/TextRework.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

using namespace tarquel;

constexpr size_t MaxSteps = 60;

void Check(bool condition) {
    if (!condition) std::abort();
}

// What a step may type: ASCII, two-, three- and four-byte characters, a
// combining mark, a tab and Enter.
constexpr char32_t Typed[] = {U'a',      U' ',          U'\u00E4', U'\u00DF', U'\u65E5',
                              U'\u0301', U'\U0001F600', U'\t',     U'\r',     U'_'};

void CheckLine(std::string_view line) {
    for (size_t i = 0; i < line.size();) {
        Utf8Char ch = DecodeUtf8(line, i);
        if (ch.codePoint == InvalidUtf8) Check(static_cast<unsigned char>(line[i]) == 0xFF);
        i += static_cast<size_t>(ch.length);
    }
}

void CheckEditor(const TextEditor& editor) {
    for (int32_t n = 0; n < editor.LineCount(); ++n) CheckLine(editor.LineText(n));
    std::string_view line = editor.LineText(editor.CaretLine());
    size_t column = static_cast<size_t>(editor.CaretColumn());
    if (column < line.size()) Check(ClusterStartAt(line, column) == column);
    Block block = editor.GetBlock();
    for (TextPosition end : {block.First(), block.Last()}) {
        std::string_view text = editor.LineText(end.line);
        size_t at = static_cast<size_t>(std::max(0, end.column));
        if (at < text.size()) Check(ClusterStartAt(text, at) == at);
    }
}

std::vector<std::string> TextOf(const TextEditor& editor) {
    std::vector<std::string> out;
    for (int32_t n = 0; n < editor.LineCount(); ++n) out.emplace_back(editor.LineText(n));
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A clipboard of this run's own, so that no run pastes what another copied.
    FakeClipboard clipboard;
    testing::FakeWindowHost host;
    WindowKindSettings settings;
    settings.font = std::make_shared<testing::FakeMetrics>(8, 16, true);
    DisplayOptions display;
    EditingOptions switches;
    TextEditor editor(host, "/tmp/utf8-fuzz.txt", settings, &display, &switches);
    auto store = std::make_unique<LineStore>(8, 8);
    for (const char* line : {"Gr\xC3\xBC\xC3\x9F"
                             "e \xE6\x97\xA5\xE6\x9C\xAC",
                             "e\xCC\x81\tx\xFF\xF0\x9F\x98\x80", "",
                             "\xFF\xFF"
                             "abc"})
        (void)store->AppendLine(line); // the fixed texts fit
    editor.SetLines(std::move(store));
    editor.SetUp();
    editor.SetActive(true);
    editor.ClientResized(host.client.Width(), host.client.Height());
    editor.SetCharset(Charset::Utf8);
    const std::vector<std::string> original = TextOf(editor);

    size_t at = 0;
    auto next = [&]() -> unsigned { return at < size ? data[at++] : 0; };
    for (size_t step = 0; step < MaxSteps && at < size; ++step) {
        unsigned op = next();
        unsigned a = next();
        bool shift = a & 0x80;
        switch (op % 17) {
        case 0:
            editor.MoveCaretTo(static_cast<int>(a % 24), static_cast<int32_t>(next() % 4), shift);
            break;
        case 1: {
            static constexpr KeyCode keys[] = {KeyCode::Left, KeyCode::Right, KeyCode::Up,
                                               KeyCode::Down, KeyCode::Home,  KeyCode::End};
            editor.KeyDown(keys[a % 6], {shift, (a & 0x40) != 0, false});
            break;
        }
        case 2:
        case 3:
            editor.CharTyped(Typed[a % std::size(Typed)]);
            break;
        case 4:
            editor.KeyDown(a & 1 ? KeyCode::Backspace : KeyCode::Delete, {});
            break;
        case 5:
            editor.DeleteBlock();
            break;
        case 6:
            editor.Copy();
            break;
        case 7:
            editor.Paste();
            break;
        case 8:
            editor.Undo();
            break;
        case 9:
            editor.Redo();
            break;
        case 10:
            editor.ToggleInsertMode();
            break;
        case 11:
            editor.LeftDoubleClick({}, {});
            break;
        case 12:
            switches.caretPastLineEnd = !switches.caretPastLineEnd;
            break;
        case 13:
            switches.columnBlockMode = !switches.columnBlockMode;
            break;
        case 14:
            editor.Command(a & 1 ? CmdIndentBlock : CmdUnindentBlock);
            break;
        case 15:
            // Sorting the columns is undoable; sorting whole lines is not.
            if (editor.IsColumnMode())
                SortText(editor, {.ascending = (a & 1) != 0, .wholeLines = false});
            break;
        case 16:
            editor.SetTabWidth(a & 1 ? 4 : 3);
            break;
        }
        CheckEditor(editor);
    }
    while (editor.CanUndo()) Check(editor.Undo());
    Check(TextOf(editor) == original);
    return 0;
}
