// How an external program's argument text becomes its argument list, and the
// start of the program associated with a file. A program is never started
// through a shell: the argument text is split by the rules below, and only
// then is the first "%1" replaced, so the document's name lands inside exactly
// one argument whatever it holds (blanks, quotes, ";", "$(...)", a leading
// "-").
//
// Splitting rules: arguments are separated by blanks or tabs; a double quote
// starts or ends a quoted part in which blanks and tabs belong to the
// argument; two double quotes inside a quoted part stand for one double
// quote; the quotes themselves are removed. A quoted part that is empty
// ('""') is an empty argument.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarquel {

std::vector<std::string> SplitArguments(std::string_view text);

// The argument list for a start: the text split, then the first "%1" in it
// replaced by documentName. Without a document name (no text or hex window
// active, or an untitled document) "%1" stays as it is.
std::vector<std::string> BuildArguments(std::string_view text, const std::string* documentName);

// Whether the argument text asks for the active document's file.
bool WantsDocument(std::string_view text);

// Opens file with its associated program through the program starter; no
// association gives message 85, any other failure the start error with the
// file name. True when the program was started.
bool StartAssociatedProgram(const std::string& file);

// The start error for program (ShowStartError), with the reason of the
// failure as a last line when there is one.
void ReportStartError(const std::string& program, const std::string& reason);

} // namespace tarquel
