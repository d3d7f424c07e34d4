// What one installation wrote, kept in its target folder as
// "tarqul-install.list", so that "Deinstallieren" removes exactly that: the
// files (each with the size and time it had when written, so a file changed
// since, such as settings the editor has rewritten, stays), the symbolic
// links (removed while they still point where they were made to) and the
// folders the installation made (removed when empty). Nothing else is
// touched. Installing into the same folder again adds to the list.
//
// One line per item, fields separated by tabs, in a path '\' as "\\", tab as
// "\t" and line feed as "\n":
//   F <size> <modified ns> <path>
//   L <link target> <path>
//   D <path>
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarquel {

class InstallRecord {
public:
    static constexpr const char* FileName = "tarqul-install.list";

    struct Item {
        enum class Kind { File, Link, Folder };
        Kind kind = Kind::File;
        std::string path;
        int64_t size = 0;
        int64_t modifiedNs = 0;
        std::string linkTarget;
        bool operator==(const Item&) const = default;
    };

    struct Removal {
        int removed = 0;
        std::vector<std::string> kept; // changed since, or could not be removed
    };

    // Records path as written now (its size and time as it is); false when
    // it cannot be read.
    bool AddFile(const std::string& path);
    void AddLink(const std::string& path, const std::string& target);
    void AddFolder(const std::string& path);

    std::string Text() const;
    // Nothing when text is not such a list.
    static std::optional<InstallRecord> Parse(const std::string& text);

    // The list in folder (empty when there is none or it is not readable).
    static std::optional<InstallRecord> Load(const std::string& folder);
    // Writes the list into folder, merged with the one that is there.
    bool Save(const std::string& folder) const;

    // Removes what was recorded and is unchanged, folders last and deepest
    // first, then the list itself (and folder when it is empty then).
    Removal RemoveAll(const std::string& folder) const;

    const std::vector<Item>& Items() const { return items; }

private:
    void Put(Item item); // replaces an item of the same path

    std::vector<Item> items;
};

} // namespace tarquel
