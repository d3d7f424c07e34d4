/*
 * Builds menu trees from hand-filled contexts and checks their items, texts, separators, check
 * marks, enabled states and keys. Items are looked up by command id with Find, or by position
 * where the order matters. Recursive helpers walk the popups to gather or check what no single
 * lookup could show. The shortcut tests turn the German key names in the menu texts back into key
 * and modifiers and look those up among the accelerators, so that menu text and key table cannot
 * drift apart. No state is shared between tests: each one fills its own contexts.
 */
#include "app/MenuBarBuilder.h"
#include "app/Accelerator.h"
#include "app/KeyProfile.h"
#include "app/MenuResources.h"
#include "base/CommandIds.h"
#include "base/WindowKind.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace tarquel {
namespace {

// A nested popup is written as -1 instead of being left out, so positions counted from either end
// still match the menu.
std::vector<int> Ids(const MenuItem& popup) {
    std::vector<int> ids;
    for (const MenuItem& item : popup.items) ids.push_back(item.popup ? -1 : item.id);
    return ids;
}

// No popup starts or ends with a separator or holds two in a row.
void ExpectCleanSeparators(const MenuItem& popup, const std::string& where) {
    // The check descends into nested popups, and the path in "where" grows on the way, for example
    // from "bar" to "bar/&Datei", so a failure names the popup at fault.
    for (size_t i = 0; i < popup.items.size(); ++i) {
        const MenuItem& item = popup.items[i];
        if (item.popup) ExpectCleanSeparators(item, where + "/" + item.text);
        if (!item.IsSeparator()) continue;
        EXPECT_NE(i, 0u) << where;
        EXPECT_NE(i + 1, popup.items.size()) << where;
        // EXPECT_NE does not leave the function, so a separator in last place still gets here. The
        // bound keeps the look at the next item inside the list.
        if (i + 1 < popup.items.size()) {
            EXPECT_FALSE(popup.items[i + 1].IsSeparator()) << where;
        }
    }
}

std::vector<std::string> PopupTexts(const MenuItem& bar) {
    std::vector<std::string> texts;
    for (const MenuItem& item : bar.items) texts.push_back(item.text);
    return texts;
}

// The count has to be set along with the kind: with no documents the bar has neither "&Bearbeiten"
// nor "&Fenster", and tests that rely on positions would read the wrong popup.
MenuContext WithKind(int kind) {
    MenuContext c;
    c.documentCount = 1;
    c.active.kind = kind;
    return c;
}

TEST(MenuBarBuilder, BarsWithAndWithoutDocuments) {
    // A default context stands for a program without document windows. Its bar has five popups,
    // two fewer than the bar with a document.
    MenuContext none;
    EXPECT_EQ(PopupTexts(BuildMenuBar(none)),
              (std::vector<std::string>{"&Datei", "&Suchen", "&Optionen", "&Anwendung", "&Hilfe"}));
    EXPECT_EQ(PopupTexts(BuildMenuBar(WithKind(KindText))),
              (std::vector<std::string>{"&Datei", "&Bearbeiten", "&Suchen", "&Optionen",
                                        "&Anwendung", "&Fenster", "&Hilfe"}));
}

TEST(MenuBarBuilder, EachKindGetsItsEditPopupGotoItemAndOptions) {
    struct Case {
        int kind;
        int editFirst; // first item of "&Bearbeiten"
        int gotoItem;  // position 5 of "&Suchen"
        // What follows CmdProgramSettings in "&Optionen", with 0 as the id between the groups. It
        // is empty for a result window, whose popup ends with the program settings.
        std::vector<int> optionsTail;
    };
    const Case cases[] = {
        {KindText, CmdUndo, CmdGotoLine, {0, CmdNonPrintable, CmdLineNumbers, 0, CmdToHexEditor}},
        {KindHex, CmdUndo, CmdGotoAddress, {0, CmdHexAllChars, CmdHexTextOnly, 0, CmdToTextEditor}},
        {KindGrep, CmdOpenHit, CmdGotoLine, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        MenuItem bar = BuildMenuBar(WithKind(c.kind));
        ExpectCleanSeparators(bar, "bar");
        // Positions 1, 2 and 3 are "&Bearbeiten", "&Suchen" and "&Optionen", in the order the
        // first test fixes for a bar with a document.
        EXPECT_EQ(bar.items[1].items.front().id, c.editFirst);
        EXPECT_EQ(bar.items[2].items[5].id, c.gotoItem);
        // The two goto commands exclude each other: whichever one this kind has, the other must be
        // missing from the search popup.
        EXPECT_EQ(bar.items[2].Find(c.gotoItem == CmdGotoLine ? CmdGotoAddress : CmdGotoLine),
                  nullptr);
        std::vector<int> options = Ids(bar.items[3]);
        // Takes as many ids from the end as the case expects: five for text, so the copy starts at
        // end - 5, and none for a result window. The cast makes the size signed before it is
        // subtracted from the iterator.
        std::vector<int> tail(options.end() - static_cast<long>(c.optionsTail.size()),
                              options.end());
        EXPECT_EQ(tail, c.optionsTail);
        // The item just before the tail. With an empty tail the index is size - 0 - 1, which is
        // the last item.
        EXPECT_EQ(options[options.size() - c.optionsTail.size() - 1], CmdProgramSettings);
    }
    // The hex editor's undo item carries its own text.
    EXPECT_EQ(BuildMenuBar(WithKind(KindHex)).Find(CmdUndo)->text, "&Alles rückgängig\tAlt+[<--]");
}

TEST(MenuBarBuilder, RecentFilesAndProgramsAreAppended) {
    // The document count stays at its default, so this also shows that both lists are filled in
    // while no document is open.
    MenuContext c;
    c.recentFiles = {"/home/u/Brief.TXT", "/tmp/b"};
    c.programs = {"Rechner"};
    MenuItem bar = BuildMenuBar(c);
    const MenuItem& file = bar.items[0];
    // The indexes below subtract up to 3 from an unsigned size, which would wrap around in a
    // shorter popup. This has to stop the test first.
    ASSERT_GE(file.items.size(), 3u);
    // Two recent files make the last three entries a separator, file 1 and file 2. The number in
    // front of the name is also the access key.
    EXPECT_TRUE(file.items[file.items.size() - 3].IsSeparator());
    EXPECT_EQ(file.items[file.items.size() - 2].id, CmdRecentFirst);
    EXPECT_EQ(file.items[file.items.size() - 2].text, "&1 /home/u/Brief.TXT");
    EXPECT_EQ(file.items.back().text, "&2 /tmp/b");
    const MenuItem* program = bar.Find(CmdProgramFirst);
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(program->text, "&1 Rechner");

    // Without long names the file name is shown in small letters: "Brief.TXT" becomes "brief.txt".
    // The text checked above kept its capitals.
    c.longNames = false;
    // Find points into the tree it is called on. The temporary tree lives until the end of the
    // full expression, so the text can still be read here; a pointer kept for a later statement
    // would dangle.
    EXPECT_EQ(BuildMenuBar(c).Find(CmdRecentFirst)->text, "&1 /home/u/brief.txt");
    c.recentFiles.clear();
    c.programs.clear();
    // With both lists empty, the separator in front of the recent files must vanish as well, or
    // "&Datei" would end with one.
    ExpectCleanSeparators(BuildMenuBar(c), "empty lists");
}

TEST(MenuBarBuilder, EnabledStatesFollowTheActiveWindow) {
    struct Case {
        const char* name;
        MenuContext context;
        // Pairs of command id and expected enabled state. A case lists only the commands that tell
        // its context apart from the others.
        std::vector<std::pair<int, bool>> expected;
    };
    MenuContext text = WithKind(KindText);
    // The contexts build on each other by copying, so a flag set on an earlier one before the copy
    // is carried along. Moving the copy changes what the later cases test.
    MenuContext textBlock = text;
    textBlock.active.hasBlock = true;
    textBlock.clipboardHasText = true;
    textBlock.active.canUndo = true;
    textBlock.active.hasFileName = true;
    // Keeps the block, the clipboard text and the file name and only adds the minimised state.
    // CmdCopy and CmdSaveBlock turn from enabled to disabled through that flag alone.
    MenuContext textMin = textBlock;
    textMin.active.minimised = true;
    MenuContext hex = WithKind(KindHex);
    hex.active.editMode = true;
    MenuContext result = WithKind(KindGrep);
    result.active.listMode = true;
    MenuContext none;
    // File groups can be opened with no document window at all, so this is the one flag that
    // matters here.
    none.haveFileGroups = true;
    const Case cases[] = {
        {"text",
         text,
         {{CmdCut, false},
          {CmdCopy, false},
          {CmdPaste, false},
          {CmdUndo, false},
          {CmdSaveBlock, false},
          {CmdInsertFile, true},
          {CmdToHexEditor, false},
          {CmdMultiReplace, true},
          {CmdColourNonPrintable, true},
          {CmdColourAddresses, false}}},
        {"text with block",
         textBlock,
         {{CmdCut, true},
          {CmdCopy, true},
          {CmdPaste, true},
          {CmdUndo, true},
          {CmdSort, true},
          {CmdSaveBlock, true},
          {CmdToHexEditor, true}}},
        {"minimised",
         textMin,
         {{CmdCopy, false},
          {CmdSelectAll, false},
          {CmdFind, false},
          {CmdInsertFile, false},
          {CmdSaveBlock, false}}},
        {"hex",
         hex,
         {{CmdReplace, true},
          {CmdMultiReplace, false},
          {CmdMarkRange, true},
          {CmdInsertFile, false},
          {CmdColourAddresses, true}}},
        {"result in list mode",
         result,
         {{CmdSave, false},
          {CmdOpenHit, true},
          {CmdSelectAll, false},
          {CmdMarkRange, false},
          {CmdReplace, false},
          {CmdColourHits, true}}},
        {"no document", none, {{CmdOpenFileGroup, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuItem bar = BuildMenuBar(c.context);
        for (auto [id, enabled] : c.expected) {
            const MenuItem* item = bar.Find(id);
            // A missing item ends the whole test, because the next line reads through the pointer.
            // Later cases do not run then.
            ASSERT_NE(item, nullptr) << id;
            EXPECT_EQ(item->enabled, enabled) << id;
        }
    }
}

TEST(MenuBarBuilder, CheckMarks) {
    MenuContext c = WithKind(KindText);
    c.columnBlockMode = true;
    // The menu item states the opposite of the flag: CmdSystemColours is checked when own colours
    // are off.
    c.ownColours = false;
    c.lineNumbers = true;
    c.singleWindow = true;
    c.active.dosMode = true;
    MenuItem bar = BuildMenuBar(c);
    for (int id : {CmdColumnBlock, CmdSystemColours, CmdLineNumbers, CmdSingleWindow, CmdDosMode}) {
        EXPECT_TRUE(bar.Find(id)->checked) << id;
    }
    EXPECT_FALSE(bar.Find(CmdSystemFont)->checked);
    EXPECT_FALSE(bar.Find(CmdSelectAll)->enabled); // not with column blocks
}

TEST(MenuBarBuilder, ContextMenus) {
    MenuContext c = WithKind(KindText);
    // A context without bookmark data leaves the goto items enabled, since nothing says that a
    // bookmark is missing.
    EXPECT_TRUE(BuildContextMenu(c).Find(CmdGotoBookmarkFirst + 4)->enabled); // unknown
    // From here on the bookmarks are known and only number 3 is set. Its set item is checked and
    // its goto item enabled, while the goto item of number 4 turns grey.
    c.active.bookmarks.emplace();
    (*c.active.bookmarks)[3] = true;
    MenuItem text = BuildContextMenu(c);
    EXPECT_EQ(text.Find(CmdHelpKeyword), nullptr); // no extra help file
    ExpectCleanSeparators(text, "context");
    EXPECT_TRUE(text.Find(CmdSetBookmarkFirst + 3)->checked);
    EXPECT_TRUE(text.Find(CmdGotoBookmarkFirst + 3)->enabled);
    EXPECT_FALSE(text.Find(CmdGotoBookmarkFirst + 4)->enabled);
    c.extraHelpFile = true;
    EXPECT_NE(BuildContextMenu(c).Find(CmdHelpKeyword), nullptr);

    // List mode is off here, so the edit mode item is checked and a hit cannot be opened. The
    // enabled states test has the opposite case, with list mode on and CmdOpenHit enabled.
    MenuContext result = WithKind(KindGrep);
    EXPECT_TRUE(BuildContextMenu(result).Find(CmdEditMode)->checked);
    EXPECT_FALSE(BuildContextMenu(result).Find(CmdOpenHit)->enabled);
    // Without a document there is no context menu. The result is then an item that is not a popup,
    // and that flag is how a caller can tell.
    EXPECT_FALSE(BuildContextMenu(MenuContext{}).popup);
}

// The access key of an item: the character after its single "&", folded to
// small letters (ASCII and the umlauts); empty when there is none or more.
std::string AccessKey(const std::string& text) {
    std::string key;
    int marks = 0;
    // Comparing i + 1 with the size keeps text[i + 1] in range, lets a "&" at the very end count
    // for nothing, and copes with an empty text, where size() - 1 would wrap.
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        // "&&" stands for a literal ampersand. Both characters are skipped, or the second one
        // would be taken for a mark of its own.
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        ++marks;
        // A byte of the form 110xxxxx starts a two-byte UTF-8 character. For "&Ü" the byte is C3,
        // and C3 & E0 = C0, so two bytes are taken; a plain letter takes one.
        size_t length = (static_cast<unsigned char>(text[i + 1]) & 0xE0) == 0xC0 ? 2 : 1;
        key = text.substr(i + 1, length);
    }
    if (marks != 1) return {};
    for (char& ch : key)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    // In UTF-8 these capitals and their small letters share the first byte and differ by 20 hex in
    // the second: C3 9C (Ü) becomes C3 BC (ü).
    if (key == "\xC3\x84" || key == "\xC3\x96" || key == "\xC3\x9C") key[1] += 0x20; // Ä Ö Ü
    return key;
}

// Every item of a popup has its own access key, in every popup below it.
void ExpectOwnAccessKeys(const MenuItem& popup, const std::string& where) {
    // The set belongs to one popup, so a nested popup may use a letter of its parent again.
    std::set<std::string> keys;
    for (const MenuItem& item : popup.items) {
        if (item.IsSeparator()) continue;
        std::string key = AccessKey(item.text);
        EXPECT_FALSE(key.empty()) << where << ": " << item.text;
        // An empty key was already reported above. Testing for it first keeps several items
        // without a key from being reported as duplicates too.
        EXPECT_TRUE(key.empty() || keys.insert(key).second)
            << where << ": " << item.text << " repeats the letter " << key;
        if (item.popup) ExpectOwnAccessKeys(item, where + " / " + item.text);
    }
}

TEST(MenuBarBuilder, EveryItemOfEveryMenuHasItsOwnLetter) {
    EXPECT_EQ(AccessKey("Ö&ffnen"), "f");
    EXPECT_EQ(AccessKey("&Überlappend"), "\xC3\xBC");
    EXPECT_EQ(AccessKey("A && B"), "");
    for (int kind : {KindNone, KindText, KindHex, KindGrep}) {
        SCOPED_TRACE(kind);
        MenuContext c = kind != KindNone ? WithKind(kind) : MenuContext{};
        // The "&" in this name and in the program name below has to be doubled by the builder.
        // Left single, it would count as a second mark next to the one before the number, and
        // AccessKey would return nothing.
        c.recentFiles = {"/tmp/a", "/tmp/b&c", "/tmp/c", "/tmp/d", "/tmp/e"};
        c.programs = {"Rechner", "Kalender & Uhr"};
        c.extraHelpFile = true;
        ExpectOwnAccessKeys(BuildMenuBar(c), "bar");
        // A context without a document yields no popup, so there is nothing to walk.
        if (kind != KindNone) ExpectOwnAccessKeys(BuildContextMenu(c), "context menu");
    }
}

TEST(Accelerators, KeysGiveTheirCommands) {
    // Key, modifiers and expected command, where 0 means that the key has none. 'N' and 'o' show
    // that either letter case is accepted. Modifiers must match exactly: Ctrl+N is CmdNew, but
    // neither N alone nor Ctrl+Alt+N gives a command.
    const std::tuple<int, int, int> cases[] = {
        {'N', KeyCtrl, CmdNew},
        {'o', KeyCtrl, CmdOpen},
        {KeyF(3), KeyShift, CmdFind},
        {KeyF(3), 0, CmdFindNext},
        {KeyF(3), KeyCtrl, CmdReplace},
        {KeyHome, KeyCtrl | KeyShift, CmdGotoStartExtend},
        {KeyBackspace, KeyAlt, CmdUndo},
        {KeyDelete, KeyShift, CmdCut},
        {KeyInsert, 0, CmdEditMode},
        {KeyF(9), KeyShift, CmdInsertTime},
        {KeyF(4), KeyAlt, CmdExit},
        {KeyF(4), KeyCtrl, CmdClose},
        {'7', KeyCtrl, 707},
        {'7', KeyCtrl | KeyShift, 607},
        {'N', 0, 0},
        {'N', KeyCtrl | KeyAlt, 0},
    };
    for (auto [key, mods, command] : cases) {
        EXPECT_EQ(AcceleratorCommand(key, mods), command) << key << " " << mods;
    }
    // A key with its modifiers may stand in the table only once. With two entries the command
    // would depend on which one a search meets first.
    std::set<std::pair<int, int>> seen;
    for (const Accelerator& a : AcceleratorTable()) {
        EXPECT_TRUE(seen.insert({a.key, a.modifiers}).second) << a.key << " twice";
    }
}

// The key names after the tab in the German menu texts, as key and modifiers.
bool ParseKeyName(const std::string& name, int& key, int& modifiers) {
    // Both results are reset first, because a key of 0 at the end is what marks an unknown name.
    key = 0;
    modifiers = 0;
    std::string rest = name;
    const std::pair<const char*, int> prefixes[] = {
        {"Strg+", KeyCtrl}, {"Umsch+", KeyShift}, {"Alt+", KeyAlt}};
    // Runs until a pass removes no prefix, so the order of the modifiers does not matter.
    // "Umsch+Strg+S" loses "Umsch+" in the first pass and "Strg+" in the second, which leaves "S".
    for (bool again = true; again;) {
        again = false;
        for (auto [prefix, bit] : prefixes) {
            // rfind with position 0 looks only at the start of the text, so this is a test for a
            // prefix.
            if (rest.rfind(prefix, 0) == 0) {
                rest.erase(0, std::string(prefix).size());
                modifiers |= bit;
                again = true;
            }
        }
    }
    const std::pair<const char*, int> names[] = {{"Pos1", KeyHome},       {"Ende", KeyEnd},
                                                 {"Entf", KeyDelete},     {"Einfg", KeyInsert},
                                                 {"[<--]", KeyBackspace}, {"Tab", KeyTab}};
    for (auto [text, value] : names) {
        if (rest == text) key = value;
    }
    // Tab with Shift has a key value of its own. The Shift bit stays set, as the accelerators are
    // looked up with both.
    if (key == KeyTab && (modifiers & KeyShift)) key = KeyBacktab;
    // The length test separates function keys from the letter: "F5" becomes KeyF(5), while a lone
    // "F" falls through to the next rule and stays a letter.
    if (rest.size() >= 2 && rest[0] == 'F') key = KeyF(std::stoi(rest.substr(1)));
    if (rest.size() == 1) key = rest[0];
    // Names outside these rules, such as "Enter", end with key 0 and give false. The callers skip
    // them.
    return key != 0;
}

// Adds the command id and the text after the tab for each plain item: "&Suchen ...\tUmsch+F3"
// gives CmdFind with "Umsch+F3". Results are appended to "out", so one list can gather several
// menus.
void CollectShortcutTexts(const MenuItem& popup, std::vector<std::pair<int, std::string>>& out) {
    for (const MenuItem& item : popup.items) {
        if (item.popup) CollectShortcutTexts(item, out);
        size_t tab = item.text.find('\t');
        if (!item.popup && tab != std::string::npos)
            out.push_back({item.id, item.text.substr(tab + 1)});
    }
}

TEST(Accelerators, EveryKeyNamedInAMenuGivesItsCommand) {
    // Keys the document windows handle themselves, and F5 in a hex window,
    // which reaches the handler of 147.
    const std::set<int> handledByTheWindow = {CmdDelete, CmdUndoAtCursor, CmdOpenHit,
                                              CmdGotoAddress};
    std::vector<std::pair<int, std::string>> texts;
    for (int kind : {KindText, KindHex, KindGrep}) {
        MenuContext c;
        c.documentCount = 1;
        c.active.kind = kind;
        CollectShortcutTexts(BuildMenuBar(c), texts);
        CollectShortcutTexts(BuildContextMenu(c), texts);
    }
    // The loop below would pass without checking anything if no key names were found, so a minimum
    // is required first.
    ASSERT_GT(texts.size(), 20u);
    for (const auto& [id, name] : texts) {
        if (handledByTheWindow.count(id)) continue;
        int key = 0, modifiers = 0;
        if (!ParseKeyName(name, key, modifiers)) continue; // "Enter"
        EXPECT_EQ(AcceleratorCommand(key, modifiers), id) << name;
    }
}

// With the key profile the menus name the keys in effect: every named key
// gives its command among the keys in effect, the profile's keys are named
// where their command has an item, and the form feed, whose Strg+F the
// profile takes, shows no key but keeps its item.
TEST(Accelerators, KeyProfileMenusNameTheKeysInEffect) {
    // Returns the first entry that matches exactly, or 0. Letter case is not folded here, so
    // letters have to be asked for as capitals, the way the menus name them.
    auto commandOf = [](const std::vector<Accelerator>& keys, int key, int modifiers) {
        for (const Accelerator& a : keys)
            if (a.key == key && a.modifiers == modifiers) return a.command;
        return 0;
    };
    // The first argument switches the key profile on, the second the tab view.
    const std::vector<Accelerator> keys = KeysInEffect(true, false);
    const std::set<int> handledByTheWindow = {CmdDelete, CmdUndoAtCursor, CmdOpenHit};
    std::vector<std::pair<int, std::string>> texts;
    for (int kind : {KindText, KindHex, KindGrep}) {
        MenuContext c;
        c.documentCount = 1;
        c.active.kind = kind;
        c.keyProfile = true;
        CollectShortcutTexts(BuildMenuBar(c), texts);
        CollectShortcutTexts(BuildContextMenu(c), texts);
    }
    std::set<std::string> named;
    for (const auto& [id, name] : texts) {
        named.insert(name);
        if (handledByTheWindow.count(id)) continue;
        int key = 0, modifiers = 0;
        if (!ParseKeyName(name, key, modifiers)) continue;
        // A key can give only one command in the list. The key named by the hex window's goto item
        // is listed under CmdGotoLine, so that is the command to expect.
        const int expected = id == CmdGotoAddress ? CmdGotoLine : id;
        EXPECT_EQ(commandOf(keys, key, modifiers), expected) << name;
    }
    // The loop above proves that the named keys work, but not that the profile's keys are named
    // anywhere. This checks the other direction.
    for (const char* name : {"Strg+F", "Strg+H", "Strg+G", "Strg+Umsch+S", "Strg+A"})
        EXPECT_TRUE(named.count(name)) << name;
    MenuContext text;
    text.documentCount = 1;
    text.active.kind = KindText;
    text.keyProfile = true;
    const MenuItem bar = BuildMenuBar(text);
    ASSERT_NE(bar.Find(CmdFormFeed), nullptr);
    EXPECT_EQ(bar.Find(CmdFormFeed)->text.find('\t'), std::string::npos);
    EXPECT_EQ(bar.Find(CmdFind)->text, "&Suchen ...\tStrg+F");
    EXPECT_EQ(commandOf(keys, 'F', KeyCtrl), CmdFind);
    EXPECT_EQ(commandOf(keys, KeyF(3), KeyShift), CmdFind); // the old key stays
    EXPECT_EQ(commandOf(keys, KeyBacktab, KeyCtrl | KeyShift), CmdPreviousWindow);
    // Without the profile the table stands, and the tab view adds only the
    // document switching.
    text.keyProfile = false;
    EXPECT_EQ(BuildMenuBar(text).Find(CmdFind)->text, "&Suchen ...\tUmsch+F3");
    EXPECT_EQ(commandOf(KeysInEffect(false, false), 'F', KeyCtrl), CmdFormFeed);
    // Ctrl+Tab has no command while both the profile and the tab view are off.
    EXPECT_EQ(commandOf(KeysInEffect(false, false), KeyTab, KeyCtrl), 0);
    const std::vector<Accelerator> tabKeys = KeysInEffect(false, true);
    EXPECT_EQ(commandOf(tabKeys, KeyTab, KeyCtrl), CmdNextWindow);
    EXPECT_EQ(commandOf(tabKeys, 'F', KeyCtrl), CmdFormFeed);
    // Exactly two entries come on top of the plain table, so the tab view replaces none and Ctrl+F
    // keeps its form feed.
    EXPECT_EQ(tabKeys.size(), AcceleratorTable().size() + 2);
}

// In the tab view the window arrangements are greyed and the item is checked.
TEST(MenuBar, TabViewGreysTheArrangements) {
    MenuContext c;
    c.documentCount = 2;
    c.active.kind = KindText;
    c.tabs = true;
    const MenuItem bar = BuildMenuBar(c);
    for (int id : {CmdTileSideBySide, CmdTileAbove, CmdCascade, CmdArrangeIcons})
        EXPECT_FALSE(bar.Find(id)->enabled) << id;
    EXPECT_TRUE(bar.Find(CmdCloseAll)->enabled);
    EXPECT_TRUE(bar.Find(CmdTabbedWindows)->checked);
    // The same context with only this flag changed shows that the tab view alone greys the
    // arrangements.
    c.tabs = false;
    const MenuItem windows = BuildMenuBar(c);
    EXPECT_TRUE(windows.Find(CmdCascade)->enabled);
    EXPECT_FALSE(windows.Find(CmdTabbedWindows)->checked);
}

TEST(Accelerators, BookmarkDigitFollowsThePhysicalKey) {
    // A known key code decides before the character does: codes 10 to 19 are the digit row from 1
    // to 9 and then 0, so code 19 gives 0 whatever the character. With code 0 the character is
    // used. No digit is -1, because 0 is a valid bookmark.
    EXPECT_EQ(BookmarkDigit('!', 10), 1); // X11 key code of "1"
    EXPECT_EQ(BookmarkDigit('=', 19), 0);
    EXPECT_EQ(BookmarkDigit('4', 0), 4);
    EXPECT_EQ(BookmarkDigit('&', 0), 6); // German layout, Shift+6
    EXPECT_EQ(BookmarkDigit('A', 0), -1);
}

} // namespace
} // namespace tarquel
