#include "hex/HexEditor.h"

#include "base/CommandIds.h"
#include "base/Notifications.h"
#include "fakes/FakeClipboard.h"
#include "fakes/FakeWindowHost.h"
#include "fakes/ScriptedReplaceQuery.h"
#include "fakes/TempFiles.h"
#include "fs/FaultInjectingFileSystem.h"
#include "hex/HexLayout.h"
#include "search/HexReplace.h"
#include "search/SearchOptions.h"
#include "text/PrintSink.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace tarquel {
namespace {

using test::ReadAll;
using test::TempDir;
using test::WriteAll;
using testing::FakeWindowHost;

constexpr int64_t KiB = 1024;

// A hex window over a file under a fake host, set up and active.
struct Hex {
    FakeWindowHost host;
    std::unique_ptr<HexEditor> hex;

    explicit Hex(const std::string& path, bool textBlock = false) {
        WindowKindSettings settings;
        settings.font = host.systemFixed;
        hex = std::make_unique<HexEditor>(host, path, settings, false, textBlock);
        opened = hex->Open();
        if (opened != 0) return;
        hex->SetUp();
        hex->SetActive(true);
        hex->ClientResized(host.client.Width(), host.client.Height());
        hex->FocusIn();
    }
    ~Hex() { hex->TearDown(); }
    HexEditor* operator->() { return hex.get(); }
    // Text of the painted line that shows offset (the screen row of the line).
    std::string Line(int row) {
        PaintList list;
        hex->Paint(host.client, list);
        std::string line;
        for (const TextRun& run : list.texts) {
            if (run.y != row * hex->LineHeight()) continue;
            for (char16_t c : run.text) line += static_cast<char>(c);
        }
        return line;
    }
    void Type(const std::string& keys) {
        for (char c : keys) hex->CharTyped(static_cast<unsigned char>(c));
    }
    // A replace as the hex window's "Ersetzen" runs it.
    int Replace(const SearchOptions& options, bool confirm, ReplaceQuery* query) {
        return ReplaceInHexWindow(*hex, hex->Finder(), options, confirm, query);
    }
    int64_t LastValue(int code) const {
        for (auto it = host.notices.rbegin(); it != host.notices.rend(); ++it)
            if (it->code == code) return it->notice.line;
        return -100;
    }
    int opened = -9;
};

// A sparse file of size bytes with the given bytes written at their offsets.
void MakeSparse(const std::string& path, int64_t size,
                std::initializer_list<std::pair<int64_t, std::string>> bytes) {
    { std::ofstream create(path, std::ios::binary); }
    std::filesystem::resize_file(path, static_cast<uintmax_t>(size));
    std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
    for (const auto& [offset, text] : bytes) {
        f.seekp(offset);
        f.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
}

// The first offset where two byte strings differ, -1 when they are equal
// (large files are compared without printing them).
int64_t FirstDifference(const std::string& a, const std::string& b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return static_cast<int64_t>(i);
    return a.size() == b.size() ? -1 : static_cast<int64_t>(n);
}

std::string BytesAt(const std::string& path, int64_t offset, size_t count) {
    std::ifstream f(path, std::ios::binary);
    f.seekg(offset);
    std::string out(count, '\0');
    f.read(out.data(), static_cast<std::streamsize>(count));
    return out;
}

struct CollectedLines : PrintSink {
    std::vector<std::string> lines;
    void PrintLine(std::string_view line) override { lines.emplace_back(line); }
};

TEST(HexLayoutTest, LinesAsTheScreenShowsThem) {
    HexLayout normal;
    const unsigned char ten[] = {'H', 'a', 'l', 'l', 'o', 0x0D, 0x00, 0xE4, 'x', 'y'};
    EXPECT_EQ(normal.FormatLine(0x20, ten, 10, false),
              "00000020: 48 61 6C 6C 6F 0D 00 E4-78 79                    Hallo...xy      ");
    // All characters: 0x0D and 0xE4 show as themselves, 0x00 never.
    EXPECT_EQ(normal.FormatLine(0x20, ten, 10, true).substr(59), "Hallo\r.\xE4xy      ");
    HexLayout block{8, true};
    EXPECT_EQ(block.FormatLine(0x40, ten, 10, false).substr(0, 20), "00000040: Hallo...xy");
    EXPECT_EQ(block.Width(), 74);
    // Offsets past 4 GiB get more digits, and every column moves with them.
    EXPECT_EQ(HexLayout::DigitsFor(int64_t{1} << 32), 8);
    EXPECT_EQ(HexLayout::DigitsFor((int64_t{1} << 32) + 1), 9);
    HexLayout wide{9, false};
    EXPECT_EQ(wide.FormatLine(0x100000000ULL, ten, 1, false).substr(0, 14), "100000000: 48 ");
    EXPECT_EQ(wide.CharFirst(), 60);
}

TEST(HexEditorTest, OpensOnlyReadableNonEmptyFiles) {
    TempDir dir;
    WriteAll(dir / "empty", "");
    EXPECT_EQ(Hex(dir / "empty").opened, -2);
    EXPECT_EQ(Hex(dir / "missing").opened, -2);
    WriteAll(dir / "ten", "0123456789");
    Hex ten(dir / "ten");
    ASSERT_EQ(ten.opened, 0);
    EXPECT_EQ(ten->LineCount(), 1);
    EXPECT_EQ(ten.Line(0),
              "00000000: 30 31 32 33 34 35 36 37-38 39                    0123456789      ");
    WriteAll(dir / "hundred", std::string(100, 'x'));
    Hex block(dir / "hundred", true);
    EXPECT_EQ(block->LineCount(), 2);
    EXPECT_EQ(block.Line(1).substr(0, 10 + 36), "00000040: " + std::string(36, 'x'));
}

TEST(HexEditorTest, TypingUndoAndTheEndOfTheFile) {
    TempDir dir;
    std::string path = dir / "f";
    WriteAll(path, "ABCDEFGHIJKLMNOPQ"); // 17 bytes: two lines
    Hex h(path);
    h->ToggleInsertMode();
    EXPECT_EQ(h.LastValue(NotifyMode), 1);
    h.Type("41"); // byte 0 was already 0x41: no change is kept
    EXPECT_FALSE(h->IsModified());
    EXPECT_EQ(h->CaretOffset(), 1);
    EXPECT_EQ(h->CaretColumn(), 13);
    h.Type("5a");
    EXPECT_TRUE(h->IsModified());
    EXPECT_EQ(h->ByteAt(1, true), 'Z');
    EXPECT_EQ(h.LastValue(NotifyModified), 1);
    // Back on the byte, Backspace restores the file's value; on an unchanged byte nothing.
    h->MoveCaretBy(-3, 0, false);
    EXPECT_EQ(h->CaretOffset(), 1);
    EXPECT_TRUE(h->KeyDown(KeyCode::Backspace, {}));
    EXPECT_FALSE(h->IsModified());
    EXPECT_FALSE(h->UndoAtCaret());
    // The character area takes characters; Tab switches areas on the same byte.
    h->KeyDown(KeyCode::Tab, {});
    EXPECT_TRUE(h->CharArea());
    EXPECT_EQ(h->CaretColumn(), 60);
    h.Type("z");
    EXPECT_EQ(h->ByteAt(1, true), 'z');
    // The last byte is as far as the caret goes; typing there works, past it nothing.
    h->GotoEnd(false);
    EXPECT_EQ(h->CaretOffset(), 16);
    h.Type("!");
    EXPECT_EQ(h->ByteAt(16, true), '!');
    EXPECT_EQ(h->CaretOffset(), 16);
    EXPECT_EQ(h->Changes().Count(), 2u);
    EXPECT_TRUE(h->Undo());
    EXPECT_FALSE(h->IsModified());
}

TEST(HexEditorTest, CaretSkipsSeparatorsAndWrapsLines) {
    TempDir dir;
    std::string path = dir / "f";
    WriteAll(path, std::string(40, 'x'));
    Hex h(path);
    h->ToggleInsertMode();
    h->MoveCaretTo(12, 0, false); // a separator, coming from the left: next byte
    EXPECT_EQ(h->CaretColumn(), 13);
    h->MoveCaretTo(12, 0, false); // from the right: the previous byte's second digit
    EXPECT_EQ(h->CaretColumn(), 11);
    h->MoveCaretTo(10, 0, false);
    h->MoveCaretBy(-1, 0, false); // left of the area on line 0 stays
    EXPECT_EQ(h->CaretOffset(), 0);
    h->MoveCaretTo(56, 0, false);
    h->MoveCaretBy(1, 0, false); // right of the area: next line
    EXPECT_EQ(h->CaretLine(), 1);
    EXPECT_EQ(h->CaretColumn(), 10);
    h->MoveCaretTo(40, 2, false); // past the last byte: pulled back to it
    EXPECT_EQ(h->CaretOffset(), 39);
    // Clicks: between the areas into the characters, on the address to the line's first byte.
    h->LeftButtonDown({57 * 8 + 2, 16 + 3}, {});
    h->LeftButtonUp({});
    EXPECT_TRUE(h->CharArea());
    EXPECT_EQ(h->CaretOffset(), 16);
    h->LeftButtonDown({2 * 8, 2 * 16 + 3}, {});
    h->LeftButtonUp({});
    EXPECT_FALSE(h->CharArea());
    EXPECT_EQ(h->CaretOffset(), 32);
    h->MoveCaretTo(10, 2, false);
    h->GotoEnd(true); // extending takes the last byte into the block
    EXPECT_EQ(h->BlockFirst(), 32);
    EXPECT_EQ(h->BlockEnd(), 40);
}

TEST(HexEditorTest, SavingInPlaceWritesOnlyTheChangedBytes) {
    TempDir dir;
    std::string path = dir / "f";
    std::string original(5000, '\0');
    for (size_t i = 0; i < original.size(); ++i) original[i] = static_cast<char>(i * 7);
    WriteAll(path, original);
    Hex h(path);
    h->ToggleInsertMode();
    h->GotoPosition(4096, 0);
    h.Type("ff00");
    h->GotoPosition(10, 0);
    h.Type("AB");
    ASSERT_EQ(h->Changes().Count(), 3u);
    // A block onto the window's own file is refused.
    h->MarkRange(0, 0, 0, 3);
    EXPECT_FALSE(h->Save(path, true, 0));
    EXPECT_EQ(h->LastSaveFailure().reasonId, 93); // the window's own file
    h->ClearBlock();
    EXPECT_FALSE(h->ChangedOnDisk(path));
    ASSERT_TRUE(h->Save(path, false, 0));
    std::string expected = original;
    expected[4096] = '\xFF';
    expected[4097] = '\x00';
    expected[10] = '\xAB';
    EXPECT_EQ(FirstDifference(ReadAll(path), expected), -1);
    EXPECT_FALSE(h->IsModified());
    EXPECT_EQ(h->ByteAt(4096, false), 0xFF);
    // Saved elsewhere, the window follows the new file; the old one stays.
    h->GotoPosition(11, 0);
    h.Type("11");
    ASSERT_TRUE(h->Save(dir / "copy", false, 0));
    EXPECT_EQ(h->GetTitle(), dir / "copy");
    EXPECT_EQ(FirstDifference(ReadAll(path), expected), -1);
    expected[11] = '\x11';
    EXPECT_EQ(FirstDifference(ReadAll(dir / "copy"), expected), -1);
}

TEST(HexEditorTest, AFailedSaveKeepsEveryChange) {
    TempDir dir;
    std::string path = dir / "f";
    WriteAll(path, std::string(3000, 'a'));
    Hex h(path);
    h->ToggleInsertMode();
    h.Type("62");
    h->GotoPosition(2000, 0);
    h.Type("63");
    FaultInjectingFileSystem counting;
    {
        ScopedFiles scoped(counting);
        // Nothing is written here: only counts the calls of a save.
        Hex dry(path);
        dry->ToggleInsertMode();
        dry.Type("62");
        counting.calls = 0;
        ASSERT_TRUE(dry->Save(path, false, 0));
    }
    long calls = counting.calls;
    WriteAll(path, std::string(3000, 'a'));
    for (long n = 1; n <= calls; ++n) {
        FaultInjectingFileSystem failing(n);
        bool saved;
        {
            ScopedFiles scoped(failing);
            saved = h->Save(path, false, 0);
        }
        if (saved) break; // a failure where it cannot matter (reopening for reading)
        EXPECT_TRUE(h->IsModified()) << n;
        EXPECT_EQ(h->Changes().Count(), 2u) << n;
    }
    if (h->IsModified()) {
        ASSERT_TRUE(h->Save(path, false, 0));
    }
    std::string expected(3000, 'a');
    expected[0] = 'b';
    expected[2000] = 'c';
    EXPECT_EQ(ReadAll(path), expected);
}

TEST(HexEditorTest, AFileChangedByAnotherProgramIsNoticed) {
    TempDir dir;
    std::string path = dir / "f";
    WriteAll(path, std::string(100 * KiB, 'a'));
    Hex h(path);
    EXPECT_FALSE(h->ChangedOnDisk(path));
    WriteAll(path, std::string(100 * KiB, 'b') + "more");
    EXPECT_TRUE(h->ChangedOnDisk(path));
    // Shrunk to 10 bytes: what is gone shows as 0xFF with the read-error report.
    WriteAll(path, std::string(10, 'c'));
    EXPECT_EQ(h->ByteAt(90 * KiB, false), 0xFF);
    EXPECT_TRUE(h->ReadErrorShown());
    EXPECT_EQ(h.LastValue(NotifyReadError), 1);
    EXPECT_EQ(h->ByteAt(5, false), 'c');
    EXPECT_EQ(h.LastValue(NotifyReadError), 0);
    // The bytes that are gone cannot be saved in place.
    h->ToggleInsertMode();
    h->GotoPosition(50 * KiB, 0);
    h.Type("41");
    EXPECT_FALSE(h->Save(path, false, 0));
    EXPECT_EQ(h->LastSaveFailure().reasonId, 89); // its length changed, not "schreibgeschützt"
    EXPECT_TRUE(h->IsModified());
    EXPECT_EQ(ReadAll(path), std::string(10, 'c'));
}

TEST(HexEditorTest, ADeletedFileIsSavedUnderANewNameFromTheHeldDescriptor) {
    TempDir dir;
    std::string path = dir / "f";
    std::string bytes(200 * KiB, 'a');
    for (size_t i = 0; i < bytes.size(); i += 997) bytes[i] = static_cast<char>(i);
    WriteAll(path, bytes);
    Hex h(path);
    h->ToggleInsertMode();
    h->GotoPosition(150 * KiB, 0);
    h.Type("7A");
    bytes[150 * KiB] = 'z';
    std::filesystem::remove(path);
    ASSERT_TRUE(h->Save(dir / "rescued", false, 0));
    EXPECT_EQ(FirstDifference(ReadAll(dir / "rescued"), bytes), -1);
    EXPECT_EQ(h->GetTitle(), dir / "rescued");
    EXPECT_FALSE(h->IsModified());
    // A copy of a block and the whole file under its old name come the same way.
    std::filesystem::remove(dir / "rescued");
    h->MarkRange(0, 0, 150 * KiB, 150 * KiB + 3);
    ASSERT_TRUE(h->Save(dir / "block", true, 0));
    EXPECT_EQ(ReadAll(dir / "block"), bytes.substr(150 * KiB, 4)); // both ends marked
    ASSERT_TRUE(h->Save(path, false, 0));
    EXPECT_EQ(FirstDifference(ReadAll(path), bytes), -1);
}

TEST(HexEditorTest, AFifoIsRefusedWithoutWaitingForAWriter) {
    TempDir dir;
    std::string fifo = dir / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Without a writer an open for reading that waits would never return.
    EXPECT_EQ(Hex(fifo).opened, -2);
    EXPECT_EQ(Hex(dir.path.string()).opened, -2); // a folder
}

TEST(HexEditorTest, ShiftEndMarksTheLineUpToItsLastByte) {
    TempDir dir;
    WriteAll(dir / "f", std::string(40, 'x'));
    Hex h(dir / "f");
    h->ToggleInsertMode();
    h->GotoPosition(3, 0);
    h->KeyDown(KeyCode::End, KeyModifiers{.shift = true});
    EXPECT_EQ(h->BlockFirst(), 3);
    EXPECT_EQ(h->BlockEnd(), 16);
    // On the last, short line up to the file's last byte, as Shift+Ctrl+End.
    h->GotoPosition(33, 0);
    h->KeyDown(KeyCode::End, KeyModifiers{.shift = true});
    EXPECT_EQ(h->BlockFirst(), 33);
    EXPECT_EQ(h->BlockEnd(), 40);
    // Without Shift the caret stays on the line's last byte.
    h->GotoPosition(3, 0);
    h->KeyDown(KeyCode::End, {});
    EXPECT_EQ(h->CaretOffset(), 15);
    EXPECT_FALSE(h->HasBlock());
}

TEST(HexEditorTest, SixtyFourBitOffsetsOnASparseFile) {
    TempDir dir;
    std::string path = dir / "big";
    const int64_t size = 5 * KiB * KiB * KiB + 3; // past 2^32, odd size
    const int64_t marks[] = {(int64_t{1} << 31) - 1, int64_t{1} << 31, (int64_t{1} << 32) - 1,
                             int64_t{1} << 32, size - 1};
    MakeSparse(
        path, size,
        {{marks[0], "a"}, {marks[1], "b"}, {marks[2], "c"}, {marks[3], "d"}, {marks[4], "z"}});
    Hex h(path);
    ASSERT_EQ(h.opened, 0);
    EXPECT_EQ(h->Layout().digits, 9);
    EXPECT_EQ(h->LineCount(), (size + 15) / 16);
    // Jumping puts the line on top; the screen shows the bytes there.
    h->GotoPosition(marks[3], 0);
    EXPECT_EQ(h->TopLine(), marks[3] / 16);
    EXPECT_EQ(h.Line(0).substr(0, 14), "100000000: 64 ");
    EXPECT_EQ(h.LastValue(NotifyHexOffset), marks[3]);
    h->GotoPosition(marks[2] - 15, 0);
    EXPECT_EQ(h.Line(0).substr(0, 10), "0FFFFFFF0:");
    EXPECT_EQ(h.Line(0)[static_cast<size_t>(h->Layout().CharColumn(15))], 'c');
    h->ToggleInsertMode();
    for (int64_t at : marks) {
        h->GotoPosition(at, 0);
        EXPECT_EQ(h->CaretOffset(), at);
        h->CharTyped('4');
        h->CharTyped('2');
    }
    // The caret cannot leave the file; the last line shows the last byte.
    h->GotoEnd(false);
    EXPECT_EQ(h->CaretOffset(), size - 1);
    ASSERT_TRUE(h->Save(path, false, 0));
    EXPECT_EQ(std::filesystem::file_size(path), static_cast<uintmax_t>(size));
    for (int64_t at : marks) EXPECT_EQ(BytesAt(path, at, 1), "B") << at;
    EXPECT_EQ(BytesAt(path, marks[1] + 1, 1), std::string(1, '\0'));
    // The window base carries addresses past 4 GiB whole, to the printer too.
    CollectedLines printed;
    ASSERT_TRUE(h->EmitLines(&printed, PrintRange::AddressRange, marks[3] + 1, marks[3] + 2));
    ASSERT_EQ(printed.lines.size(), 1u);
    EXPECT_EQ(printed.lines[0].substr(0, 14), "100000000: 42 ");
    // The search finds them on the disk, forwards from the caret across 2^32
    // and backwards from the end.
    SearchOptions options;
    options.searchText = "42";
    options.hexInput = true;
    options.fromCursor = true;
    h->GotoPosition(marks[0] + 1, 0);
    ASSERT_TRUE(h->Find(options));
    EXPECT_EQ(h->BlockFirst(), marks[1]);
    h->GotoPosition(marks[2] - 3, 0);
    for (int i = 2; i < 5; ++i) {
        ASSERT_TRUE(h->FindNext()) << i;
        EXPECT_EQ(h->BlockFirst(), marks[i]);
    }
    EXPECT_FALSE(h->FindNext());
    options.fromCursor = false;
    options.backwards = true;
    ASSERT_TRUE(h->Find(options));
    EXPECT_EQ(h->BlockFirst(), marks[4]);
    ASSERT_TRUE(h->FindNext());
    EXPECT_EQ(h->BlockFirst(), marks[3]);
    EXPECT_EQ(h->CaretOffset(), marks[3]);
}

// Past 32 GiB a line number no longer fits 32 bits: the question of a
// replace still names the hit's own line, and a click reaches its line.
TEST(HexEditorTest, TheReplaceQuestionAndTheMouseReachLinesPast2To31) {
    TempDir dir;
    std::string path = dir / "huge";
    const int64_t at = (int64_t{40} << 30) + 5;
    MakeSparse(path, at + 100, {{at, "Kuckuck"}});
    Hex h(path);
    ASSERT_EQ(h.opened, 0);
    h->ToggleInsertMode();
    h->GotoPosition(at - 10, 0); // the search reads from here, not 40 GiB of zeros
    SearchOptions options;
    options.searchText = "Kuckuck";
    options.replaceText = "Amsel!!";
    options.matchCase = true;
    options.fromCursor = true;
    ScriptedReplaceQuery query{ReplaceAnswer::Replace};
    EXPECT_EQ(h.Replace(options, true, &query), ReplaceFinished);
    ASSERT_EQ(query.asked.size(), 1u);
    EXPECT_EQ(query.asked[0].line, at / 16);
    EXPECT_GT(query.asked[0].line, int64_t{INT32_MAX});
    EXPECT_EQ(h->ByteAt(at, true), 'A');
    // A click there puts the caret on the line under the pointer.
    const int64_t top = h->TopLine();
    const int x = h->Layout().HexColumn(2) * h->CellWidth() + 1;
    h->LeftButtonDown({x, 3 * h->LineHeight() + 1}, {});
    h->LeftButtonUp({});
    EXPECT_EQ(h->CaretLine(), top + 3);
    EXPECT_EQ(h->CaretOffset(), (top + 3) * 16 + 2);
}

TEST(HexEditorTest, SearchMarksHitsAndReplaceRecordsChanges) {
    TempDir dir;
    std::string path = dir / "f";
    WriteAll(path, "line one\r\nline two\r\nline three");
    Hex h(path);
    SearchOptions options;
    options.searchText = "0D 0A";
    options.hexInput = true;
    ASSERT_TRUE(h->Find(options));
    EXPECT_EQ(h->BlockFirst(), 8);
    EXPECT_EQ(h->BlockEnd(), 10);
    ASSERT_TRUE(h->FindNext());
    EXPECT_EQ(h->BlockFirst(), 18);
    EXPECT_FALSE(h->FindNext());
    options.searchText = "0D 0A X";
    EXPECT_FALSE(h->Find(options));

    h->ToggleInsertMode();
    h->GotoPosition(1, 0);
    h.Type("58"); // "lXne": the search reads the disk and still finds "line"
    h->GotoPosition(0, 0);
    SearchOptions text;
    text.searchText = "LINE";
    text.replaceText = "Zeil";
    text.fromCursor = true;
    ScriptedReplaceQuery query{ReplaceAnswer::Replace, ReplaceAnswer::Skip, ReplaceAnswer::All};
    EXPECT_EQ(h.Replace(text, true, &query), ReplaceFinishedAll);
    // Each question came with the caret behind its hit, reported to the frame.
    ASSERT_EQ(query.asked.size(), 3u);
    EXPECT_EQ(query.asked[1].column, h->Layout().HexColumn(14));
    EXPECT_EQ(h->ByteAt(1, true), 'e');
    EXPECT_EQ(h->Changes().Find(1)->fileByte, 'i'); // a changed byte keeps the file's byte
    EXPECT_EQ(h->ByteAt(0, true), 'Z');
    EXPECT_EQ(h->ByteAt(10, true), 'l');
    EXPECT_EQ(h->ByteAt(20, true), 'Z');
    EXPECT_EQ(h->Changes().Count(), 8u);
    // The search reads the disk: the replaced places are still found.
    text.fromCursor = false;
    ASSERT_TRUE(h->Find(text));
    EXPECT_EQ(h->BlockFirst(), 0);
    // Backwards from the end.
    text.backwards = true;
    ASSERT_TRUE(h->Find(text));
    EXPECT_EQ(h->BlockFirst(), 20);
    ASSERT_TRUE(h->FindNext());
    EXPECT_EQ(h->BlockFirst(), 10);
}

TEST(HexEditorTest, ViewModeKeysScrollAndReportTheTopOffset) {
    TempDir dir;
    std::string path = dir / "f";
    WriteAll(path, std::string(64 * KiB, 'x'));
    Hex h(path);
    EXPECT_EQ(h->CaretWidth(), 0);
    h->KeyDown(KeyCode::PageDown, {});
    EXPECT_EQ(h->TopLine(), h->Scroller().yPage);
    EXPECT_EQ(h.LastValue(NotifyHexOffset), h->Scroller().yPage * 16);
    h->KeyDown(KeyCode::Down, {});
    EXPECT_EQ(h->TopLine(), h->Scroller().yPage + 1);
    h->GotoEnd(false);
    EXPECT_EQ(h->TopLine(), h->Scroller().yRange);
    // Text-block mode keeps the top offset.
    h->GotoPosition(6400, 0);
    EXPECT_TRUE(h->Command(CmdHexTextOnly));
    EXPECT_EQ(h->TopLine(), 100);
    EXPECT_EQ(h->Layout().BytesPerLine(), 64);
}

} // namespace
} // namespace tarquel

namespace tarquel {
namespace {

TEST(HexEditorPrintTest, TheBlockWidenedToLinesWithTheChanges) {
    TempDir dir;
    std::string path = dir / "f";
    WriteAll(path, std::string(40, 'a') + "\r\n");
    Hex h(path);
    h->ToggleInsertMode();
    h->GotoPosition(17, 0);
    h.Type("42");
    h->MarkRange(0, 0, 18, 20);
    CollectedLines out;
    ASSERT_TRUE(h->EmitLines(&out, PrintRange::MarkedLines, 0, 0));
    ASSERT_EQ(out.lines.size(), 1u);
    EXPECT_EQ(out.lines[0].substr(0, 16), "00000010: 61 42 ");
    EXPECT_EQ(out.lines[0].substr(59), "aBaaaaaaaaaaaaaa");
    out.lines.clear();
    ASSERT_TRUE(h->EmitLines(&out, PrintRange::WholeFile, 0, 0));
    ASSERT_EQ(out.lines.size(), 3u);
    EXPECT_EQ(out.lines[2].substr(59, 10), "aaaaaaaa..");
    out.lines.clear();
    ASSERT_TRUE(h->EmitLines(&out, PrintRange::AddressRange, 17, 17));
    EXPECT_EQ(out.lines.size(), 1u);
    EXPECT_FALSE(h->EmitLines(&out, PrintRange::AddressRange, 100, 200));
}

} // namespace
} // namespace tarquel

namespace tarquel {
namespace {

TEST(HexEditorCopyTest, TheBlockWithItsChangesAndZeroBytesAsBlanks) {
    TempDir dir;
    std::string path = dir / "f";
    WriteAll(path, std::string("ab\0cd\0ef", 8));
    Hex h(path);
    FakeClipboard clipboard;
    EXPECT_FALSE(h->Copy()); // no block
    h->ToggleInsertMode();
    h->GotoPosition(4, 0);
    h.Type("58"); // 'd' becomes 'X'
    h->MarkRange(0, 0, 1, 6);
    ASSERT_TRUE(h->Copy());
    EXPECT_EQ(clipboard.text, "b cX e");
}

} // namespace
} // namespace tarquel
