// The frame's commands "&Formatieren ..." (138), "K&onvertieren ..." (137)
// and "&Sortieren ..." (2144): each runs its dialog on the active text editor
// and then the work; a refused operation beeps.
#pragma once

namespace tarquel {

class Frame;

void InstallReworkCommands(Frame& frame);

} // namespace tarquel
