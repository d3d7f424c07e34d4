/*
 * Pins the program's German texts by number: a known id must give its exact text, an id without a
 * text must give an empty string, and a caption is the product name, a colon and the looked-up
 * text. The tests share no state, but they lean on the same table: the caption of id 5 relies on 5
 * having no text.
 */
#include "base/StringTable.h"

#include <gtest/gtest.h>

namespace tarquel {
namespace {

// A sample across the whole table: names, captions, file error texts,
// messages with placeholders, command help, popup help and tooltips.
TEST(StringTable, KnownIdsGiveTheirExactTexts) {
    struct Case {
        int id;
        const char* text;
    };
    const Case cases[] = {
        {1, "Tarquel"},
        {2, "TARQUL.INI"},
        {4, "unbenannt"},
        {6, "Alle Dateien@*.*"},
        {15, "Zeilen&nummern\tStrg+F11"},
        {17, "Datei öffnen"},
        {34, "Überschr."},
        {50, "\nkann nicht %s werden!\n\n"},
        {53, "ist schreibgeschützt,\nder Zugriff ist nicht erlaubt oder\nder Datenträger ist "
             "nicht bereit."},
        {65, "Die Datei  \"%s\"\nwurde geändert!\n\nOhne Speichern gehen alle Änderungen "
             "verloren.\nJetzt speichern ?"},
        {73, "\nist keine Textdatei.\nDie Bearbeitung im Texteditor ist nicht möglich.\n\n"
             "Soll diese Datei in den Hex-Editor geladen werden?"},
        {86, "Zusätzliche Hilfedatei auswählen"},
        {167, "Textfarbe für den linken (Adreß-) Bereich auswählen"},
        {1009, "Text- und Hintergrundfarben ändern"},
        {1144, "Text suchen"},
        {3841, "Dieses Fenster aktivieren"},
        {24340, "Den Editor verlassen !!!"},
        {25331, "Neue Datei "},
    };
    for (const Case& c : cases) EXPECT_EQ(String(c.id), c.text) << "string " << c.id;
}

TEST(StringTable, MissingIdsAreEmpty) {
    // Besides a negative id and zero, this takes gaps between used numbers, such as 5 between 4
    // and 6, so a lookup cannot assume that ids are contiguous.
    for (int id : {-1, 0, 5, 57, 1004, 1132, 24339, 99999}) EXPECT_TRUE(String(id).empty()) << id;
}

TEST(StringTable, CaptionPutsTheProductNameFirst) {
    EXPECT_EQ(Caption(16), "Tarquel: Datei verlassen");
    // With no text for id 5, the prefix with its colon and blank is all that remains.
    EXPECT_EQ(Caption(5), "Tarquel: ");
}

} // namespace
} // namespace tarquel
