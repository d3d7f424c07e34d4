/*
 * Carries out an installation and its removal on the file system, asking and reporting through
 * message boxes. Prepare settles the mode, the group, the places and the copy plan and starts an
 * empty record; the copying and writing steps rely on these and add what they create to the
 * record. SaveRecord stores that record in the target folder, where Uninstall later loads it to
 * learn what to remove. So Prepare has to come first, and SaveRecord after the last step that
 * writes something.
 */
#include "install/Installation.h"

#include "base/MessageService.h"
#include "fs/FileSystem.h"
#include "fs/ReplacingFileWriter.h"
#include "install/DesktopMenu.h"
#include "install/InstallStrings.h"

#include <unistd.h>

#include <cstdlib>

namespace tarquel {
namespace {

// An unset variable and an empty one both come back as "". The test is needed because a
// std::string must not be built from a null pointer.
std::string EnvValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// A small text file read whole through the seam; empty when it cannot be.
std::string ReadSmallFile(const std::string& path) {
    constexpr int64_t Limit = 1 << 20;
    int fd = Files().Open(path, OpenRead);
    if (fd < 0) return {};
    std::string text;
    char buffer[8192];
    for (;;) {
        int64_t got = Files().Read(fd, buffer, sizeof buffer);
        // The size is checked before the block is appended, so the text never grows beyond 1048576
        // bytes, whatever the file holds.
        if (got <= 0 || static_cast<int64_t>(text.size()) + got > Limit) break;
        text.append(buffer, static_cast<size_t>(got));
    }
    Files().Close(fd);
    return text;
}

// Splits a colon-separated folder list and keeps the absolute parts: "/a::b:/c" gives "/a" and
// "/c". An empty list gives no parts.
std::vector<std::string> SplitPaths(const std::string& list) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= list.size()) {
        size_t colon = list.find(':', start);
        if (colon == std::string::npos) colon = list.size();
        if (colon > start && list[start] == '/') parts.push_back(list.substr(start, colon - start));
        start = colon + 1;
    }
    return parts;
}

void Fail(const std::string& text, MessageIcon icon = MessageIcon::Stop) {
    Messages().Show(std::string(InstallString(InstallErrorCaption)), text, icon,
                    MessageButtons::Ok);
}

// "/a/b" gives "/a"; "/a" and a name without a slash give "/", so the result is never empty.
std::string ParentOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos || slash == 0 ? "/" : path.substr(0, slash);
}

std::string Question(const std::string& path) {
    return "Die Datei\n" + path + "\nbesteht bereits!\nSoll sie überschrieben werden?";
}

} // namespace

InstallEnvironment InstallEnvironment::FromProcess() {
    InstallEnvironment env;
    env.home = EnvValue("HOME");
    env.configHome = EnvValue("XDG_CONFIG_HOME");
    env.dataHome = EnvValue("XDG_DATA_HOME");
    env.configDirs = EnvValue("XDG_CONFIG_DIRS");
    env.dataDirs = EnvValue("XDG_DATA_DIRS");
    env.administrator = ::geteuid() == 0;
    // The link leads to the running executable, so the source folder does not depend on the
    // directory the installer was started from.
    env.sourceFolder = FolderOf(Files().RealPath("/proc/self/exe"));
    return env;
}

Installation::Installation(InstallEnvironment environment) : env(std::move(environment)) {
    std::vector<std::string> folders =
        SplitPaths(env.configDirs.empty() ? "/etc/xdg" : env.configDirs);
    // The user's own folder goes before the system's. menuTexts keeps this order, and
    // ExistingGroups takes the first menu text that leads to a name.
    folders.insert(folders.begin(), ConfigHome());
    for (const std::string& folder : folders) {
        std::vector<DirectoryName> names;
        std::string menus = folder + "/menus";
        if (!Files().ReadDirectory(menus, names)) continue;
        for (const DirectoryName& n : names) {
            // The length test keeps the subtraction from wrapping around for short names, and
            // passes over a file called just ".menu".
            if (n.name.size() > 5 && n.name.compare(n.name.size() - 5, 5, ".menu") == 0) {
                std::string text = ReadSmallFile(menus + "/" + n.name);
                // Empty texts are left out because HasDesktopMenu takes any stored text as proof
                // of a menu.
                if (!text.empty()) menuTexts.push_back(std::move(text));
            }
        }
    }
}

// A relative value is treated like an unset one, since it would mean another folder for each
// working directory. DataHome follows the same rule.
std::string Installation::ConfigHome() const {
    if (!env.configHome.empty() && env.configHome.front() == '/') return env.configHome;
    return env.home + "/.config";
}

std::string Installation::DataHome() const {
    if (!env.dataHome.empty() && env.dataHome.front() == '/') return env.dataHome;
    return env.home + "/.local/share";
}

// Pairs each category with the name to show for it. The first directory entry that yields a name
// wins, searched menu by menu and, within a menu, from the user's data folder to the system's.
// Without menu texts the search does not run, and the names come from GermanCategoryName.
std::vector<MenuGroup> Installation::ExistingGroups() const {
    std::vector<std::string> categories =
        HasDesktopMenu() ? CategoriesInMenus(menuTexts) : MainCategories();
    std::vector<std::string> folders =
        SplitPaths(env.dataDirs.empty() ? "/usr/local/share:/usr/share" : env.dataDirs);
    folders.insert(folders.begin(), DataHome());
    std::vector<MenuGroup> groups;
    for (const std::string& category : categories) {
        std::string name;
        for (const std::string& menu : menuTexts) {
            std::string file = DirectoryFileOfCategory(menu, category);
            // The name is part of the loop condition, so a folder further down the list cannot
            // replace a name already found.
            for (size_t i = 0; !file.empty() && name.empty() && i < folders.size(); ++i)
                name = GermanEntryName(ReadSmallFile(folders[i] + "/desktop-directories/" + file));
            if (!name.empty()) break;
        }
        groups.push_back({category, name.empty() ? GermanCategoryName(category) : name});
    }
    return groups;
}

std::string Installation::ProposedTarget() const {
    return tarquel::ProposedTarget(env.administrator, env.home);
}

std::string Installation::DesktopEntryPath() const {
    return DataHome() + "/applications/" + DesktopFileName;
}

std::string Installation::LinkPath() const {
    return env.home + "/.local/bin/tarqul";
}

bool Installation::Ask(const std::string& text) const {
    return Messages().Show(std::string(InstallString(InstallQuestionCaption)), text,
                           MessageIcon::Question, MessageButtons::YesNo) == MessageAnswer::Yes;
}

// Writes a file of the program item, the icons or the association, with
// the folders it needs, and records all of it.
bool Installation::Write(const std::string& path, const std::string& text) {
    std::vector<std::string> made;
    bool ok = MakeFolders(ParentOf(path), 0755, &made);
    // Folders are recorded before the file is tried: those made on the way exist even when the
    // write fails, and only the record knows that this run made them.
    for (const std::string& folder : made) record.AddFolder(folder);
    ok = ok && ReplaceFileContents(path, text);
    if (ok) record.AddFile(path);
    return ok;
}

InstallRefusal Installation::Prepare(const std::string& typedTarget, InstallMode chosen,
                                     const std::string& group) {
    mode = chosen;
    groupName = group;
    if (mode != InstallMode::NoProgramItem) {
        // An empty name and one of blanks only are both refused. Leading blanks are cut for a new
        // group alone ("  Tarquel" becomes "Tarquel"); for an existing group the text is a
        // category key and has to stay as it is.
        size_t first = groupName.find_first_not_of(' ');
        if (first == std::string::npos) return InstallRefusal::EmptyGroupName;
        if (mode == InstallMode::NewGroup) groupName.erase(0, first);
    }
    std::string target = NormaliseTarget(typedTarget, env.home);
    // The later steps build paths by appending to the target, so anything that is not absolute
    // after normalising is refused here.
    if (target.empty() || target.front() != '/') return InstallRefusal::NoTarget;
    places = MakePlaces(target, SettingsFolder(env.configHome, env.home), env.sourceFolder);

    plan = BuildCopyPlan(InstallFileEntries(), places);
    // Checked before the target folder is made, so a missing source file does not leave a new
    // empty folder behind.
    if (!plan.missing.empty()) {
        Fail("Die Datei\n" + plan.missing +
             "\nkann nicht gefunden werden!\nÜberprüfen Sie, ob sich die richtige Diskette im\n"
             "Installationslaufwerk befindet bzw. das richtige\nLaufwerk/Verzeichnis eingegeben "
             "wurde!");
        return InstallRefusal::MissingSource;
    }
    // Started afresh because Prepare can run again after a refusal, perhaps with another target;
    // folders of the earlier try must not end up in this target's list.
    record = InstallRecord{};
    std::vector<std::string> made;
    bool ok = MakeFolders(target, 0755, &made);
    for (const std::string& folder : made) record.AddFolder(folder);
    if (!ok) return InstallRefusal::NoTarget;
    return InstallRefusal::None;
}

CopyResult Installation::Copy(Progress& progress, FileCopier::ShowFiles show) {
    auto ask = [this](const std::string& target) { return Ask(Question(target)); };
    // The settings folder holds the user's settings: only the user may read it.
    FileStat st;
    std::vector<std::string> made;
    // The mode 0700 applies only to folders made here; a settings folder that already exists keeps
    // its permissions.
    if (!Files().Stat(places.settings, st)) MakeFolders(places.settings, 0700, &made);
    for (const std::string& folder : made) record.AddFolder(folder);
    FileCopier copier(progress, ask, std::move(show));
    std::string failed;
    CopyResult result = copier.CopyAll(plan, failed);
    // Done before the result is looked at, so the record also holds the files of a copy that
    // stopped midway.
    for (const std::string& written : copier.Written()) record.AddFile(written);
    if (result == CopyResult::SourceProblem)
        Fail("Die Datei\n" + failed + "\nkann nicht gefunden/kopiert werden!");
    if (result == CopyResult::TargetProblem)
        Fail("Die Datei\n" + failed +
             "\nkann nicht erzeugt / überschrieben\nwerden, sie ist evtl. schreibgeschützt!");
    // Aborted passes through without a message; the caller shows that notice with ShowAborted.
    return result;
}

bool Installation::WriteProgramItem() {
    if (mode == InstallMode::NoProgramItem) return true;
    DesktopEntryInfo info;
    std::vector<ProgramItem> items = InstallProgramItems();
    // Only the first program item gets a desktop entry; further items in the string table would
    // have no effect here. The literal stands in when the table yields none.
    ProgramItem item = items.empty() ? ProgramItem{"INSTDIR/tarqul", "Tarquel"} : items.front();
    info.name = item.name;
    info.program = ResolveEntry(item.commandLine, places);
    // From the icon theme, where WriteLinkAndIcons puts the pictures.
    info.icon = "tarqul";
    // A new group leaves the category unset: its menu file, written below, names the desktop entry
    // directly.
    if (mode == InstallMode::ExistingGroup) info.category = groupName;

    // Another installation's entry (another program path, or one that is not
    // ours at all) stays unless the user wants this one instead.
    FileStat st;
    if (Files().Stat(DesktopEntryPath(), st)) {
        std::string other = EntryProgram(ReadSmallFile(DesktopEntryPath()));
        // An entry for the same program path is rewritten without a question, so installing again
        // into the same folder stays quiet. After "Nein" the method ends with true, because
        // keeping the other entry is the user's choice and not a failure; the files of a new group
        // are then not written either.
        if (other != info.program && !Ask("Im Anwendungsmenü steht bereits ein Eintrag für\n" +
                                          (other.empty() ? DesktopEntryPath() : other) +
                                          "\nSoll er durch diese Installation ersetzt werden?"))
            return true;
    }
    bool ok = Write(DesktopEntryPath(), DesktopEntryText(info));
    if (ok && mode == InstallMode::NewGroup) {
        std::string stem = GroupFileStem(groupName);
        std::string directoryFile = stem + ".directory";
        // The menu file comes last because it refers to the directory file and the desktop entry;
        // the && keeps it from being written when the directory file failed.
        ok = Write(DataHome() + "/desktop-directories/" + directoryFile,
                   DirectoryEntryText(groupName, info.icon)) &&
             Write(ConfigHome() + "/menus/applications-merged/" + stem + ".menu",
                   MenuMergeText(groupName, directoryFile, DesktopFileName));
    }
    if (!ok) {
        // For an existing group groupName holds the category key, so the message needs the name
        // that belongs to it.
        std::string shown =
            mode == InstallMode::ExistingGroup ? GermanCategoryName(groupName) : groupName;
        Fail("Das Programm konnte nicht in\ndie Programmgruppe " + shown + "\neingefügt werden!",
             MessageIcon::Exclamation);
    }
    return ok;
}

// Goes through Write, so the file enters the record; it therefore has to run before SaveRecord to
// be found by a later removal.
bool Installation::WriteAssociation() {
    return Write(places.target + "/" + AssociationFileName, MimeAppsText(DesktopFileName));
}

bool Installation::WriteLinkAndIcons(const std::vector<IconImage>& icons) {
    bool ok = true;
    for (const IconImage& icon : icons) {
        std::string size = std::to_string(icon.size);
        // Write stands to the left of ok so that it runs for every picture, even after an earlier
        // one failed. The size 48 ends up in icons/hicolor/48x48/apps/tarqul.png.
        ok = Write(DataHome() + "/icons/hicolor/" + size + "x" + size + "/apps/tarqul.png",
                   icon.png) &&
             ok;
    }
    const std::string link = LinkPath();
    const std::string program = ResolveEntry(InstallString(InstallStartProgram), places);
    FileStat st;
    if (Files().LinkStat(link, st)) {
        if (st.isSymlink && Files().ReadLink(link) == program) {
            // The link is already right, but Prepare emptied the record. Without this entry, the
            // list saved by a repeated installation would no longer name the link.
            record.AddLink(link, program);
            return ok;
        }
        // A folder in the link's place, or the answer "Nein", leaves things as they are and does
        // not count as a failure; the result then speaks for the icons alone.
        if (st.isDirectory || !Ask(Question(link))) return ok;
        // The old file has to go first, since a link cannot be made under a name that is taken.
        if (!Files().Remove(link)) return false;
    }
    std::vector<std::string> made;
    bool linked = MakeFolders(ParentOf(link), 0755, &made);
    for (const std::string& folder : made) record.AddFolder(folder);
    linked = linked && Files().MakeLink(program, link);
    if (linked) record.AddLink(link, program);
    return ok && linked;
}

// Anything recorded after this call stays in memory only and would be missing from the list that
// Uninstall reads.
bool Installation::SaveRecord() {
    return record.Save(places.target);
}

RemovalResult Installation::Uninstall(const std::string& typedTarget) {
    const std::string target = NormaliseTarget(typedTarget, env.home);
    std::optional<InstallRecord> found;
    // An unusable path leaves found empty, just as a folder without a list does, so both end in
    // the same notice.
    if (!target.empty() && target.front() == '/') found = InstallRecord::Load(target);
    if (!found) {
        Messages().Show(std::string(InstallString(InstallInfoCaption)),
                        "In\n" + target +
                            "\nwurde Tarquel nicht mit diesem Programm "
                            "installiert\n(die Liste " +
                            InstallRecord::FileName + " fehlt)!",
                        MessageIcon::Information, MessageButtons::Ok);
        return RemovalResult::NothingThere;
    }
    // Asked only once the list is loaded, so the user is not asked about a folder with nothing to
    // remove.
    if (!Ask("Soll die Installation in\n" + target +
             "\nentfernt werden?\nAlle Dateien, die sie geschrieben hat, werden gelöscht."))
        return RemovalResult::Declined;
    InstallRecord::Removal removal = found->RemoveAll(target);
    std::string text = "Die Installation wurde entfernt (" + std::to_string(removal.removed) +
                       (removal.removed == 1 ? " Datei)." : " Dateien).");
    if (!removal.kept.empty()) {
        text += "\n\nSeit der Installation geändert und daher behalten:";
        // At most ten names are shown to keep the box small: with 12 kept files, ten names and
        // "..." appear.
        for (size_t i = 0; i < removal.kept.size() && i < 10; ++i) text += "\n" + removal.kept[i];
        if (removal.kept.size() > 10) text += "\n...";
    }
    Messages().Show(std::string(InstallString(InstallInfoCaption)), text, MessageIcon::Information,
                    MessageButtons::Ok);
    // Also the result when changed files were kept; the message has named them.
    return RemovalResult::Removed;
}

void Installation::ShowAborted() {
    Messages().Show(std::string(InstallString(InstallInfoCaption)),
                    "Die Installation wurde abgebrochen !", MessageIcon::Information,
                    MessageButtons::Ok);
}

// Depends on the places that Prepare sets, as StartArgument does; before that there is no target
// to resolve against.
std::string Installation::StartProgram() const {
    return ResolveEntry(InstallString(InstallStartProgram), places);
}

std::string Installation::StartArgument() const {
    return ResolveEntry(InstallString(InstallStartArgument), places);
}

} // namespace tarquel
