#include "app/qt/Subsystems.h"

#include "app/qt/AppCommands.h"
#include "app/qt/FrameWindow.h"
#include "dialogs/qt/OptionsCommands.h"
#include "dialogs/qt/ReworkCommands.h"
#include "grep/qt/GrepCommands.h"
#include "hex/qt/HexCommands.h"
#include "print/qt/PrintCommands.h"
#include "search/qt/SearchCommands.h"

namespace tarquel {

void InstallSubsystems(FrameWindow& frame) {
    // One line per subsystem: Install<Name>Commands(frame);
    InstallFileGroupCommands(frame);
    InstallProgramCommands(frame);
    InstallHelpCommands(frame);
    InstallOptionsCommands(frame);
    InstallReworkCommands(frame);
    InstallPrintCommands(frame);
    InstallSearchCommands(frame);
    InstallGrepCommands(frame);
    // The hex editor takes over the shared search and go-to commands for
    // its windows: it comes after the subsystems that register them.
    InstallHexCommands(frame);
}

} // namespace tarquel
