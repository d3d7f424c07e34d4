// The recovery journals of the frame's windows: what is typed in a titled,
// an untitled and a hex window comes back after an end that left the
// journals (the files untouched); a journal that no longer fits its file
// gives its text as a new document; saving, closing and a normal end leave
// no journal behind.
#include "app/qt/JournalKeeper.h"
#include "app/qt/DocumentWatcher.h"
#include "app/qt/FrameUnderTest.h"
#include "base/CommandIds.h"
#include "fakes/TempFiles.h"
#include "frame/qt/DocumentWindow.h"
#include "hex/HexEditor.h"
#include "text/LineStore.h"
#include "text/TextEditor.h"
#include "text/qt/EditorWidget.h"

#include <filesystem>

namespace tarquel {
namespace {

namespace fsys = std::filesystem;
using test::ReadAll;
using test::WriteAll;

class JournalKeeperTest : public FrameUnderTest {
protected:
    std::string Folder() const { return Path("journal"); }
    size_t JournalCount() const {
        std::error_code ec;
        size_t n = 0;
        for (const auto& e : fsys::directory_iterator(Folder(), ec)) n += e.is_regular_file();
        return n;
    }
    QWidget* Editor() {
        QApplication::setActiveWindow(frame.get());
        return frame->ActiveWindow()->Editor();
    }
    void Keys(const char* text) { QTest::keyClicks(Editor(), text); }
    static std::vector<std::string> Lines(DocumentWindow* w) {
        std::vector<std::string> out;
        const LineStore* lines = w->View()->Lines();
        for (int32_t n = 0; n < lines->LineCount(); ++n) out.emplace_back(lines->GetLine(n));
        return out;
    }
    DocumentWindow* Titled(const std::string& title) {
        for (DocumentWindow* w : frame->Windows())
            if (w->Title() == title) return w;
        return nullptr;
    }
    // The first run: a titled, an untitled and a hex window typed in; the
    // journals are written and the run ends without a normal end.
    void TypeInThreeWindows(const std::string& text, const std::string& bin) {
        JournalKeeper keeper(*frame, Folder(), true);
        ASSERT_NE(frame->Opener().OpenDocument(text, false, nullptr), 0);
        Keys("neu ");
        QTest::keyClick(Editor(), Qt::Key_Return);
        ASSERT_NE(frame->Opener().NewDocument(), 0);
        Keys("ohne Namen");
        QTest::keyClick(Editor(), Qt::Key_Return);
        Keys("zwei");
        ASSERT_NE(frame->Opener().OpenDocument(bin, true, nullptr), 0);
        QTest::keyClick(Editor(), Qt::Key_Insert);
        Keys("4142");
        ASSERT_TRUE(keeper.FlushAll());
        EXPECT_EQ(JournalCount(), 3u);
    }
};

TEST_F(JournalKeeperTest, TypedStateComesBackInEveryWindow) {
    const std::string text = Path("brief.txt");
    const std::string bin = Path("data.bin");
    WriteAll(text, "alt\r\nzweite\r\n");
    WriteAll(bin, std::string(64, 'x'));
    TypeInThreeWindows(text, bin);
    frame.reset();
    StartFrame();
    messages.Answer({MessageAnswer::Yes});
    JournalKeeper keeper(*frame, Folder(), true);
    keeper.OfferRestore();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.Last().caption, "Tarquel: Wiederherstellen");
    EXPECT_NE(messages.Last().text.find(text), std::string::npos);
    EXPECT_NE(messages.Last().text.find("unbenannt"), std::string::npos);
    EXPECT_NE(messages.Last().text.find(bin + " (Hex)"), std::string::npos);
    ASSERT_EQ(frame->Windows().size(), 3u);

    DocumentWindow* titled = Titled(text);
    ASSERT_NE(titled, nullptr);
    EXPECT_EQ(Lines(titled), (std::vector<std::string>{"neu ", "alt", "zweite", ""}));
    EXPECT_TRUE(titled->IsModified());
    DocumentWindow* untitled = Titled("unbenannt");
    ASSERT_NE(untitled, nullptr);
    EXPECT_EQ(Lines(untitled), (std::vector<std::string>{"ohne Namen", "zwei"}));
    EXPECT_TRUE(untitled->IsModified());
    DocumentWindow* hexWindow = Titled(bin);
    ASSERT_NE(hexWindow, nullptr);
    auto* hex = hexWindow->Editor()->WindowAs<HexEditor>();
    ASSERT_NE(hex, nullptr);
    ASSERT_EQ(hex->Changes().Count(), 2u);
    EXPECT_EQ(hex->Changes().Find(0)->newByte, 'A');
    EXPECT_EQ(hex->Changes().Find(1)->newByte, 'B');
    // Nothing was written to the files.
    EXPECT_EQ(ReadAll(text), "alt\r\nzweite\r\n");
    EXPECT_EQ(ReadAll(bin), std::string(64, 'x'));

    // The restored documents go on in journals; a save ends the titled one,
    // a normal end the rest.
    EXPECT_EQ(JournalCount(), 3u);
    frame->BringToFront(titled->Id());
    QTest::keyClick(Editor(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(ReadAll(text), "neu \r\nalt\r\nzweite\r\n");
    EXPECT_EQ(JournalCount(), 2u);
    keeper.EndNormally();
    EXPECT_EQ(JournalCount(), 0u);
}

// "Nein" keeps the journals for the next start; a file changed meanwhile
// is left alone and its journal's text opens as a new document.
TEST_F(JournalKeeperTest, NoKeepsTheJournalsAndAChangedFileIsLeftAlone) {
    const std::string text = Path("brief.txt");
    const std::string bin = Path("data.bin");
    WriteAll(text, "alt\n");
    WriteAll(bin, std::string(64, 'x'));
    TypeInThreeWindows(text, bin);
    frame.reset();
    StartFrame();
    {
        messages.Answer({MessageAnswer::No});
        JournalKeeper keeper(*frame, Folder(), true);
        keeper.OfferRestore();
        EXPECT_TRUE(frame->Windows().empty());
    }
    EXPECT_EQ(JournalCount(), 3u);

    WriteAll(text, "ganz anders\n");
    WriteAll(bin, std::string(64, 'y'));
    messages.Answer({MessageAnswer::Yes});
    JournalKeeper keeper(*frame, Folder(), true);
    keeper.OfferRestore();
    EXPECT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(ReadAll(text), "ganz anders\n");
    EXPECT_EQ(ReadAll(bin), std::string(64, 'y'));
    std::vector<std::vector<std::string>> untitled;
    for (DocumentWindow* w : frame->Windows()) {
        if (w->Title() != "unbenannt") continue;
        EXPECT_TRUE(w->IsModified());
        untitled.push_back(Lines(w));
    }
    ASSERT_EQ(untitled.size(), 3u);
    // The journal's records fitted to the file as it is now (what was typed
    // is there); the untitled text; the hex changes. The journals come back
    // in the order they were last written, which the test does not fix.
    const std::vector<std::string> untitledText{"ohne Namen", "zwei"};
    const std::vector<std::string> hexChanges{bin, "00000000: 78 -> 41", "00000001: 78 -> 42"};
    int typedCount = 0, untitledCount = 0, hexCount = 0;
    for (const std::vector<std::string>& lines : untitled) {
        if (lines == untitledText)
            ++untitledCount;
        else if (lines == hexChanges)
            ++hexCount;
        else if (!lines.empty() && lines[0] == "neu ")
            ++typedCount;
    }
    EXPECT_EQ(typedCount, 1);
    EXPECT_EQ(untitledCount, 1);
    EXPECT_EQ(hexCount, 1);
    // The old journals gave way to the new documents' own.
    EXPECT_EQ(JournalCount(), 3u);
}

// Closing a modified window without saving ends its journal; journaling
// off keeps none.
TEST_F(JournalKeeperTest, ClosingOrSwitchingOffEndsTheJournal) {
    JournalKeeper keeper(*frame, Folder(), true);
    ASSERT_NE(frame->Opener().NewDocument(), 0);
    Keys("text");
    ASSERT_TRUE(keeper.FlushAll());
    EXPECT_EQ(JournalCount(), 1u);
    messages.Answer({MessageAnswer::No}); // do not save
    frame->ActiveWindow()->close();
    EXPECT_EQ(JournalCount(), 0u);

    ASSERT_NE(frame->Opener().NewDocument(), 0);
    Keys("more");
    ASSERT_TRUE(keeper.FlushAll());
    EXPECT_EQ(JournalCount(), 1u);
    keeper.SetEnabled(false);
    EXPECT_EQ(JournalCount(), 0u);
    Keys("still typed");
    EXPECT_TRUE(keeper.FlushAll());
    EXPECT_EQ(JournalCount(), 0u);
    keeper.SetEnabled(true);
    Keys("!");
    ASSERT_TRUE(keeper.FlushAll());
    EXPECT_EQ(JournalCount(), 1u);
}

// A document read again from its changed file starts a new journal on the
// new text: what is typed afterwards comes back on top of the new file.
TEST_F(JournalKeeperTest, AReloadedDocumentJournalsItsNewText) {
    const std::string text = Path("neu.txt");
    WriteAll(text, "alt\n");
    {
        JournalKeeper keeper(*frame, Folder(), true);
        ASSERT_NE(frame->Opener().OpenDocument(text, false, nullptr), 0);
        Keys("x");
        messages.Answer({MessageAnswer::Yes});
        WriteAll(text, "anders\n");
        frame->Watcher().CheckNow();
        ASSERT_EQ(Lines(frame->ActiveWindow()), (std::vector<std::string>{"anders", ""}));
        Keys("y");
        ASSERT_TRUE(keeper.FlushAll());
        EXPECT_EQ(JournalCount(), 1u);
    }
    frame.reset();
    StartFrame();
    messages.Answer({MessageAnswer::Yes});
    JournalKeeper keeper(*frame, Folder(), true);
    keeper.OfferRestore();
    DocumentWindow* w = Titled(text);
    ASSERT_NE(w, nullptr);
    // The caret stayed in column 1 over the reload.
    EXPECT_EQ(Lines(w), (std::vector<std::string>{"aynders", ""}));
}

} // namespace
} // namespace tarquel

namespace tarquel {
namespace {

// Opening a file that a killed save in place cut short: the question, and
// "Ja" puts the old bytes back before the window reads it.
TEST_F(JournalKeeperTest, OpeningAFileWithOldBytesBesideItOffersThem) {
    const std::string file = Path("cut.txt");
    WriteAll(file, "ne");
    const std::string copy = Path(".cut.txt.tqold-AbC123");
    WriteAll(copy, "alter Inhalt\n");
    messages.Answer({MessageAnswer::Yes});
    ASSERT_NE(frame->Opener().OpenDocument(file, false, nullptr), 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.Last().text.find(copy), std::string::npos);
    EXPECT_EQ(ReadAll(file), "alter Inhalt\n");
    EXPECT_FALSE(fsys::exists(copy));
    EXPECT_EQ(Lines(frame->ActiveWindow()), (std::vector<std::string>{"alter Inhalt", ""}));
}

} // namespace
} // namespace tarquel
