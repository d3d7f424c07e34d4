// Which help topic each kind of help request opens. Topic numbers are the
// command ids of the menu items, plus 1035 (page setup), 1036 (printer
// set-up), 1042 (file choice of the global search) and 1048 (set-up of
// multiple replacement) for dialogs without a command of their own.
#pragma once

namespace tarquel {

// The topic of a command chosen in help mode (F1 on a highlighted menu
// item); 0 when the command has no help and is dropped.
int HelpModeTopic(int command);

// The topic of a help-menu command (193, 195, 196; 194 the viewer's own
// help); 0 for the contents command and for other commands.
int HelpMenuTopic(int command);

// The topics of the dialogs without a menu command.
enum HelpTopicId : int {
    TopicPageSetup = 1035,
    TopicPrinterSetup = 1036,
    TopicGrepFileChoice = 1042,
    TopicMultiReplaceSetup = 1048,
};

} // namespace tarquel
