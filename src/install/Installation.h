// One run of the installer, without windows: the checks of "&Installieren !",
// the copy of the file list, the program item in the desktop menu and the
// association file. Messages and questions go through Messages(), files
// through Files(), so tests drive a whole installation into a temporary home.
#pragma once

#include "install/DesktopMenu.h"
#include "install/FileCopier.h"
#include "install/InstallPlaces.h"
#include "install/InstallRecord.h"

#include <string>
#include <vector>

namespace tarquel {

class Progress;

enum class InstallMode { NewGroup = 0, NoProgramItem = 1, ExistingGroup = 2 };

// The environment the run works in: the values of HOME, XDG_CONFIG_HOME,
// XDG_DATA_HOME, XDG_CONFIG_DIRS and XDG_DATA_DIRS (empty = unset), the
// installer's folder.
struct InstallEnvironment {
    std::string home;
    std::string configHome;
    std::string dataHome;
    std::string configDirs;
    std::string dataDirs;
    std::string sourceFolder;
    bool administrator = false;
    // Read from the process environment and /proc/self/exe.
    static InstallEnvironment FromProcess();
};

// Why "&Installieren !" stays in the dialog.
enum class InstallRefusal {
    None,
    EmptyGroupName, // beep, focus on the new-group choice
    NoTarget,       // beep, focus on the target directory
    MissingSource,  // the message naming the missing file was shown
};

// One picture of the program's icon for the icon theme: its size in pixels
// and its PNG bytes.
struct IconImage {
    int size = 0;
    std::string png;
};

// What "Deinstallieren" did.
enum class RemovalResult {
    NothingThere, // the folder holds no installation's list
    Declined,     // the user answered "Nein"
    Removed,      // the message saying what was removed has been shown
};

class Installation {
public:
    explicit Installation(InstallEnvironment env);

    // Whether a desktop menu is installed (menu files in the configuration
    // folders); without one a new group (a submenu) cannot be made, but the
    // desktop entry can still go into an existing group.
    bool HasDesktopMenu() const { return !menuTexts.empty(); }
    // The existing groups offered, with the names the menu shows for them
    // (the directory entries' German names): the main categories the
    // installed menus show, or all of them without a menu file.
    std::vector<MenuGroup> ExistingGroups() const;
    std::string ProposedTarget() const;

    // Checks the choices, builds the file list and makes the target folder.
    InstallRefusal Prepare(const std::string& typedTarget, InstallMode mode,
                           const std::string& group);
    // Copies the list; a failure's message has been shown when it returns
    // SourceProblem or TargetProblem.
    [[nodiscard]] CopyResult Copy(Progress& progress, FileCopier::ShowFiles show = {});
    // The desktop entry (and a new group's submenu); false, after the
    // message naming the group, when they cannot be written. A desktop
    // entry of another installation is replaced only after "Ja".
    bool WriteProgramItem();
    // The association file in the target directory (written, not applied).
    bool WriteAssociation();
    // The link to the program in ~/.local/bin (an existing other file there
    // is replaced only after "Ja") and the icons in the user's icon theme;
    // false when one of them could not be written.
    bool WriteLinkAndIcons(const std::vector<IconImage>& icons);
    // Saves the list of everything written into the target folder.
    bool SaveRecord();

    // "Deinstallieren": after a question, removes what the installation in
    // the typed folder wrote, as its list says, and tells what it did.
    RemovalResult Uninstall(const std::string& typedTarget);
    // The abort notice.
    void ShowAborted();

    // The program started at the end and its argument.
    std::string StartProgram() const;
    std::string StartArgument() const;

    const InstallPlaces& Places() const { return places; }
    InstallMode Mode() const { return mode; }
    const std::string& GroupName() const { return groupName; }
    // Where the desktop entry and the link are written.
    std::string DesktopEntryPath() const;
    std::string LinkPath() const;

    static constexpr const char* DesktopFileName = "tarqul.desktop";
    static constexpr const char* AssociationFileName = "tarqul-mimeapps.list";

private:
    std::string DataHome() const;
    std::string ConfigHome() const;
    bool Write(const std::string& path, const std::string& text);
    bool Ask(const std::string& text) const;

    InstallEnvironment env;
    std::vector<std::string> menuTexts;
    InstallPlaces places;
    InstallMode mode = InstallMode::NoProgramItem;
    std::string groupName;
    CopyPlan plan;
    InstallRecord record;
};

} // namespace tarquel
