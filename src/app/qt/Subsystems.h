// The one place where the subsystems above the frame (search, hex editor,
// global search, printing, settings dialogs, file groups, external programs,
// help) hook into it: each adds the handlers of its commands to the frame's
// command table. Called once while the frame is built, before the menus.
#pragma once

namespace tarquel {

class FrameWindow;

void InstallSubsystems(FrameWindow& frame);

} // namespace tarquel
