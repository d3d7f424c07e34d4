#include "app/CommandLine.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "base/NextToken.h"
#include "fs/FileSystem.h"

#ifndef TQ_VERSION
// VersionText joins this to its neighbours by literal concatenation, so a definition from the
// build must be a quoted string literal too.
#define TQ_VERSION "unknown"
#endif

namespace tarquel {
namespace {

constexpr int16_t MaxColumn = INT16_MAX;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// ASCII only: the switches must not depend on the user's locale.
char UpperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The standard conversion of at most maxCharacters characters of digits, as
// a 32-bit long: whatever can be read, saturated at the 32-bit limits.
long long ConvertNumber(std::string_view digits, size_t maxCharacters, int base) {
    // strtoll needs a terminated string, which a string_view does not promise, and the copy also
    // enforces the length limit.
    std::string taken(digits.substr(0, maxCharacters));
    long long n = std::strtoll(taken.c_str(), nullptr, base);
    // Eight hexadecimal digits can exceed 32 bits: "80000000" reads as 2147483648 and is held at
    // 2147483647, so the later cast to int32_t keeps its value.
    return std::clamp<long long>(n, INT32_MIN, INT32_MAX);
}

// Collects the pieces of one command line into a request.
class RequestBuilder {
public:
    // The request is reset here, so values from an earlier use cannot pass for switches already
    // seen.
    explicit RequestBuilder(OpenRequest& request) : request(request) { request = OpenRequest{}; }

    // piece begins with "/"; only the character after it is looked at.
    void AddSwitch(std::string_view piece) {
        if (nameState == NameState::Open) nameState = NameState::Closed;
        char letter = piece.size() > 1 ? UpperAscii(piece[1]) : '\0';
        std::string_view argument = piece.size() > 2 ? piece.substr(2) : std::string_view{};
        switch (letter) {
        case 'L':
            if (request.position == 0 && !argument.empty() && IsDigit(argument[0]))
                request.position =
                    static_cast<int32_t>(std::max(ConvertNumber(argument, 6, 10) - 1, 0LL));
            break;
        case 'C':
            // Five digits can exceed the 16-bit column; lines are shorter
            // than that anyway, so the column is held at its limit.
            if (request.column == 0 && !argument.empty() && IsDigit(argument[0]))
                request.column = static_cast<int16_t>(
                    std::clamp<long long>(ConvertNumber(argument, 5, 10) - 1, 0, MaxColumn));
            break;
        case 'H':
            if (hexSeen) break;
            hexSeen = true;
            request.hexMode = true;
            request.column = 0;
            request.position = 0;
            if (!argument.empty()) {
                // A signed form ("-10") names no byte of a file: address 0.
                request.position =
                    static_cast<int32_t>(std::max(ConvertNumber(argument, 8, 16), 0LL));
                request.column = 1;
            }
            break;
        case 'D':
            dosRequested = true;
            break;
        case 'P':
            request.print = true;
            break;
        default:
            break;
        }
    }

    void AddNamePiece(std::string_view piece, bool dropLeadingQuote) {
        switch (nameState) {
        case NameState::None:
            // Just the first piece can lose a quote, and just in the text form; ParseArguments
            // passes false because quotes there belong to the name.
            if (dropLeadingQuote && !piece.empty() && piece[0] == '"') piece.remove_prefix(1);
            request.fileName = piece;
            nameState = NameState::Open;
            break;
        case NameState::Open:
            // Pieces are joined with one blank: "my" and "file.txt" become "my file.txt".
            request.fileName += ' ';
            request.fileName += piece;
            break;
        case NameState::Closed:
            break;
        }
    }

    // Finishes the request; false when the name does not fit the block.
    bool Finish(bool cutAtQuote) {
        // find gives npos when there is no quote, and erase would throw on a start past the end.
        // With min the start becomes the size, and nothing is erased.
        if (cutAtQuote)
            request.fileName.erase(std::min(request.fileName.find('"'), request.fileName.size()));
        // A name that is too long is dropped whole, since a shortened one could mean another file.
        if (request.fileName.size() > OpenRequest::MaxNameLength) {
            request.fileName.clear();
            request.dosMode = false;
            return false;
        }
        // DOS mode needs a file to apply to, so "/D" without a name has no effect.
        request.dosMode = dosRequested && !request.fileName.empty();
        return true;
    }

private:
    enum class NameState { None, Open, Closed };

    OpenRequest& request;
    NameState nameState = NameState::None;
    bool hexSeen = false;
    bool dosRequested = false;
};

bool IsHexDigit(char c) {
    char upper = UpperAscii(c);
    return IsDigit(c) || (upper >= 'A' && upper <= 'F');
}

// Whether an argument has the exact form of a switch.
bool HasSwitchForm(std::string_view piece) {
    if (piece.size() < 2 || piece[0] != '/') return false;
    char letter = UpperAscii(piece[1]);
    std::string_view rest = piece.substr(2);
    switch (letter) {
    case 'L':
    case 'C':
        // "/L" and "/C" need at least one digit; alone they are name pieces.
        return !rest.empty() && std::all_of(rest.begin(), rest.end(), IsDigit);
    case 'H':
        // all_of is true for an empty range, so a plain "/H" passes as well as "/H1F".
        return rest.size() <= 8 && std::all_of(rest.begin(), rest.end(), IsHexDigit);
    case 'D':
    case 'P':
        return rest.empty();
    default:
        return false;
    }
}

bool Exists(const std::string& path) {
    FileStat stat;
    return Files().LinkStat(path, stat);
}

} // namespace

bool ParseCommandLine(std::string_view text, OpenRequest& request) {
    RequestBuilder builder(request);
    // NextToken cuts its text in place: work on a terminated copy.
    std::string buffer(text);
    // An embedded NUL ends the text, as it would for a C string.
    buffer.erase(std::find(buffer.begin(), buffer.end(), '\0'), buffer.end());
    for (char* piece = NextToken(buffer.data(), " ", false); piece && *piece;
         piece = NextToken(nullptr, " ", false)) {
        if (*piece == '/')
            builder.AddSwitch(piece);
        else
            builder.AddNamePiece(piece, true);
    }
    // Finish the scan so that no position into the buffer is left behind.
    while (NextToken(nullptr, " ", false)) {
    }
    // The result can be ignored: a refused name has been cleared, so the return below already
    // gives false.
    builder.Finish(true);
    return !request.fileName.empty();
}

namespace {

// The pieces of the arguments: a row of names and the switches after it
// (the first row also holds the switches in front of its names).
struct NameRow {
    std::vector<std::string> switchesBefore;
    std::vector<std::string> names;
    std::vector<std::string> switchesAfter;
};

std::string Absolute(std::string name, const std::string& directory) {
    if (!name.empty() && name[0] != '/' && !directory.empty())
        name.insert(0, directory.back() == '/' ? directory : directory + '/');
    return name;
}

// An existing file or folder, or a new file in an existing folder.
bool NamesAFile(const std::string& absolute) {
    if (Exists(absolute)) return true;
    size_t slash = absolute.rfind('/');
    if (slash == std::string::npos || slash + 1 == absolute.size()) return false;
    FileStat folder;
    return Files().Stat(slash == 0 ? "/" : absolute.substr(0, slash), folder) && folder.isDirectory;
}

std::string Joined(const std::vector<std::string>& names) {
    std::string joined;
    for (const std::string& n : names) {
        if (!joined.empty()) joined += ' ';
        joined += n;
    }
    return joined;
}

// One request from switches and a name; false when the name is too long.
bool BuildRequest(const std::vector<std::string>& before, const std::string& name,
                  const std::vector<std::string>& after, OpenRequest& request) {
    RequestBuilder builder(request);
    for (const std::string& s : before) builder.AddSwitch(s);
    builder.AddNamePiece(name, false);
    for (const std::string& s : after) builder.AddSwitch(s);
    return builder.Finish(false);
}

// The options the toolkit takes out of the command line itself when the
// application object is made ("-platform xcb", "-style=Fusion", also with
// two dashes): how many arguments from arguments[i] one of them spans, 0
// when arguments[i] is none of them.
size_t ToolkitOptionSpan(const std::vector<std::string>& arguments, size_t i) {
    static const char* const withValue[] = {
        "platform",    "platformpluginpath", "platformtheme", "plugin",  "qwindowgeometry",
        "qwindowicon", "qwindowtitle",       "session",       "display", "geometry",
        "style",       "stylesheet",         "qmljsdebugger", "name",    "title"};
    static const char* const flags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};
    std::string_view option = arguments[i];
    if (option.size() < 2 || option[0] != '-') return 0;
    option.remove_prefix(option[1] == '-' ? 2 : 1);
    size_t equals = option.find('=');
    std::string_view key = option.substr(0, equals);
    for (const char* name : withValue)
        if (key == name)
            return equals != std::string_view::npos || i + 1 == arguments.size() ? 1 : 2;
    if (equals == std::string_view::npos)
        for (const char* name : flags)
            if (key == name) return 1;
    return 0;
}

} // namespace

ParsedArguments ParseArguments(const std::vector<std::string>& arguments) {
    ParsedArguments parsed;
    std::vector<NameRow> rows(1);
    bool optionsEnded = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument.empty()) continue;
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (!optionsEnded && argument[0] == '-' && !Exists(argument)) {
            if (size_t span = ToolkitOptionSpan(arguments, i)) {
                i += span - 1; // the toolkit's own; it takes them itself
                continue;
            }
            if (argument == "--help" || argument == "-h")
                parsed.action = CommandLineAction::ShowHelp;
            else if (argument == "--version")
                parsed.action = CommandLineAction::ShowVersion;
            else {
                parsed.action = CommandLineAction::UnknownOption;
                parsed.option = argument;
            }
            return parsed;
        }
        if (!optionsEnded && HasSwitchForm(argument) && !Exists(argument)) {
            NameRow& row = rows.back();
            (row.names.empty() ? row.switchesBefore : row.switchesAfter).push_back(argument);
            continue;
        }
        if (!rows.back().switchesAfter.empty()) rows.emplace_back();
        rows.back().names.push_back(argument);
    }

    const std::string directory = Files().CurrentDirectory();
    for (const NameRow& row : rows) {
        if (row.names.empty()) {
            // Switches without any file: nothing to open (as the text form).
            continue;
        }
        std::string joined = Absolute(Joined(row.names), directory);
        bool separate = row.names.size() > 1 && !Exists(joined) &&
                        std::all_of(row.names.begin(), row.names.end(), [&](const std::string& n) {
                            return NamesAFile(Absolute(n, directory));
                        });
        std::vector<std::string> names = separate ? row.names : std::vector<std::string>{joined};
        for (size_t i = 0; i < names.size(); ++i) {
            static const std::vector<std::string> none;
            OpenRequest request;
            bool fits =
                BuildRequest(i == 0 ? row.switchesBefore : none, Absolute(names[i], directory),
                             i + 1 == names.size() ? row.switchesAfter : none, request);
            if (!fits) {
                parsed.action = CommandLineAction::NameTooLong;
                parsed.requests.clear();
                return parsed;
            }
            parsed.requests.push_back(std::move(request));
        }
    }
    return parsed;
}

std::string UnknownOptionText(const std::string& option) {
    return "tarqul: unbekannte Option „" + option +
           "“\n"
           "Aufruf: tarqul [Datei ...] [/Ln] [/Cn] [/H[Adresse]] [/D] [/P]; "
           "mehr mit „tarqul --help“.\n";
}

std::string UsageText() {
    return "Aufruf: tarqul [Datei ...] [/Ln] [/Cn] [/H[Adresse]] [/D] [/P]\n"
           "\n"
           "  Datei        die zu öffnende Datei; Namen mit Leerzeichen brauchen\n"
           "               keine Anführungszeichen; mehrere Dateien werden\n"
           "               nacheinander geöffnet, jede mit den Schaltern hinter ihr\n"
           "  /Ln          an Zeile n springen\n"
           "  /Cn          an Spalte n springen\n"
           "  /H[Adresse]  im Hex-Editor öffnen und das Byte an der\n"
           "               (hexadezimalen) Adresse markieren\n"
           "  /D           im DOS-Modus (OEM-Zeichensatz) bearbeiten\n"
           "  /P           die Datei nach dem Öffnen drucken\n"
           "  --           alle folgenden Angaben sind Dateinamen\n"
           "  -h, --help   diesen Hinweis anzeigen\n"
           "  --version    die Versionsnummer anzeigen\n"
           "\n"
           "Läuft Tarquel bereits, wird die Datei dort geöffnet.\n";
}

std::string VersionText() {
    return "Tarquel " TQ_VERSION "\n";
}

} // namespace tarquel
