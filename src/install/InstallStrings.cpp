/*
 * Keeps the installer's numbered strings in one sorted table and reads captions, counts, file
 * entries and program items out of it. InstallString is the lookup the other readers go through. A
 * count string says how many numbers after its own belong to a list, and the list functions walk
 * those numbers. A number without an entry gives an empty view, which reads as the count 0 and is
 * left out of the lists.
 */
#include "install/InstallStrings.h"

#include <algorithm>
#include <iterator>

namespace tarquel {
namespace {

struct Entry {
    int id;
    const char* text;
};

// Sorted by id. The file list names what `cmake --install` puts into the
// distribution folder (lib/tarqul/ of the install prefix).
constexpr Entry Strings[] = {
    {201, "Tarquel"},
    {202, "~/.local/opt/tarqul"},
    {203, "Tarquel"},
    {300, "1"},
    {301, "INSTDIR/tarqul|Tarquel"},
    {400, "8"},
    {401, "INSTDIR/tarqul"},
    {402, "INSTDIR/tarqul-install"},
    {403, "INSTDIR/" TQ_REGEX_MODULE_NAME},
    {404, "INSTDIR/" TQ_HELP_FILE_NAME},
    {405, "WINDOWS/TARQUL.INI"},
    {406, "INSTDIR/LIESMICH.TXT"},
    {407, "INSTDIR/tarqul.png"},
    // The default settings kept with the program, so that a copy of the
    // installer in the target folder finds every file it copies.
    {408, "INSTDIR/TARQUL.INI"},
    {500, "INSTDIR/tarqul"},
    {501, "INSTDIR/LIESMICH.TXT"},
    {1001, "Installation"},
    {1002, "Information:"},
    {1008, "Bestätigung:"},
    {1010, "Fehler:"},
    {1018, "Es wurde keine Menüdatei gefunden -\neine neue Programmgruppe (ein Untermenü)\nist "
           "nicht möglich!"},
};

// Strictly ascending: the comparison with >= also turns down a number entered twice. InstallString
// searches by halves and would miss entries in an unsorted table, so the build stops instead.
constexpr bool Sorted() {
    for (size_t i = 1; i < std::size(Strings); ++i)
        if (Strings[i - 1].id >= Strings[i].id) return false;
    return true;
}
static_assert(Sorted(), "installer strings must be sorted by id");

} // namespace

std::string_view InstallString(int id) {
    // Finds the first entry whose id is not below the wanted one, which need not be the wanted
    // one: 1005 lands on 1008, so the id is compared again.
    auto at = std::lower_bound(std::begin(Strings), std::end(Strings), id,
                               [](const Entry& e, int key) { return e.id < key; });
    if (at == std::end(Strings) || at->id != id) return {};
    return at->text;
}

std::string InstallCaption(int id) {
    std::string caption(InstallString(InstallProductName));
    caption += ": ";
    caption += InstallString(id);
    return caption;
}

int InstallCount(int id) {
    return ParseCount(InstallString(id));
}

int ParseCount(std::string_view text) {
    // Four digits keep the value at 9999 or less, so the sum below cannot overflow.
    if (text.empty() || text.size() > 4) return 0;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return 0;
        value = value * 10 + (c - '0');
    }
    return value;
}

ProgramItem SplitProgramItem(std::string_view item) {
    // "INSTDIR/tarqul|Tarquel" gives the command line "INSTDIR/tarqul" and the name "Tarquel".
    // Without a bar the whole text serves as both; a second bar stays in the name.
    size_t bar = item.find('|');
    if (bar == std::string_view::npos) return {std::string(item), std::string(item)};
    return {std::string(item.substr(0, bar)), std::string(item.substr(bar + 1))};
}

std::vector<std::string> InstallFileEntries() {
    std::vector<std::string> entries;
    int count = InstallCount(InstallFileCount);
    for (int i = 1; i <= count; ++i) {
        // The count "8" reads 401 to 408. A gap is skipped without ending the list, but an entry
        // beyond the count is not read, so a new file needs a higher count too.
        std::string_view entry = InstallString(InstallFileCount + i);
        if (!entry.empty()) entries.emplace_back(entry);
    }
    return entries;
}

std::vector<ProgramItem> InstallProgramItems() {
    std::vector<ProgramItem> items;
    int count = InstallCount(InstallItemCount);
    for (int i = 1; i <= count; ++i) {
        std::string_view item = InstallString(InstallItemCount + i);
        if (!item.empty()) items.push_back(SplitProgramItem(item));
    }
    return items;
}

} // namespace tarquel
