// The rules of the "Programm-Einstellungen" dialog and of the number field
// of the "Formatieren" dialog: what the controls show for the option list,
// and what the option list becomes from the controls.
#pragma once

#include "settings/ProgramOptions.h"

#include <optional>
#include <string>
#include <string_view>

namespace tarquel {

struct EditingOptions;

struct ProgramSettingsForm {
    bool backup = false;               // "Si&cherungsdatei anlegen"
    int startAction = 1;               // 0 "&keine Datei", 1 "&neue (leere) Datei", 2 last file
    bool newMaximised = false;         // "neue Datei im Voll&bild"
    int toolbar = 2;                   // 0 off, 1 vertical / left, 2 horizontal / top
    bool tooltips = true;              // "H&inweisfenster anzeigen"
    bool askHex = true;                // "Bestätigung vor Start des He&x-Editors"
    int tabWidth = 8;                  // "&Tabulatorweite:", 2..16
    bool tabsAsBlanks = false;         // "Tabulatoren durch &Leerzeichen ersetzen"
    bool autoIndent = false;           // "automatischer &Zeileneinzug"
    bool caretPastEnd = false;         // "Cursorbe&wegung über Zeilenende"
    bool autoWrap = false;             // "autom. Zeilen&umbruch"
    bool wrapAtWindow = false;         // "auf &Fensterbreite" (else "n&ach Spalten:")
    std::string wrapColumnText = "72"; // the edit after "n&ach Spalten:"
    bool proportionalFonts = false;    // "&Proportionalschriften zulassen"
    bool newInDosMode = false;         // "Öffnen im DOS-&Modus"
    // "&Journal zur Wiederherstellung führen" (Options JOURNAL, not part of
    // the option row: set and read by the caller).
    bool journal = true;
    // Not in the option row ([Options] KEYS and RELOAD): the caller fills
    // them in and takes them back.
    bool keyProfile = false; // "Tasten heutiger &Editoren (Strg+F, Strg+W ...)"
    bool reloadSilently =
        false; // "Von anderen Programmen geänderte Dateien ohne &Rückfrage neu laden"

    // The controls for the option list. The editing switches (tabs, indent,
    // caret past the end, wrap) are taken from editing, which holds their
    // state of the moment (the keys change them during the run).
    static ProgramSettingsForm From(const ProgramOptions& options, const EditingOptions& editing);
    // Writes the controls back into options; the wrap column becomes 72 when
    // its text is not a number or above 999.
    void ApplyTo(ProgramOptions& options) const;
};

// The entries of the tab width list, two characters right-aligned (" 2" .. "16").
std::string TabWidthText(int width);
// The wrap column as the settings dialog reads it: 0..999, else 72.
int WrapColumnOf(std::string_view text);
// The column count of "&Anzahl Spalten:": a whole number above 0, else none
// (the dialog beeps and selects the field).
std::optional<int> FormatColumnsOf(std::string_view text);

} // namespace tarquel
