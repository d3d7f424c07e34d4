/*
 * Carries out one installation in steps that the caller runs in order. The constructor reads the
 * installed menu files; Prepare checks the choices and stores mode, group, places and copy plan.
 * Copy, WriteProgramItem, WriteAssociation and the start paths all work from those members, so
 * Prepare must have returned None before them. Copy and WriteProgramItem show their own failure
 * messages, while WriteAssociation only returns its result.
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

// getenv gives null for an unset variable, which a std::string must not be built from; unset and
// empty look the same afterwards.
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
        // End of file and a read error both stop the loop, and so does a block that would take the
        // text past 1 MiB. What was read up to then is returned.
        if (got <= 0 || static_cast<int64_t>(text.size()) + got > Limit) break;
        text.append(buffer, static_cast<size_t>(got));
    }
    Files().Close(fd);
    return text;
}

// Keeps the absolute folders of a colon-separated list in their order. "/a::b:/c" gives "/a" and
// "/c": the empty part and the relative "b" are dropped.
std::vector<std::string> SplitPaths(const std::string& list) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= list.size()) {
        size_t colon = list.find(':', start);
        // For the last part the end of the list stands in for the colon, so start becomes size + 1
        // and the loop ends, even for an empty list.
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

// Makes the folders above path first, since the user's menu folders may not exist yet. A file
// directly in the root needs none.
bool WriteText(const std::string& path, const std::string& text) {
    size_t slash = path.rfind('/');
    if (slash != std::string::npos && slash > 0 && !MakeFolders(path.substr(0, slash)))
        return false;
    return ReplaceFileContents(path, text);
}

} // namespace

InstallEnvironment InstallEnvironment::FromProcess() {
    InstallEnvironment env;
    env.home = EnvValue("HOME");
    env.configHome = EnvValue("XDG_CONFIG_HOME");
    env.dataHome = EnvValue("XDG_DATA_HOME");
    env.configDirs = EnvValue("XDG_CONFIG_DIRS");
    env.administrator = ::geteuid() == 0;
    // The link leads to the running program itself, so the source folder does not depend on the
    // current directory.
    env.sourceFolder = FolderOf(Files().RealPath("/proc/self/exe"));
    return env;
}

Installation::Installation(InstallEnvironment environment) : env(std::move(environment)) {
    std::vector<std::string> folders =
        SplitPaths(env.configDirs.empty() ? "/etc/xdg" : env.configDirs);
    // The user's own folder goes in front of the system ones, so its menus come first in
    // menuTexts.
    folders.insert(folders.begin(), ConfigHome());
    for (const std::string& folder : folders) {
        std::vector<DirectoryName> names;
        std::string menus = folder + "/menus";
        // A folder without menus is normal and simply adds nothing.
        if (!Files().ReadDirectory(menus, names)) continue;
        for (const DirectoryName& n : names) {
            // The length test keeps size - 5 from wrapping below zero and also passes over a file
            // named just ".menu".
            if (n.name.size() > 5 && n.name.compare(n.name.size() - 5, 5, ".menu") == 0) {
                std::string text = ReadSmallFile(menus + "/" + n.name);
                // HasDesktopMenu goes by this list, so an empty or unreadable menu file must not
                // count as a menu.
                if (!text.empty()) menuTexts.push_back(std::move(text));
            }
        }
    }
}

std::string Installation::ConfigHome() const {
    if (!env.configHome.empty() && env.configHome.front() == '/') return env.configHome;
    return env.home + "/.config";
}

std::string Installation::DataHome() const {
    if (!env.dataHome.empty() && env.dataHome.front() == '/') return env.dataHome;
    return env.home + "/.local/share";
}

std::vector<std::string> Installation::ExistingGroups() const {
    return CategoriesInMenus(menuTexts);
}

std::string Installation::ProposedTarget() const {
    // The member hides the free function of the same name, so the namespace has to be written out.
    return tarquel::ProposedTarget(env.administrator, env.home);
}

std::string Installation::DesktopEntryPath() const {
    return DataHome() + "/applications/" + DesktopFileName;
}

// Cheap checks come first and the target folder is made last, so a refusal for the group, the path
// or a missing source leaves nothing on the disk. Mode and group are stored even when the call
// refuses.
InstallRefusal Installation::Prepare(const std::string& typedTarget, InstallMode chosen,
                                     const std::string& group) {
    mode = chosen;
    groupName = group;
    if (mode != InstallMode::NoProgramItem) {
        size_t first = groupName.find_first_not_of(' ');
        if (first == std::string::npos) return InstallRefusal::EmptyGroupName;
        // Only a typed name loses its leading blanks; a chosen group is kept as it is, because it
        // is later written as the category.
        if (mode == InstallMode::NewGroup) groupName.erase(0, first);
    }
    std::string target = NormaliseTarget(typedTarget, env.home);
    // A path that is still relative after "~" was expanded would depend on the current directory,
    // so it is refused.
    if (target.empty() || target.front() != '/') return InstallRefusal::NoTarget;
    places = MakePlaces(target, SettingsFolder(env.configHome, env.home), env.sourceFolder);

    plan = BuildCopyPlan(InstallFileEntries(), places);
    if (!plan.missing.empty()) {
        Fail("Die Datei\n" + plan.missing +
             "\nkann nicht gefunden werden!\nÜberprüfen Sie, ob sich die richtige Diskette im\n"
             "Installationslaufwerk befindet bzw. das richtige\nLaufwerk/Verzeichnis eingegeben "
             "wurde!");
        return InstallRefusal::MissingSource;
    }
    if (!MakeFolders(target)) return InstallRefusal::NoTarget;
    return InstallRefusal::None;
}

CopyResult Installation::Copy(Progress& progress, FileCopier::ShowFiles show) {
    auto ask = [](const std::string& target) {
        std::string text =
            "Die Datei\n" + target + "\nbesteht bereits!\nSoll sie überschrieben werden?";
        return Messages().Show(std::string(InstallString(InstallQuestionCaption)), text,
                               MessageIcon::Question, MessageButtons::YesNo) == MessageAnswer::Yes;
    };
    // The settings folder holds the user's settings: only the user may read it.
    FileStat st;
    // Must come before CopyAll: copying an entry into this folder would otherwise create it with
    // the default 0755. A folder that already exists keeps its mode.
    if (!Files().Stat(places.settings, st)) MakeFolders(places.settings, 0700);
    FileCopier copier(progress, ask, std::move(show));
    std::string failed;
    CopyResult result = copier.CopyAll(plan, failed);
    // An abort shows no message here; ShowAborted is there for that.
    if (result == CopyResult::SourceProblem)
        Fail("Die Datei\n" + failed + "\nkann nicht gefunden/kopiert werden!");
    if (result == CopyResult::TargetProblem)
        Fail("Die Datei\n" + failed +
             "\nkann nicht erzeugt / überschrieben\nwerden, sie ist evtl. schreibgeschützt!");
    return result;
}

bool Installation::WriteProgramItem() {
    if (mode == InstallMode::NoProgramItem) return true;
    DesktopEntryInfo info;
    std::vector<ProgramItem> items = InstallProgramItems();
    // Only the first program item is installed. The fixed one steps in when the table yields none,
    // since front() on an empty vector is undefined.
    ProgramItem item = items.empty() ? ProgramItem{"INSTDIR/tarqul", "Tarquel"} : items.front();
    info.name = item.name;
    info.program = ResolveEntry(item.commandLine, places);
    info.icon = places.target + "/tarqul.png";
    // A new group leaves the category unset, as its own menu file below names the desktop entry
    // instead.
    if (mode == InstallMode::ExistingGroup) info.category = groupName;
    bool ok = WriteText(DesktopEntryPath(), DesktopEntryText(info));
    // The menu file refers to the desktop entry and the directory file by name, so it is written
    // last, when both exist. The first failure stops the rest, and files already written stay.
    if (ok && mode == InstallMode::NewGroup) {
        std::string stem = GroupFileStem(groupName);
        std::string directoryFile = stem + ".directory";
        ok = WriteText(DataHome() + "/desktop-directories/" + directoryFile,
                       DirectoryEntryText(groupName, info.icon)) &&
             WriteText(ConfigHome() + "/menus/applications-merged/" + stem + ".menu",
                       MenuMergeText(groupName, directoryFile, DesktopFileName));
    }
    if (!ok) {
        Fail("Das Programm konnte nicht in\ndie Programmgruppe " + groupName +
                 "\neingefügt werden!",
             MessageIcon::Exclamation);
    }
    return ok;
}

bool Installation::WriteAssociation() {
    // No folders are made here, because Prepare has already created the target.
    return ReplaceFileContents(places.target + "/" + AssociationFileName,
                               MimeAppsText(DesktopFileName));
}

void Installation::ShowAborted() {
    Messages().Show(std::string(InstallString(InstallInfoCaption)),
                    "Die Installation wurde abgebrochen !", MessageIcon::Information,
                    MessageButtons::Ok);
}

std::string Installation::StartProgram() const {
    return ResolveEntry(InstallString(InstallStartProgram), places);
}

std::string Installation::StartArgument() const {
    return ResolveEntry(InstallString(InstallStartArgument), places);
}

} // namespace tarquel
