// How a dialog's "&Hilfe" button asks the frame for help. The dialog stays
// open; the frame, which installs the handler, turns the number into a help
// topic and shows it.
#pragma once

#include <functional>

namespace tarquel {

enum class HelpSource {
    Dialog,     // a dialog's help number (1033 to 1048), see HelpTopicOfDialog
    FileDialog, // a file, font, colour or printer dialog: the number is its topic
};

using HelpHandler = std::function<void(HelpSource source, int number)>;

// Installs the handler (the frame); an empty one ignores help requests.
void SetHelpHandler(HelpHandler handler);
// Passes the request to the installed handler.
void RequestHelp(HelpSource source, int number);

// The help topic of a dialog's help number; 0 for numbers no dialog sends.
int HelpTopicOfDialog(int helpNumber);

} // namespace tarquel
