// The print command (115, "&Drucken ...", Strg+P) of the frame: the print
// dialog, then the job on the chosen printer or PDF file, or the hex window's
// rows into a text file. With the command line's /P it runs without the
// dialog on the whole file.
#pragma once

namespace tarquel {

class Frame;

void InstallPrintCommands(Frame& frame);

} // namespace tarquel
