// The help shipped with the program: it reads, every menu command and every
// dialog has its topic, and every link leads to a topic of the collection.
#include "app/MenuResources.h"
#include "base/CommandIds.h"
#include "dialogs/HelpRequest.h"
#include "fakes/TempFiles.h"
#include "help/HelpCollection.h"
#include "help/HelpTopics.h"

#include <gtest/gtest.h>

#include <set>

namespace tarquel {
namespace {

void CollectCommands(const MenuItem& item, std::set<int>& ids) {
    if (!item.popup && item.id != 0) ids.insert(item.id);
    for (const MenuItem& child : item.items) CollectCommands(child, ids);
}

TEST(ShippedHelp, EveryCommandAndDialogHasItsTopic) {
    std::string text = test::ReadAll(TQ_SOURCE_DIR "/resources/help/tarqul.tqh");
    HelpParseError error;
    std::optional<HelpCollection> help = HelpCollection::Parse(text, &error);
    ASSERT_TRUE(help) << error.line << ": " << error.what;

    std::set<int> commands;
    for (int menu : {MenuDocuments, MenuNoDocuments, MenuEditText, MenuEditHex, MenuEditResult,
                     MenuContextText, MenuContextHex, MenuContextResult})
        CollectCommands(LoadMenuResource(menu), commands);
    // Items the frame adds itself: the kind-dependent ones and the programs.
    for (int id : {CmdGotoAddress, CmdNonPrintable, CmdLineNumbers, CmdToHexEditor, CmdToTextEditor,
                   CmdHexAllChars, CmdHexTextOnly, CmdProgramFirst})
        commands.insert(id);
    for (int id : commands) {
        int topic = HelpModeTopic(id);
        if (id == CmdHelpContents) topic = id; // the contents themselves
        if (topic == 0) topic = HelpMenuTopic(id);
        if (topic == 0) continue; // bookmarks, recent files: no help of their own
        EXPECT_NE(help->Find(topic), nullptr) << "command " << id << " topic " << topic;
    }
    for (int number = 1033; number <= 1048; ++number) {
        int topic = HelpTopicOfDialog(number);
        if (topic != 0) {
            EXPECT_NE(help->Find(topic), nullptr) << "dialog help number " << number;
        }
    }
    for (int topic : {int(TopicPageSetup), int(TopicPrinterSetup), int(TopicGrepFileChoice),
                      int(TopicMultiReplaceSetup), int(CmdOpen), int(CmdSaveAs), int(CmdInsertFile),
                      int(CmdSaveBlock), int(CmdHelpFile), int(CmdChooseFont), int(CmdColourText)})
        EXPECT_NE(help->Find(topic), nullptr) << "topic " << topic;

    // Links: "[[id" must name a topic, or the reader finds plain text.
    for (const HelpTopic& t : help->Topics()) {
        for (size_t at = t.body.find("[["); at != std::string::npos;
             at = t.body.find("[[", at + 2)) {
            size_t end = t.body.find_first_of("|]", at + 2);
            ASSERT_NE(end, std::string::npos) << t.id;
            std::string target = t.body.substr(at + 2, end - at - 2);
            EXPECT_NE(help->Find(target), nullptr) << "topic " << t.id << " links to " << target;
        }
    }
}

// The contents list under a menu's chapter only what that menu holds: the
// page and printer set-up are dialogs of "Drucken", not items of "Datei".
// The page set-up names every header and footer code.
TEST(ShippedHelp, ChaptersHoldTheirMenusItemsAndThePageSetupNamesTheCodes) {
    std::string text = test::ReadAll(TQ_SOURCE_DIR "/resources/help/tarqul.tqh");
    std::optional<HelpCollection> help = HelpCollection::Parse(text);
    ASSERT_TRUE(help);
    std::set<int> fileMenu;
    CollectCommands(LoadMenuResource(MenuDocuments).items.front(), fileMenu);
    bool found = false;
    for (const HelpCollection::ContentsEntry& e : help->Contents()) {
        if (e.id != "menu-datei") continue;
        found = true;
        for (const std::string& child : e.children) {
            if (child.find_first_not_of("0123456789") != std::string::npos) continue;
            EXPECT_TRUE(fileMenu.count(std::stoi(child))) << "under Datei: " << child;
        }
    }
    EXPECT_TRUE(found);
    const HelpTopic* page = help->Find(int(TopicPageSetup));
    ASSERT_NE(page, nullptr);
    for (const char* code : {"&N", "&D", "&U", "&T", "&S", "&P", "[[176]]"})
        EXPECT_NE(page->body.find(code), std::string::npos) << code;
}

} // namespace
} // namespace tarquel
