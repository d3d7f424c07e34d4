/*
 * Holds the program's German texts in one constant table and finds them by number. The compiler
 * checks the order of the table, because String searches it by halving and would miss entries that
 * are out of place. Caption builds on String: it looks up the product name, and in its second form
 * the name after it as well, and joins them into a box title. Nothing here changes at run time, so
 * the functions need no set-up call and the views that String returns stay valid as long as the
 * program runs.
 */
#include "base/StringTable.h"

#include <algorithm>
#include <iterator>

namespace tarquel {
namespace {

// One row of the table. Rows are plain constants, so the whole table exists at compile time and
// can be checked there. Both members have to be filled in: the search reads id, and String
// measures text up to its terminating zero, which a null pointer would not allow.
struct StringEntry {
    // Shares one number space with the menu commands, so a new text must not take a number that a
    // command or its tooltip needs. The paste command 133, for instance, owns 133 for its
    // status-line help and 1133 for its tooltip. Gaps are normal: 1132 has no row, as the delete
    // command has no tooltip text.
    int id;
    // Some texts are fragments that only read properly when joined: 51 followed by 55 gives "Die
    // Datei ist keine Textdatei.", which is why 51 ends in a blank and 55 starts in lower case.
    // Where a text has several "%s", their number and order are part of the agreement with the
    // caller; 95 names the file being saved first and the copy with its old content second. Change
    // such a text together with the code that fills it in.
    const char* text;
};

// Sorted by id (checked at compile time below), looked up by binary search.
// Texts are UTF-8; "\n" breaks a message box line, "&" marks the access key,
// "\t" separates a menu text from its shortcut, "%s" and friends are filled in
// by the caller.
constexpr StringEntry Strings[] = {
    // Program-wide names.
    {1, "Tarquel"},
    {2, "TARQUL.INI"},
    {3, "TARQUL.HLP"},
    {4, "unbenannt"},
    {6, "Alle Dateien@*.*"},
    // Menu items that the frame inserts and removes with the active kind.
    {7, "&Bearbeiten"},
    {8, "&Zeilennummer ...\tF5"},
    {9, "S&pringen an Adresse ...\tF5"},
    {10, "Alle &Zeichen anzeigen"},
    {11, "Nur &Textblock"},
    {12, "Nichtdruckbare &Zeichen\tF11"},
    {13, "&Hex-Editor"},
    {14, "Te&xt-Editor"},
    {15, "Zeilen&nummern\tStrg+F11"},
    // Captions (after the product name and ": ").
    {16, "Datei verlassen"},
    {17, "Datei öffnen"},
    {18, "Datei speichern"},
    {19, "Datei speichern unter"},
    {20, "Datei einfügen"},
    {21, "Block speichern unter"},
    {24, "Info"},
    {26, "Grep"},
    {29, "Programm starten"},
    {30, "Programm suchen"},
    {31, "Drucken in Textdatei"},
    // Status-line field texts.
    {33, "Einfügen"},
    {34, "Überschr."},
    {35, "geändert!"},
    // Go-to dialog labels.
    {36, "&Springen an Zeile Nr.:"},
    {37, "&Springen an Adresse:"},
    // Colour dialog captions.
    {38, "Textfarbe ändern"},
    {39, "Hintergrundfarbe ändern"},
    {40, "Textfarbe (Adressen) ändern"},
    {41, "Farbe der Extra-Zeichen ändern"},
    {42, "Textfarbe der Fundstellen ändern"},
    // Status-line modes and character sets.
    {43, "EDIT"},
    {44, "VIEW"},
    {45, "LIST"},
    {46, "WIN"},
    {47, "DOS"},
    // The file error box: verb, frame, "Die Datei " and the reasons.
    {48, "geöffnet"},
    {49, "gespeichert"},
    {50, "\nkann nicht %s werden!\n\n"},
    {51, "Die Datei "},
    {52, "ist nicht vorhanden oder\nder Zugriff ist nicht erlaubt."},
    {53, "ist schreibgeschützt,\nder Zugriff ist nicht erlaubt oder\nder Datenträger ist nicht "
         "bereit."},
    {54, "Es steht nicht genügend Hauptspeicher\nzur Verfügung, um die Datei zu laden."},
    {55, "ist keine Textdatei."},
    {56, "Grep:"},
    // Messages.
    {61, "Keine spezifizierte Datei\ngefunden!"},
    {62, "Textelement in den spezifizierten\nDateien nicht gefunden!"},
    {65, "Die Datei  \"%s\"\nwurde geändert!\n\nOhne Speichern gehen alle Änderungen "
         "verloren.\nJetzt speichern ?"},
    {66, "Die Datei  \"%s\"\nwurde geändert!\n\nSie sollte vor Programmstart gespeichert "
         "werden.\nJetzt speichern ?"},
    {69, "Keine weiteren Änderungen möglich!"},
    {70, "Vom Datenträger kann nicht gelesen werden!"},
    {71, "Schrift wählen"},
    {73, "\nist keine Textdatei.\nDie Bearbeitung im Texteditor ist nicht möglich.\n\nSoll "
         "diese Datei in den Hex-Editor geladen werden?"},
    {74, "Die aktuelle Schrift ist eine\nProportionalschrift.\nDer Modus 'Spaltenblock' steht "
         "bei\ndiesen Schriften nicht zur Verfügung!"},
    {79, "Der Zeichensatz dieses Fensters kennt nicht alle Zeichen\ndes eingefügten Textes.\n\n"
         "Durch \"?\" ersetzte Zeichen: %s"},
    {81, "Soll die Dateigruppe\n%s\ntatsächlich ersetzt werden?"},
    {82, "Es können keine weiteren\nDateigruppen angelegt werden!"},
    {83, "Dateigruppen"},
    {84, "%s\nkann nicht gestartet werden!"},
    {85, "Diese Datei ist mit keiner Anwendung\nverknüpft!"},
    {86, "Zusätzliche Hilfedatei auswählen"},
    {87, "Die Datei  \"%s\"\nwurde seit dem Öffnen von einem anderen\nProgramm geändert.\n\n"
         "Soll sie trotzdem überschrieben werden?"},
    {88, "Menü-Eintrag, Programm-Name und Arbeitsverzeichnis\ndürfen kein \";\" enthalten:\n"
         "In der Einstellungsdatei trennt es die Felder eines Eintrags."},
    // 89, 92 and 93: reasons of the file error box for a hex window's save.
    {89, "hat seit dem Öffnen ihre Länge geändert;\ndie Änderungen können nicht an ihren "
         "Platz\ngeschrieben werden."},
    {90, "Wiederherstellen"},
    {91, "Tarquel wurde nicht ordnungsgemäß beendet.\nDie ungesicherten Änderungen "
         "dieser Dokumente\nkönnen wiederhergestellt werden:\n\n%s\n\n"
         "Sollen sie wiederhergestellt werden?"},
    {92, "ist seit dem Öffnen gelöscht oder ersetzt worden.\nMit \"Speichern unter\" kann der "
         "Inhalt des Fensters\nnoch gesichert werden."},
    {93, "ist die Datei dieses Fensters:\nein markierter Block kann nicht in sie\ngespeichert "
         "werden."},
    {94, "Tarquel wurde beim Speichern dieser Dateien unterbrochen; sie können\n"
         "unvollständig sein. Ihr alter Inhalt liegt vollständig in einer Kopie:\n\n%s\n\n"
         "Soll der alte Inhalt zurückgeschrieben werden?"},
    {95, "Beim Speichern von\n%s\nwurde Tarquel unterbrochen; die Datei kann unvollständig sein.\n"
         "Ihr alter Inhalt liegt vollständig in\n%s\n\n"
         "Soll der alte Inhalt zurückgeschrieben werden?"},
    {96, "Die Datei  \"%s\"\nist schreibgeschützt.\n\nSoll sie trotzdem überschrieben werden?"},
    {97, "Die Datei wird geladen ..."},
    {98, "Wiederherstellung"},
    {99, "Als Tarquel zuletzt auf Anforderung des Systems beendet wurde,\nwurden geänderte "
         "Dateien hier gesichert:\n\n%s\n\nOrdner: %s"},
    // Status-line help of the menu commands (id = command id).
    {112, "Das aktuelle (Datei-) Fenster schließen"},
    {113, "Eine Datei auswählen und an der aktuellen Cursorposition einfügen"},
    {114, "Den markierten Bereich in eine Datei speichern"},
    {115, "Die aktuelle Datei oder Dateibereiche ausdrucken"},
    {118, "Aktuell geöffnete Dateien als Dateigruppe festlegen"},
    {119, "Alle Dateien einer Dateigruppe gleichzeitig öffnen"},
    {128, "Letzten Bearbeitungsschritt rückgängig machen"},
    {129, "Letzte Rückgängig-Operation widerrufen"},
    {130, "Markierten Text in die Zwischenablage kopieren und löschen"},
    {131, "Markierten Text in die Zwischenablage kopieren"},
    {132, "Markierten Text löschen"},
    {133, "Text aus Zwischenablage an aktueller Cursorposition einfügen"},
    {134, "Modus für spaltenweises Markieren ein- und ausschalten"},
    {135, "Alle Änderungen rückgängig machen"},
    {136, "Editier (Bearbeitungs-) Modus ein-/ausschalten"},
    {137, "Konvertierung zwischen DOS- und Windows-Zeichensatz"},
    {138, "Aktuelle Textdatei oder markierten Bereich umbrechen"},
    {139, "Die zur hervorgehobenen Textstelle gehörende Datei öffnen"},
    {140, "Startet das mit der hervorgehobenen Datei verknüpfte Programm"},
    {141, "Änderung an aktueller Cursorposition rückgängig machen"},
    {142, "Gesamte Datei markieren"},
    {143, "Zu markierenden Bereich eingeben"},
    {144, "Suche nach einer einzugebenden Textstelle"},
    {145, "Suche nach zuletzt eingegebener Textstelle fortsetzen"},
    {146, "Suchen einer Textstelle und Ersetzen durch eine neue"},
    {147, "Springen an eine bestimmte Textzeile"},
    {148, "Springen an eine bestimmte Byteposition innerhalb der Datei"},
    {149, "Springen an den Anfang der aktuellen Datei"},
    {150, "Springen an das Ende der aktuellen Datei"},
    {151, "Dateien und Textstellen auf gesamten Datenträger suchen"},
    {160, "Editiermodus für DOS-(ASCII-)Texte (OEM-Zeichensatz) ein- oder ausschalten"},
    {161, "Schriftart, -typ, und -größe auswählen"},
    {162, "Systemschrift einstellen"},
    {163, "Namensfilter für die Dateiauswahl-Dialoge eingeben"},
    {164, "Verschiedene Vorgaben auswählen"},
    {165, "Textfarbe auswählen und einstellen"},
    {166, "Hintergrundfarbe auswählen und einstellen"},
    {167, "Textfarbe für den linken (Adreß-) Bereich auswählen"},
    {168, "Textfarbe für die nichtdruckbaren Zeichen auswählen"},
    {169, "Textfarbe für die Fundstellen der Globalen Suche auswählen"},
    {170, "Farben gemäß Windows-Systemsteuerung (de-)aktivieren"},
    {171, "Zeichen-Codes 32...127 oder alle im Zeichen-Bereich anzeigen"},
    {172, "Zeichen in einer Breite von 64 Spalten anzeigen"},
    {173, "Hervorhebung von Leerzeichen, Tabulatoren u. Zeilenenden ein-/ausschalten"},
    {174, "Aktuelle Datei in den Hexadezimal-Editor laden"},
    {175, "Aktuelle Datei in den Text-Editor laden"},
    {176, "Zeilennummern am linken Rand darstellen/verbergen"},
    {177, "Zu installierende Anwendungen als Menüpunkte festlegen"},
    {178, "Diese Anwendung starten"},
    {190, "Fenster aller geöffneten Dateien untereinander anordnen"},
    {191, "Umschalten zwischen Mehr- u. Einzelfenster-Modus"},
    {192, "Hilfestellung (Inhalt) aufrufen"},
    {193, "Spezielle Hinweise für die Benutzung des Editors"},
    {194, "Bedienungsanleitung für die Hilfestellung aufrufen"},
    {195, "Hinweise zu Lizenzierung, Updates, Versionen"},
    {196, "Hinweise zur Auftragsentwicklung spezieller Lösungen"},
    {197, "Zusätzliche Hilfedatei installieren"},
    {198, "Information zum Programm anzeigen"},
    {199, "Zusätzliche Hilfedatei aufrufen"},
    {200, "Diese Datei zum Bearbeiten öffnen"},
    {201, "Textmarke Nr. ... setzen"},
    {202, "An Textmarke Nr. ... springen"},
    {215, "Seitenvorschub (Zeichen 12) an der Schreibmarke einfügen"},
    {219, "Text des Fensters als UTF-8 lesen und bearbeiten (ein/aus)"},
    {220, "Dateien in gültigem UTF-8 beim Öffnen als UTF-8 erkennen (ein/aus)"},
    {240, "Dokumentfenster als Registerkarten zeigen (ein/aus)"},
    // Status-line help of the popups, by position in the menu bar.
    // Printing: captions and messages.
    {404, "Seite einrichten"},
    {415, "Drucken"},
    {416, "Drucken in PDF-Datei"},
    {419, "Es ist kein Drucker eingerichtet.\nDer Ausdruck ist nicht möglich."},
    {420, "Der Ausdruck konnte nicht erstellt werden."},
    {1001, "Dateien öffnen, speichern, drucken, ..."},
    {1002, "Dateiinhalt bearbeiten, Zugriff auf die Zwischenablage"},
    {1003, "Textstellen suchen, ersetzen, ..."},
    {1005, "Verschiedene Einstellungen vornehmen"},
    {1006, "Externe Programme aufrufen / installieren"},
    {1007, "Datei-Fenster anordnen"},
    {1008, "Hilfestellung und Information zum Programm anfordern"},
    {1009, "Text- und Hintergrundfarben ändern"},
    // Toolbar tooltips (id = command id + 1000).
    {1115, "Datei drucken"},
    {1130, "Ausschneiden"},
    {1131, "Kopieren"},
    {1133, "Einfügen"},
    {1134, "Spaltenblock"},
    {1144, "Text suchen"},
    {1145, "Weitersuchen"},
    {1151, "Globale Suche"},
    {1173, "Nichtdruckbare Zeichen"},
    {1190, "Fenster übereinander"},
    {1191, "Einzelfenster-Modus"},
    // More command help.
    {2144, "Markierte Zeilen sortieren"},
    {2145, "Mehrfaches Ersetzen ausführen und/oder konfigurieren"},
    // A file of an open document changed by another program.
    {3001, "%s\nwurde von einem anderen Programm geändert. Neu laden?"},
    {3002, "%s\nwurde von einem anderen Programm geändert. Neu laden?\n\n"
           "Die ungesicherten Änderungen im Fenster gehen dabei verloren."},
    {3003, "%s\nwurde von einem anderen Programm gelöscht oder umbenannt.\n\n"
           "Der Text bleibt im Fenster und kann wieder gespeichert werden."},
    {3004, "Datei geändert"},
    {3841, "Dieses Fenster aktivieren"},
    {24331, "Neue (leere) Datei erzeugen"},
    {24332, "Datei auswählen und zum Bearbeiten öffnen"},
    {24333, "Die aktuelle Datei speichern"},
    {24334, "Die aktuelle Datei unter einem ggfs. neuen Namen speichern"},
    {24335, "Symbole aller geöffneten Dateien anordnen"},
    {24336, "Fenster aller geöffneten Dateien nebeneinander anordnen"},
    {24337, "Fenster aller geöffneten Dateien überlappend anordnen"},
    {24338, "Alle geöffneten Dateien schließen"},
    {24340, "Den Editor verlassen !!!"},
    // Tooltips of the file and window commands.
    {25331, "Neue Datei "},
    {25332, "Datei öffnen"},
    {25333, "Datei speichern"},
    {25336, "Fenster nebeneinander"},
    {25337, "Fenster überlappend"},
};

// Compares each row with the one before it. That is enough for the whole table, since ascending
// neighbours make every earlier id smaller than every later one. Being constexpr, it can run
// inside the static_assert below and costs nothing when the program starts.
constexpr bool IsStrictlySorted() {
    // Starts at 1 because each step looks back at row i - 1. Equal ids fail as well as falling
    // ones: of two rows with the same number, the search would find the first and the second could
    // never be shown.
    for (size_t i = 1; i < std::size(Strings); ++i)
        if (Strings[i - 1].id >= Strings[i].id) return false;
    return true;
}
// Stops the build when a row is added in the wrong place. A row 72 has to stand between 71 and 73;
// put after 73 it would compare 73 >= 72 and fail here, instead of leaving a text that cannot be
// found at run time.
static_assert(IsStrictlySorted(), "string table must be sorted by id without duplicates");

} // namespace

// Returns a view of the literal in the table, so nothing is copied and the caller has nothing to
// free. The view's size counts UTF-8 bytes, not characters: "Einfügen" has 8 characters but 9
// bytes. An unknown number is not an error and gives an empty view. Of a command range only the
// numbers with a row have a text: 178 is found, 179 is not, though both start external programs.
std::string_view String(int id) {
    // Finds the first row whose id is not below the wanted one. The comparison takes a row on the
    // left and a bare number on the right, the order in which lower_bound calls it, so no dummy
    // row has to be built for the search.
    auto at = std::lower_bound(std::begin(Strings), std::end(Strings), id,
                               [](const StringEntry& entry, int key) { return entry.id < key; });
    // The end has to be tested first, because a number above the last id, such as 25338, leaves no
    // row to read. A number in a gap stops at its next neighbour: 5 lands on row 6, and the second
    // test rejects it. The empty view has a null data pointer, so a caller that needs a terminated
    // string must allow for that.
    if (at == std::end(Strings) || at->id != id) return {};
    return at->text;
}

// The result is a string of its own, independent of name, which may therefore be a temporary and
// need not end in a zero. With "Tarquel" as the product name, "Grep" becomes "Tarquel: Grep".
std::string Caption(std::string_view name) {
    // Copied into a string first, as the view points at constant text that cannot be appended to.
    std::string caption(String(ProductNameText));
    caption += ": ";
    caption += name;
    return caption;
}

// String's result is a view, so the call goes to the overload above and not back to this one. A
// number without a row still gives a caption, consisting of the product name and ": " with nothing
// after it.
std::string Caption(int id) {
    return Caption(String(id));
}

} // namespace tarquel
