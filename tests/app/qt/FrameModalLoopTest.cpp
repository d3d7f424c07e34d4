// Requests of a second copy that arrive while the frame runs a modal loop
// (a file dialog, a message box, the context menu) wait until the loop has
// ended, so no window is closed under a loop that still uses it; and the
// buttons of the real message boxes answer to their letters.
#include "app/qt/FrameFixture.h"

#include "platform/QtMessageService.h"

#include <QMessageBox>

namespace tarquel {
namespace {

// Passes every box to the scripted service, running hook first while the
// "box" is open.
class HookedMessages final : public MessageService {
public:
    explicit HookedMessages(ScriptedMessages& script) : script(script) {}
    MessageAnswer Show(const std::string& caption, const std::string& text, MessageIcon icon,
                       MessageButtons buttons) override {
        ++depth;
        deepest = std::max(deepest, depth);
        if (hook) {
            auto run = std::move(hook);
            hook = nullptr;
            run();
        }
        MessageAnswer answer = script.Show(caption, text, icon, buttons);
        // A box is a modal loop: whatever arrives meanwhile is delivered.
        QCoreApplication::processEvents();
        --depth;
        return answer;
    }
    void Beep() override { script.Beep(); }

    ScriptedMessages& script;
    std::function<void()> hook;
    int depth = 0;
    int deepest = 0;
};

class FrameModalTest : public FrameTest {
protected:
    OpenRequest Request(const std::string& path) {
        OpenRequest r;
        r.fileName = path;
        return r;
    }
    // The document windows by title, in opening order.
    std::vector<std::string> Titles() const {
        std::vector<std::string> t;
        for (DocumentWindow* w : frame->Windows()) t.push_back(w->Title());
        return t;
    }
    void Settle() {
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    }
};

TEST_F(FrameModalTest, AHandOverWaitsUntilTheDialogOrMenuOfTheClosingWindowHasEnded) {
    std::string other = File("zweite.txt", "2\n");
    std::string copy = Path("kopie.txt");
    struct Case {
        const char* what;
        std::function<void()> start;         // runs the modal loop over the first window
        std::function<void(QWidget*)> leave; // ends it as the user would
    };
    const Case cases[] = {
        {"Speichern unter", [&] { frame->RunCommand(CmdSaveAs); },
         [&](QWidget* d) { ChooseInFileDialog(qobject_cast<QDialog*>(d), copy, {}); }},
        {"Datei einfügen", [&] { frame->RunCommand(CmdInsertFile); },
         [&](QWidget* d) {
             // The insert changes the first window: closing it asks, "Nein".
             messages.Answer({MessageAnswer::No});
             ChooseInFileDialog(qobject_cast<QDialog*>(d), other, {});
         }},
        {"Kontextmenü",
         [&] {
             QTest::mouseClick(frame->Windows()[0]->Editor()->viewport(), Qt::RightButton, {},
                               QPoint(20, 5));
         },
         [](QWidget* menu) { menu->close(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string first = File("erste.txt", "1\n");
        ASSERT_NE(Open(first), 0);
        if (!frame->Opener().SingleWindow()) frame->RunCommand(CmdSingleWindow);
        ASSERT_EQ(Titles(), std::vector<std::string>{first});

        std::vector<std::string> duringLoop;
        WhenModalOpens([&](QWidget* modal) {
            frame->ReceiveHandOver(Request(other));
            QCoreApplication::processEvents();
            duringLoop = Titles();
            // The loop runs on for a while (what it has been handed is
            // delivered) before the user ends it.
            QTimer::singleShot(50, modal, [&c, modal] { c.leave(modal); });
        });
        c.start();
        Settle();
        EXPECT_EQ(duringLoop, std::vector<std::string>{first});
        EXPECT_EQ(Titles(), std::vector<std::string>{other});
        frame->RunCommand(CmdCloseAll);
        Settle();
    }
    EXPECT_EQ(ReadFile(copy), "1\n"); // saved under the new name, its line ends kept
    EXPECT_EQ(messages.unexpected, 0);
}

TEST_F(FrameModalTest, AHandOverDuringTheSaveQuestionWaitsForTheAnswer) {
    HookedMessages hooked(messages);
    ScopedMessages hookScope(hooked);
    std::string first = File("geaendert.txt", "alt\n");
    std::string other = File("andere.txt", "2\n");
    ASSERT_NE(Open(first), 0);
    frame->RunCommand(CmdSingleWindow);
    DocumentWindow* window = frame->Windows()[0];
    window->Editor()->setFocus();
    QTest::keyClicks(window->Editor(), "neu ");

    std::vector<std::string> duringBox;
    hooked.hook = [&] {
        frame->ReceiveHandOver(Request(other));
        QCoreApplication::processEvents();
        duringBox = Titles();
    };
    messages.Answer({MessageAnswer::No});
    frame->RunCommand(CmdClose);
    Settle();
    EXPECT_EQ(duringBox, std::vector<std::string>{first});
    EXPECT_EQ(Titles(), std::vector<std::string>{other});
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.unexpected, 0);
    EXPECT_EQ(ReadFile(first), "alt\n");
}

TEST_F(FrameModalTest, HandOversArrivingDuringABoxAreHandledOneAfterAnother) {
    HookedMessages hooked(messages);
    ScopedMessages hookScope(hooked);
    // Each missing file gives an open error; while the first box is open a
    // flood of further requests arrives.
    constexpr int Count = 400;
    hooked.hook = [&] {
        for (int i = 0; i < Count; ++i)
            frame->ReceiveHandOver(Request(Path("fehlt") + std::to_string(i)));
    };
    frame->ReceiveHandOver(Request(Path("fehlt-zuerst")));
    QElapsedTimer clock;
    clock.start();
    while (messages.shown.size() < Count + 1 && clock.elapsed() < 20000)
        QCoreApplication::processEvents();
    ASSERT_EQ(messages.shown.size(), static_cast<size_t>(Count + 1));
    EXPECT_EQ(hooked.deepest, 1);
    EXPECT_NE(messages.shown[1].text.find("fehlt0"), std::string::npos);
    EXPECT_NE(messages.shown.back().text.find("fehlt399"), std::string::npos);
    EXPECT_TRUE(frame->Windows().empty());
}

TEST_F(FrameModalTest, IdenticalFailuresOfWaitingHandOversGiveOneBox) {
    HookedMessages hooked(messages);
    ScopedMessages hookScope(hooked);
    // While the box about one missing file is open, the same request arrives
    // again and again, with another one in between.
    const std::string missing = Path("fehlt");
    hooked.hook = [&] {
        for (int i = 0; i < 300; ++i) frame->ReceiveHandOver(Request(missing));
        frame->ReceiveHandOver(Request(Path("anders")));
        for (int i = 0; i < 300; ++i) frame->ReceiveHandOver(Request(missing));
    };
    frame->ReceiveHandOver(Request(missing));
    QElapsedTimer clock;
    clock.start();
    while (frame->PendingHandOvers() > 0 && clock.elapsed() < 20000)
        QCoreApplication::processEvents();
    Settle();
    // The first box, the other file's box, and the identical ones that waited
    // behind that box once more.
    ASSERT_EQ(messages.shown.size(), 3u);
    EXPECT_NE(messages.shown[0].text.find("fehlt"), std::string::npos);
    EXPECT_NE(messages.shown[1].text.find("anders"), std::string::npos);
    EXPECT_EQ(messages.shown[2].text, messages.shown[0].text);
    // A request that arrives after the box was confirmed gets its own box.
    frame->ReceiveHandOver(Request(missing));
    Settle();
    EXPECT_EQ(messages.shown.size(), 4u);
}

// Presses key in the next message box and tells what the box asked.
std::shared_ptr<QString> PressInNextBox(Qt::Key key) {
    auto asked = std::make_shared<QString>();
    WhenModalOpens([asked, key](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        *asked = box->text();
        QTest::keyClick(box, key);
        // A box that does not answer to the key is closed (its escape
        // answer), so that the test fails instead of waiting for ever.
        QTimer::singleShot(1000, box, [box] { box->close(); });
    });
    return asked;
}

TEST_F(FrameModalTest, TheLetterNAnswersNoInTheRealBoxes) {
    QtMessageService real(frame.get());
    ScopedMessages realScope(real);
    // Not a text file: "n" says no to the hex editor.
    std::string bin = File("bild.bin", std::string("ab\0cd", 5));
    auto asked = PressInNextBox(Qt::Key_N);
    EXPECT_EQ(Open(bin), 0);
    EXPECT_TRUE(asked->contains("Hex-Editor"));
    EXPECT_TRUE(frame->Windows().empty());

    // The save question: "n" closes without saving.
    std::string text = File("brief.txt", "alt\n");
    ASSERT_NE(Open(text), 0);
    DocumentWindow* window = frame->Windows()[0];
    window->Editor()->setFocus();
    QTest::keyClicks(window->Editor(), "neu ");
    asked = PressInNextBox(Qt::Key_N);
    frame->RunCommand(CmdClose);
    Settle();
    EXPECT_TRUE(asked->contains("wurde geändert"));
    EXPECT_TRUE(frame->Windows().empty());
    EXPECT_EQ(ReadFile(text), "alt\n");
}

} // namespace
} // namespace tarquel
