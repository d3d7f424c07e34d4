/*
 * Assembles the texts of the shared boxes from string table entries and passes them to the message
 * service, keeping no state of its own. Paths are shortened before they go into a text, and where
 * a length limit applies it cuts the finished text, so whatever stands at the end is lost first.
 */
#include "dialogs/MessageBoxes.h"

#include "base/StringTable.h"
#include "fs/FileSystemLayer.h"

namespace tarquel {
namespace {

// String ids of the shared boxes.

constexpr size_t MessageLimit = 200;
constexpr size_t LongMessageLimit = 400;
constexpr size_t FullProgramNameLimit = 40;

size_t CountCharacters(std::string_view text) {
    size_t n = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

} // namespace

std::string FormatString(std::string_view text, std::string_view value) {
    std::string out(text);
    // Only the first "%s" is replaced, and value goes in as it is: a "%s" inside a file name is
    // not expanded. Text without "%s" comes back unchanged.
    size_t at = out.find("%s");
    if (at != std::string::npos) out.replace(at, 2, value);
    return out;
}

std::string LimitCharacters(std::string text, size_t maxCharacters) {
    size_t characters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        // Tested before counting, so the cut falls on the first byte of the first surplus
        // character. With a limit of 2, "aäb" is cut at byte 3 and keeps both bytes of "ä".
        if (characters == maxCharacters) {
            text.resize(i);
            break;
        }
        ++characters;
    }
    return text;
}

std::string_view FileNamePart(std::string_view path) {
    size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string ShortenPathForMessage(std::string_view path) {
    size_t slashes = 0;
    for (char c : path)
        if (c == '/') ++slashes;
    // Beyond three slashes, the second one lies before the second-to-last, so the two kept pieces
    // cannot overlap: "/home/user/docs/notes/a.txt" becomes "/home/.../notes/a.txt".
    if (slashes <= 3) return std::string(path);
    size_t second = path.find('/', path.find('/') + 1);
    size_t last = path.rfind('/');
    size_t secondToLast = path.rfind('/', last - 1);
    std::string out(path.substr(0, second + 1));
    out += "...";
    out += path.substr(secondToLast);
    return out;
}

void ShowMessage(int captionId, int textId) {
    Messages().Show(Caption(captionId), LimitCharacters(std::string(String(textId)), MessageLimit),
                    MessageIcon::Exclamation, MessageButtons::Ok);
}

void ShowStartError(std::string_view program) {
    std::string_view shown =
        CountCharacters(program) <= FullProgramNameLimit ? program : FileNamePart(program);
    Messages().Show(Caption(StartProgramCaptionText), FormatString(String(CannotStartText), shown),
                    MessageIcon::Stop, MessageButtons::Ok);
}

void ShowFileError(std::string_view path, int reasonId, FileAction action) {
    std::string text = NameForMessage(ShortenPathForMessage(path));
    bool reading = action == FileAction::Open || action == FileAction::Insert;
    text += FormatString(String(CannotBeText), String(reading ? OpenedVerbText : SavedVerbText));
    // The out-of-memory reason is the one that follows without the "Die Datei " lead-in.
    if (reasonId != NoMemoryToLoadText) text += String(TheFileText);
    text += String(reasonId);
    // Captions by FileAction, in its order.
    static constexpr int ActionCaptions[] = {OpenFileCaptionText, InsertFileCaptionText,
                                             SaveFileCaptionText, SaveBlockCaptionText};
    // The enum value is the index, so a new FileAction needs its caption at the same position in
    // the table.
    const int captionId = ActionCaptions[static_cast<int>(action)];
    Messages().Show(Caption(captionId), LimitCharacters(std::move(text), LongMessageLimit),
                    MessageIcon::Stop, MessageButtons::Ok);
}

// Saves nothing itself; the caller has to act on the returned answer.
MessageAnswer AskSaveChanges(std::string_view path, bool beforeProgramStart) {
    std::string text = FormatString(
        String(beforeProgramStart ? SaveBeforeStartText : SaveChangesText), FileNamePart(path));
    return Messages().Show(
        Caption(beforeProgramStart ? StartProgramCaptionText : LeaveFileCaptionText),
        LimitCharacters(std::move(text), LongMessageLimit), MessageIcon::Question,
        MessageButtons::YesNoCancel);
}

} // namespace tarquel
