// The frame commands of the application subsystem that live outside the
// frame: file groups, external programs, help and information. Each function
// registers its commands in the frame's command table.
#pragma once

namespace tarquel {

class FrameWindow;

// "D&ateigruppe festlegen ..." (118) and "Date&igruppe öffnen ..." (119).
void InstallFileGroupCommands(FrameWindow& frame);
// "&Installieren ..." (177) and the programs of "&Anwendung" (178..186).
void InstallProgramCommands(FrameWindow& frame);
// The "&Hilfe" menu (192..199), help mode, the dialogs' help buttons.
void InstallHelpCommands(FrameWindow& frame);

} // namespace tarquel
