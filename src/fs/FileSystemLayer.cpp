#include "fs/FileSystemLayer.h"

#include "base/CaseFolding.h"
#include "base/CodePage.h"
#include "base/Utf8.h"
#include "fs/AsciiCase.h"
#include "fs/FileSystem.h"

#include <cstdlib>
#include <ctime>
#include <vector>

namespace tarquel {

bool longNames = true;
bool isWin95 = true;

namespace {

bool initialised = false;

// The name of the entry of directory dir that is component: component itself
// when it exists as typed; in the short-name mode, where names do not differ
// by case, else the first case-insensitive match in byte order (so the choice
// does not depend on the directory's order). Empty when there is none: with
// long names another case is another file.
std::string ActualName(const std::string& dir, std::string_view component, bool exactCase) {
    FileStat st;
    const std::string exact = dir + std::string(component);
    if (Files().LinkStat(exact, st)) return std::string(component);
    if (exactCase) return {};
    std::vector<DirectoryName> names;
    if (!Files().ReadDirectory(dir.empty() ? std::string(".") : dir, names)) return {};
    const std::string* best = nullptr;
    for (const DirectoryName& n : names)
        if (EqualNoCase(n.name, component) && (!best || n.name < *best)) best = &n.name;
    return best ? *best : std::string();
}

} // namespace

void InitFileSystemLayer() {
    if (initialised) return;
    initialised = true;
    isWin95 = true;
    const char* shortNames = std::getenv("TARQUL_SHORT_NAMES");
    longNames = !(shortNames && std::string_view(shortNames) == "1");
}

namespace {

// The UTF-8 name with every character that the ANSI code page holds in the
// other case: the code page's case tables decide, as everywhere else in the
// program. Other characters and broken sequences stay byte for byte.
std::string CaseInCodePage(std::string_view name, bool upper) {
    std::string out;
    out.reserve(name.size());
    for (size_t i = 0; i < name.size();) {
        const Utf8Char ch = DecodeUtf8(name, i);
        const std::string_view character = name.substr(i, static_cast<size_t>(ch.length));
        i += character.size();
        const int ansi = ch.codePoint == InvalidUtf8 ? -1 : EncodeChar(ch.codePoint, false);
        if (ansi < 0) {
            out += character;
            continue;
        }
        const auto byte = static_cast<unsigned char>(ansi);
        const char changed =
            static_cast<char>(upper ? UpperByte(byte, false) : LowerByte(byte, false));
        out += AnsiToUtf8(std::string_view(&changed, 1));
    }
    return out;
}

} // namespace

std::string NameForDisplay(std::string_view name) {
    return longNames ? std::string(name) : CaseInCodePage(name, false);
}

std::string NameForMessage(std::string_view name) {
    return longNames ? std::string(name) : CaseInCodePage(name, true);
}

bool ToLongName(std::string_view name, std::string& out) {
    out = SpellAsOnDisk(name, longNames);
    return true;
}

std::string SpellAsOnDisk(std::string_view name, bool exactCase) {
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    std::string result;
    size_t pos = 0;
    while (pos < name.size() && name[pos] == '/') result += name[pos++];
    bool found = true; // once a component is missing, the rest stays as typed
    while (pos < name.size()) {
        size_t end = name.find('/', pos);
        if (end == std::string_view::npos) end = name.size();
        std::string_view component = name.substr(pos, end - pos);
        if (found && !component.empty() && component != "." && component != "..") {
            std::string actual = ActualName(result, component, exactCase);
            if (actual.empty()) {
                found = false;
                result += component;
            } else {
                result += actual;
            }
        } else {
            result += component;
        }
        if (end < name.size()) result += '/';
        pos = end + 1;
    }
    return result;
}

bool GetFileInfo(const std::string& name, FileInfo& info) {
    FileStat st;
    if (name.empty() || !Files().Stat(name, st)) return false;
    const std::time_t seconds = static_cast<std::time_t>(st.modifiedNs / 1000000000);
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return false;
    info.size = st.size;
    info.readOnly = Files().IsWritable(name) ? 0 : 1;
    info.year = static_cast<int16_t>(local.tm_year + 1900);
    info.month = static_cast<int16_t>(local.tm_mon + 1);
    info.day = static_cast<int16_t>(local.tm_mday);
    info.hour = static_cast<int16_t>(local.tm_hour);
    info.minute = static_cast<int16_t>(local.tm_min);
    return true;
}

bool RenameFile(const std::string& from, const std::string& to) {
    // rename(2) replaces an existing target atomically, so the target is not
    // deleted first: a failed rename then leaves both files as they were.
    return Files().Rename(from, to);
}

bool DeleteFile(const std::string& name) {
    FileStat st;
    if (!Files().LinkStat(name, st) || st.isDirectory) return false;
    return Files().Remove(name);
}

bool GetCurrentDir(std::string& out) {
    std::string dir = Files().CurrentDirectory();
    if (dir.empty()) return false;
    out = std::move(dir);
    return true;
}

bool SetCurrentDir(const std::string& path) {
    return !path.empty() && Files().SetCurrentDirectory(path);
}

bool DirectoryExists(const std::string& path) {
    FileStat st;
    return !path.empty() && Files().Stat(path, st) && st.isDirectory;
}

} // namespace tarquel
