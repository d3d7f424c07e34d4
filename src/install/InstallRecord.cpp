/*
 * Keeps the list of what an installation wrote and uses it to take those things away again. The
 * Add methods collect items through Put, which holds one item per path. Save merges them with the
 * list already in the folder, using Load and Parse, and writes the result of Text. RemoveAll works
 * only on the items in this object, so a later uninstall has to Load the list first. It compares
 * each file and link with the disk before removing it.
 */
#include "install/InstallRecord.h"

#include "fs/FileSystem.h"
#include "fs/ReplacingFileWriter.h"

#include <algorithm>
#include <charconv>

namespace tarquel {
namespace {

constexpr const char* Header = "# Tarquel: von tarqul-install geschriebene Dateien\n";

// After this no tab or line feed is left in a path, so both can serve as separators. The backslash
// is doubled as well, which keeps a real "\t" in a name apart from an escaped tab.
std::string Escape(const std::string& path) {
    std::string out;
    for (char c : path) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

std::optional<std::string> Unescape(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // A backslash at the very end has nothing to escape, so the text is refused, as is any
        // escape that Escape does not write.
        if (++i == text.size()) return std::nullopt;
        switch (text[i]) {
        case '\\':
            out += '\\';
            break;
        case 't':
            out += '\t';
            break;
        case 'n':
            out += '\n';
            break;
        default:
            return std::nullopt;
        }
    }
    // Link targets pass through here as well as paths, so both must be absolute.
    if (out.empty() || out.front() != '/') return std::nullopt; // absolute paths only
    return out;
}

// Returns at least one field, even for an empty line, so Parse may use front and back unchecked.
// The views point into the caller's text, which must outlive them. Splitting comes before
// unescaping, while each tab is still a separator.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    for (;;) {
        size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
        if (tab == std::string_view::npos) return fields;
        start = tab + 1;
    }
}

// The number must fill the whole field: "12x", an empty field and a value too large for 64 bits
// are all refused.
bool ReadNumber(std::string_view text, int64_t& out) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc{} && end == text.data() + text.size();
}

// A file that cannot be opened gives empty text, which Parse then rejects because the header is
// absent.
std::string ReadSmall(const std::string& path) {
    int fd = Files().Open(path, OpenRead);
    if (fd < 0) return {};
    std::string text;
    char buffer[8192];
    for (int64_t got;
         (got = Files().Read(fd, buffer, sizeof buffer)) > 0 && text.size() < (4u << 20);)
        text.append(buffer, static_cast<size_t>(got));
    Files().Close(fd);
    return text;
}

} // namespace

// A path recorded again keeps its place but takes the new data, whatever its kind was. Without
// this, a reinstalled file would still carry its old size and time, and RemoveAll would take it
// for changed.
void InstallRecord::Put(Item item) {
    auto same = std::find_if(items.begin(), items.end(),
                             [&](const Item& i) { return i.path == item.path; });
    if (same != items.end())
        *same = std::move(item);
    else
        items.push_back(std::move(item));
}

// Call this after the last write to the file, since RemoveAll later compares size and time
// exactly. A symbolic link at path is refused rather than followed.
bool InstallRecord::AddFile(const std::string& path) {
    FileStat st;
    if (!Files().LinkStat(path, st) || !st.isRegular) return false;
    Item item;
    item.path = path;
    item.size = st.size;
    item.modifiedNs = st.modifiedNs;
    Put(std::move(item));
    return true;
}

void InstallRecord::AddLink(const std::string& path, const std::string& target) {
    Item item;
    item.kind = Item::Kind::Link;
    item.path = path;
    item.linkTarget = target;
    Put(std::move(item));
}

void InstallRecord::AddFolder(const std::string& path) {
    Item item;
    item.kind = Item::Kind::Folder;
    item.path = path;
    Put(std::move(item));
}

std::string InstallRecord::Text() const {
    std::string text = Header;
    for (const Item& i : items) {
        switch (i.kind) {
        case Item::Kind::File:
            text += "F\t" + std::to_string(i.size) + "\t" + std::to_string(i.modifiedNs) + "\t";
            break;
        case Item::Kind::Link:
            text += "L\t" + Escape(i.linkTarget) + "\t";
            break;
        case Item::Kind::Folder:
            text += "D\t";
            break;
        }
        // The path comes last for all kinds, so Parse can read it from the last field before it
        // looks at the kind.
        text += Escape(i.path) + "\n";
    }
    return text;
}

// One bad line rejects the whole list, so no partial record is returned. The kind and the field
// count must agree: "F", size, time and path make four, a link three, a folder two. If a path
// occurs twice, the later line wins.
std::optional<InstallRecord> InstallRecord::Parse(const std::string& text) {
    if (text.rfind(Header, 0) != 0) return std::nullopt;
    InstallRecord record;
    size_t start = std::char_traits<char>::length(Header);
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) return std::nullopt; // cut off
        std::vector<std::string_view> f = Fields(std::string_view(text).substr(start, end - start));
        start = end + 1;
        Item item;
        std::optional<std::string> path = Unescape(f.back());
        if (!path) return std::nullopt;
        item.path = *path;
        if (f[0] == "F" && f.size() == 4) {
            if (!ReadNumber(f[1], item.size) || !ReadNumber(f[2], item.modifiedNs))
                return std::nullopt;
        } else if (f[0] == "L" && f.size() == 3) {
            item.kind = Item::Kind::Link;
            std::optional<std::string> target = Unescape(f[1]);
            if (!target) return std::nullopt;
            item.linkTarget = *target;
        } else if (f[0] == "D" && f.size() == 2) {
            item.kind = Item::Kind::Folder;
        } else {
            return std::nullopt;
        }
        record.Put(std::move(item));
    }
    return record;
}

std::optional<InstallRecord> InstallRecord::Load(const std::string& folder) {
    std::string path = folder + "/" + FileName;
    FileStat st;
    if (!Files().LinkStat(path, st) || !st.isRegular) return std::nullopt;
    return Parse(ReadSmall(path));
}

bool InstallRecord::Save(const std::string& folder) const {
    // The list on disk goes in first and this object's items after it, so the newer data wins for
    // a shared path. This object itself stays as it was.
    InstallRecord merged = Load(folder).value_or(InstallRecord{});
    for (const Item& i : items) merged.Put(i);
    return ReplaceFileContents(folder + "/" + FileName, merged.Text());
}

InstallRecord::Removal InstallRecord::RemoveAll(const std::string& folder) const {
    Removal removal;
    FileSystem& fs = Files();
    std::vector<std::string> folders;
    for (const Item& i : items) {
        FileStat st;
        bool present = fs.LinkStat(i.path, st);
        switch (i.kind) {
        case Item::Kind::File:
            if (!present) break; // removed by someone already
            // Removal is tried only when the checks before it hold. A file recorded with 120 bytes
            // that now has 130 goes to kept, and so does one whose removal fails.
            if (st.isRegular && st.size == i.size && st.modifiedNs == i.modifiedNs &&
                fs.Remove(i.path))
                ++removal.removed;
            else
                removal.kept.push_back(i.path);
            break;
        case Item::Kind::Link:
            if (!present) break;
            if (st.isSymlink && fs.ReadLink(i.path) == i.linkTarget && fs.Remove(i.path))
                ++removal.removed;
            else
                removal.kept.push_back(i.path);
            break;
        case Item::Kind::Folder:
            folders.push_back(i.path);
            break;
        }
    }
    // The list lies inside the target folder, so it must go before the folders: while it is there,
    // that folder is not empty.
    fs.Remove(folder + "/" + FileName);
    // Deepest first; a folder that is not empty (the user's own files) stays.
    std::sort(folders.begin(), folders.end(),
              [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    // A path is longer than that of any folder above it, so sorting by length puts
    // "/opt/tarqul/lib" (15) before "/opt/tarqul" (11). Folders count in neither removed nor kept.
    for (const std::string& f : folders) fs.RemoveDirectory(f);
    return removal;
}

} // namespace tarquel
