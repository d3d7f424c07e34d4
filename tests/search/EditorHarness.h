// A text editor on a fake host with the searcher installed, for the find
// and replace tests.
#pragma once

#include "fakes/FakeWindowHost.h"
#include "search/TextFinder.h"
#include "text/LineStore.h"
#include "text/TextEditor.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace tarquel::test {

using Lines = std::vector<std::string>;

struct SearchEditor {
    testing::FakeWindowHost host;
    WindowKindSettings settings;
    DisplayOptions options;
    EditingOptions switches;
    std::unique_ptr<TextEditor> editor;

    explicit SearchEditor(const Lines& text) : SearchEditor(StoreOf(text)) {}
    // On lines loaded from a file (and perhaps changed since).
    explicit SearchEditor(std::unique_ptr<LineStore> store) {
        InstallTextFinder();
        settings.font = std::make_shared<testing::FakeMetrics>(8, 16, true);
        // A title no file can have (SetUp looks the file up): no file of the machine
        // changes what the window knows.
        editor =
            std::make_unique<TextEditor>(host, "/dev/null/x.txt", settings, &options, &switches);
        editor->SetLines(std::move(store));
        editor->SetUp();
        editor->SetActive(true);
        editor->ClientResized(host.client.Width(), host.client.Height());
    }
    static std::unique_ptr<LineStore> StoreOf(const Lines& text) {
        auto store = std::make_unique<LineStore>(16, 16);
        for (const std::string& line : text) EXPECT_TRUE(store->AppendLine(line));
        return store;
    }
    Lines Text() const {
        Lines out;
        for (int32_t n = 0; n < editor->LineCount(); ++n) out.emplace_back(editor->LineText(n));
        return out;
    }
    TextPosition Caret() const { return {editor->CaretLine(), editor->CaretColumn()}; }
    Block Selection() const { return editor->GetBlock(); }
    void UndoAll() {
        while (editor->CanUndo()) editor->Undo();
    }
};

} // namespace tarquel::test
