// The frame's commands of the "&Optionen" menu that change the program's
// look and behaviour: "Programm-&Einstellungen ..." (164), "&Schrift wählen
// ..." (161), "Syste&mschrift" (162), the colour commands (165 to 169) and
// "Syste&mfarben" (170). Their changes reach every open window at once and
// are written with the settings at the end of the run.
#pragma once

namespace tarquel {

class Frame;

void InstallOptionsCommands(Frame& frame);

} // namespace tarquel
