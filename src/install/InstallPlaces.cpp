/*
 * Works out the paths an installation uses, mostly by joining and cutting strings; only SourceOf
 * looks for a file. MakePlaces gathers the chosen folders, ResolveEntry turns an entry into a
 * target below one of them, and SourceOf goes back from that target to the file to copy.
 */
#include "install/InstallPlaces.h"

#include "fs/DataFiles.h"
#include "install/InstallStrings.h"

namespace tarquel {
namespace {

bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

// Puts exactly one "/" between the parts when folder has no trailing one: "/opt/tarqul" with "lib"
// or "/lib" gives "/opt/tarqul/lib". The root is handled apart, as "/" with "/a" would otherwise
// become "//a".
std::string Join(const std::string& folder, std::string_view rest) {
    // rest starts with "/" when it comes from a prefixed entry.
    if (folder == "/" && !rest.empty() && rest.front() == '/') return std::string(rest);
    std::string out = folder;
    if (!rest.empty() && rest.front() != '/' && (out.empty() || out.back() != '/')) out += '/';
    out += rest;
    return out;
}

} // namespace

std::string ResolveEntry(std::string_view entry, const InstallPlaces& places) {
    struct Prefix {
        std::string_view text;
        const std::string* folder;
    };
    const Prefix prefixes[] = {
        {"INSTDIR/", &places.target},
        {"WINDOWS/", &places.settings},
        {"SYSTEM/", &places.system},
    };
    for (const Prefix& p : prefixes) {
        // Cutting one character less than the prefix keeps its "/" for Join: "SYSTEM/a" leaves
        // "/a", which goes below the system folder.
        if (StartsWith(entry, p.text)) return Join(*p.folder, entry.substr(p.text.size() - 1));
    }
    return Join(places.target, entry);
}

std::string SourceOf(const std::string& target, const std::string& sourceFolder) {
    size_t slash = target.rfind('/');
    std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    std::string found = FindDataFile(sourceFolder, name);
    return found.empty() ? Join(sourceFolder, name) : found;
}

std::string FolderOf(const std::string& exePath) {
    size_t slash = exePath.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return exePath.substr(0, slash);
}

// Blank input gives an empty path. Trailing slashes go last, so that those from home are covered
// too: with home "/home/u", " ~/ed// " becomes "/home/u/ed". Forms such as "~name" are not
// expanded.
std::string NormaliseTarget(std::string_view typed, const std::string& home) {
    size_t first = typed.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    size_t last = typed.find_last_not_of(" \t");
    std::string path(typed.substr(first, last - first + 1));
    if (path == "~")
        path = home;
    else if (StartsWith(path, "~/"))
        path = home + path.substr(1);
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

std::string ProposedTarget(bool administrator, const std::string& home) {
    if (administrator) return "/opt/tarqul";
    return NormaliseTarget(InstallString(InstallProposedTarget), home);
}

std::string SettingsFolder(const std::string& configHome, const std::string& home) {
    // A relative value is ignored like an unset one, as the XDG base directory rules ask.
    if (!configHome.empty() && configHome.front() == '/') return configHome + "/tarqul";
    return home + "/.config/tarqul";
}

InstallPlaces MakePlaces(const std::string& target, const std::string& settings,
                         const std::string& source) {
    InstallPlaces places;
    places.target = target;
    places.settings = settings;
    places.system = Join(target, "lib");
    places.source = source;
    return places;
}

} // namespace tarquel
