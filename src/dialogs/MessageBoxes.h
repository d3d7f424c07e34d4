// The message boxes that many commands share. Every box goes through the
// message service (base/MessageService.h); its caption is the product name,
// ": " and a numbered string, its text comes from the string table.
#pragma once

#include "base/MessageService.h"

#include <string>
#include <string_view>

namespace tarquel {

// String textId (at most 200 characters) under Caption(captionId), with the
// exclamation icon and an OK button.
void ShowMessage(int captionId, int textId);

// "<program>\nkann nicht gestartet werden!" under "Programm starten", stop
// icon. The program is named in full up to 40 characters, else only by the
// part after its last "/".
void ShowStartError(std::string_view program);

// What the failed file operation was, for the caption and the verb of
// ShowFileError.
enum class FileAction { Open, Insert, Save, SaveBlock }; // order used by a caption table

// The file error box: the path (shortened when it has more than three "/",
// in capitals unless long names are in use), "kann nicht geöffnet/gespeichert
// werden!", "Die Datei " and the reason (string reasonId, 52 to 55); at most
// 400 characters; stop icon, OK button.
void ShowFileError(std::string_view path, int reasonId, FileAction action);

// Asks whether the changed file is to be saved first; the text names the part
// of the path after its last "/". beforeProgramStart selects the text and
// caption used before an external program runs. Answers Yes, No or Cancel.
MessageAnswer AskSaveChanges(std::string_view path, bool beforeProgramStart);

// Helpers shared with the other boxes of this folder.

// The text with its first "%s" replaced by value.
std::string FormatString(std::string_view text, std::string_view value);
// At most maxCharacters characters (code points) of the UTF-8 text, never
// cutting a character in two.
std::string LimitCharacters(std::string text, size_t maxCharacters);
// The part after the last "/" (the whole text when there is none).
std::string_view FileNamePart(std::string_view path);
// The path shortened for error boxes: with more than three "/", everything up
// to and including the second "/", "..." and everything from the
// second-to-last "/" on.
std::string ShortenPathForMessage(std::string_view path);

} // namespace tarquel
