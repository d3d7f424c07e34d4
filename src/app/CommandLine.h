// The editor's command line: a file name and the switches
//   /Ln      open at line n (from 1)      /Cn   put the caret in column n
//   /H[addr] open in the hex editor, marking the byte at the hexadecimal addr
//   /D       switch the window to the OEM character set
//   /P       print the file after opening
// Letters may be in either case. The pieces that are not switches form the
// file name, joined by single blanks, so a name with blanks needs no quotes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/OpenRequest.h"

namespace tarquel {

// The text form: text is split at single blanks and the scan ends at the
// first empty piece (two blanks in a row, or a blank at the end). A piece
// that begins with "/" is a switch; a switch ends the file name, later
// non-switch pieces are ignored. A leading double quote of the name is
// dropped and the joined name is cut at its first remaining double quote.
// request is filled from all fields 0; the result is whether it names a file.
// A name longer than OpenRequest::MaxNameLength is refused (no file).
bool ParseCommandLine(std::string_view text, OpenRequest& request);

enum class CommandLineAction {
    Open,          // requests hold what to open, in order (none: no file)
    ShowHelp,      // "--help" or "-h": print UsageText() and end
    ShowVersion,   // "--version": print VersionText() and end
    NameTooLong,   // an (absolute) name does not fit the hand-over block
    UnknownOption, // an argument starting with "-" that is no option and no file
};

struct ParsedArguments {
    CommandLineAction action = CommandLineAction::Open;
    std::vector<OpenRequest> requests; // Open: in the order given
    std::string option;                // UnknownOption: the argument
};

// The form for the program's own arguments (without the program name). Each
// argument is one piece, so a name with blanks given as one argument stays
// whole, and quotes are part of the name. A piece is a switch only when it has
// the exact form of one (/L or /C and digits, /H and at most 8 hexadecimal
// digits, /D or /P alone) and no file or folder of that name exists; after
// "--" no piece is a switch or option. Empty arguments are skipped. A relative
// name is made absolute against the current directory, because a running
// first copy may have another one.
//
// Several name pieces in a row are joined by blanks into one name, as in the
// text form, where that joined name exists. Where it does not, but each piece
// names an existing file or folder or a new file in an existing folder (a
// file manager's list of files), each piece is a file of its own, opened in
// the order given. Switches apply to the file before them (the first file
// also takes those in front of it); a row of names after a switch starts the
// next file.
ParsedArguments ParseArguments(const std::vector<std::string>& arguments);

// "tarqul: unbekannte Option ..." with a pointer to "--help", for stderr.
std::string UnknownOptionText(const std::string& option);

// German usage text and "Tarquel <version>", each ending in a newline.
std::string UsageText();
std::string VersionText();

} // namespace tarquel
