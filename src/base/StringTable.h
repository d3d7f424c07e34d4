// The program's numbered user texts. Every text the user sees comes from here
// by number (menu help = the command's id, tooltip = id + 1000). Texts are
// UTF-8; document bytes are converted for display elsewhere (CodePage.h).
#pragma once

#include <string>
#include <string_view>

namespace tarquel {

// The text with this number; empty when the table has none.
std::string_view String(int id);

// The numbers of the texts that code names outside the table (a command's
// texts go by its id, base/CommandIds.h).
constexpr int ProductNameText = 1;      // "Tarquel", the first part of every caption
constexpr int SettingsFileNameText = 2; // "TARQUL.INI"
constexpr int AllFilesFilterText = 6;   // the filter every file list offers
constexpr int EditMenuText = 7;         // the popup the frame fills per window kind
constexpr int GotoLineMenuText = 8;     // its items ...
constexpr int GotoAddressMenuText = 9;
constexpr int AllCharactersMenuText = 10;
constexpr int TextBlockOnlyMenuText = 11;
constexpr int NonPrintableMenuText = 12;
constexpr int HexEditorMenuText = 13;
constexpr int TextEditorMenuText = 14;
constexpr int LineNumbersMenuText = 15;
constexpr int OpenFileCaptionText = 17; // "Datei öffnen"
constexpr int GrepCaptionText = 26;     // "Grep"
constexpr int StartProgramCaptionText = 29;
constexpr int OpenedVerbText = 48; // "geöffnet", the verb of CannotBeText
constexpr int SavedVerbText = 49;  // "gespeichert"
constexpr int CannotBeText = 50;   // "\nkann nicht %s werden!\n\n"
constexpr int TheFileText = 51;    // "Die Datei "
constexpr int NoMemoryToLoadText = 54;
constexpr int NoMoreChangesText = 69;
constexpr int NotATextFileText = 73;
constexpr int CannotStartText = 84; // "%s\nkann nicht gestartet werden!"

// The product name, ": " and name: the caption of every dialog and box.
std::string Caption(std::string_view name);
// The caption with the text of this number as its name.
std::string Caption(int id);

} // namespace tarquel
