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
constexpr int ProductNameText = 1;             // "Tarquel"
constexpr int SettingsFileNameText = 2;        // "TARQUL.INI"
constexpr int UntitledText = 4;                // "unbenannt"
constexpr int AllFilesFilterText = 6;          // "Alle Dateien@*.*"
constexpr int EditMenuText = 7;                // "&Bearbeiten"
constexpr int GotoLineMenuText = 8;            // "&Zeilennummer ...\tF5"
constexpr int GotoAddressMenuText = 9;         // "S&pringen an Adresse ...\tF5"
constexpr int AllCharactersMenuText = 10;      // "Alle &Zeichen anzeigen"
constexpr int TextBlockOnlyMenuText = 11;      // "Nur &Textblock"
constexpr int NonPrintableMenuText = 12;       // "Nichtdruckbare &Zeichen\tF11"
constexpr int HexEditorMenuText = 13;          // "&Hex-Editor"
constexpr int TextEditorMenuText = 14;         // "Te&xt-Editor"
constexpr int LineNumbersMenuText = 15;        // "Zeilen&nummern\tStrg+F11"
constexpr int LeaveFileCaptionText = 16;       // "Datei verlassen"
constexpr int OpenFileCaptionText = 17;        // "Datei öffnen"
constexpr int SaveFileCaptionText = 18;        // "Datei speichern"
constexpr int InsertFileCaptionText = 20;      // "Datei einfügen"
constexpr int SaveBlockCaptionText = 21;       // "Block speichern unter"
constexpr int InfoCaptionText = 24;            // "Info"
constexpr int GrepCaptionText = 26;            // "Grep"
constexpr int StartProgramCaptionText = 29;    // "Programm starten"
constexpr int BrowseProgramCaptionText = 30;   // "Programm suchen"
constexpr int PrintToTextFileCaptionText = 31; // "Drucken in Textdatei"
constexpr int GotoLineLabelText = 36;          // "&Springen an Zeile Nr.:"
constexpr int GotoAddressLabelText = 37;       // "&Springen an Adresse:"
constexpr int FirstColourCaptionText = 38;     // "Textfarbe ändern"
constexpr int OpenedVerbText = 48;             // "geöffnet"
constexpr int SavedVerbText = 49;              // "gespeichert"
constexpr int CannotBeText = 50;               // "kann nicht %s werden!"
constexpr int TheFileText = 51;                // "Die Datei"
constexpr int NotFoundReasonText = 52;       // "ist nicht vorhanden oder der Zugriff ist nich ..."
constexpr int ReadOnlyReasonText = 53;       // "ist schreibgeschützt, der Zugriff ist nicht e ..."
constexpr int NoMemoryToLoadText = 54;       // "Es steht nicht genügend Hauptspeicher zur Ver ..."
constexpr int NoFilesText = 61;              // "Keine spezifizierte Datei gefunden!"
constexpr int NothingFoundText = 62;         // "Textelement in den spezifizierten Dateien nic ..."
constexpr int SaveChangesText = 65;          // "Die Datei  "%s" wurde geändert!  Ohne Speiche ..."
constexpr int SaveBeforeStartText = 66;      // "Die Datei  "%s" wurde geändert!  Sie sollte v ..."
constexpr int NoMoreChangesText = 69;        // "Keine weiteren Änderungen möglich!"
constexpr int ChooseFontCaptionText = 71;    // "Schrift wählen"
constexpr int NotATextFileText = 73;         // "ist keine Textdatei. Die Bearbeitung im Texte ..."
constexpr int LackingCharactersText = 79;    // "Der Zeichensatz dieses Fensters kennt nicht a ..."
constexpr int ReplaceGroupQuestionText = 81; // "Soll die Dateigruppe %s tatsächlich ersetzt w ..."
constexpr int NoMoreGroupsText = 82;         // "Es können keine weiteren Dateigruppen angeleg ..."
constexpr int GroupsCaptionText = 83;        // "Dateigruppen"
constexpr int CannotStartText = 84;          // "%s kann nicht gestartet werden!"
constexpr int HelpFileCaptionText = 86;      // "Zusätzliche Hilfedatei auswählen"
constexpr int OverwriteChangedText = 87;     // "Die Datei  "%s" wurde seit dem Öffnen von ein ..."
constexpr int SeparatorInProgramText = 88;   // "Menü-Eintrag, Programm-Name und Arbeitsverzei ..."
constexpr int FileLengthChangedText = 89; // "hat seit dem Öffnen ihre Länge geändert; die ..."
constexpr int RestoreCaptionText = 90;    // "Wiederherstellen"
constexpr int RestoreQuestionText = 91;   // "Tarquel wurde nicht ordnungsgemäß beendet. Di ..."
constexpr int FileVanishedText = 92;      // "ist seit dem Öffnen gelöscht oder ersetzt wor ..."
constexpr int OwnFileAsBlockTargetText = 93; // "ist die Datei dieses Fensters: ein markierter ..."
constexpr int InterruptedAtStartText = 94;   // "Tarquel wurde beim Speichern dieser Dateien u ..."
constexpr int InterruptedOnOpenText = 95;    // "Beim Speichern von %s wurde Tarquel unterbroc ..."
constexpr int ReadOnlyQuestionText = 96;     // "Die Datei  "%s" ist schreibgeschützt.  Soll s ..."
constexpr int LoadingText = 97;              // "Die Datei wird geladen ..."
constexpr int RecoveryCaptionText = 98;      // "Wiederherstellung"
constexpr int RecoveryText = 99;             // "Als Tarquel zuletzt auf Anforderung des Syste ..."
constexpr int UndoAllHelpText = 135;         // "Alle Änderungen rückgängig machen"
constexpr int UndoHereHelpText = 141;      // "Änderung an aktueller Cursorposition rückgäng ..."
constexpr int RecentFileHelpText = 200;    // "Diese Datei zum Bearbeiten öffnen"
constexpr int SetBookmarkHelpText = 201;   // "Textmarke Nr. ... setzen"
constexpr int GotoBookmarkHelpText = 202;  // "An Textmarke Nr. ... springen"
constexpr int PageSetupCaptionText = 404;  // "Seite einrichten"
constexpr int PrintCaptionText = 415;      // "Drucken"
constexpr int PrintToPdfCaptionText = 416; // "Drucken in PDF-Datei"
constexpr int NoPrinterText = 419;         // "Es ist kein Drucker eingerichtet. Der Ausdruc ..."
constexpr int PrintJobFailedText = 420;    // "Der Ausdruck konnte nicht erstellt werden."
constexpr int ReloadQuestionText = 3001;   // "%s wurde von einem anderen Programm geändert. ..."
constexpr int ReloadLosingChangesText = 3002; // "%s wurde von einem anderen Programm geändert. ..."
constexpr int FileGoneText = 3003;            // "%s wurde von einem anderen Programm gelöscht ..."
constexpr int ChangedOnDiskCaptionText = 3004; // "Datei geändert"
constexpr int WindowListHelpText = 3841;       // "Dieses Fenster aktivieren"

// The product name, ": " and name: the caption of every dialog and box.
std::string Caption(std::string_view name);
// The caption with the text of this number as its name.
std::string Caption(int id);

} // namespace tarquel
