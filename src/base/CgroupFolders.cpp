/*
 * Works on text alone: it splits the input into lines and each line at its first two colons, so a
 * path may itself contain colons. A line that qualifies yields one folder per level, made by
 * cutting the group path at its last slash until nothing is left. The file system is not asked, so
 * a returned folder need not exist.
 */
#include "base/CgroupFolders.h"

namespace tarquel {

namespace {

// Whether the comma-separated list names controller.
bool Lists(std::string_view controllers, std::string_view controller) {
    // Whole items are compared, so "cpu" is not found in "cpuset,cpuacct".
    for (std::size_t at = 0; at <= controllers.size();) {
        std::size_t comma = controllers.find(',', at);
        if (comma == std::string_view::npos) comma = controllers.size();
        if (controllers.substr(at, comma - at) == controller) return true;
        at = comma + 1;
    }
    return false;
}

std::string WithoutTrailingSlashes(std::string_view text) {
    while (!text.empty() && text.back() == '/') text.remove_suffix(1);
    return std::string(text);
}

} // namespace

std::vector<CgroupFolder> CgroupFolders(std::string_view selfCgroupText,
                                        const std::string& cgroupRoot,
                                        std::string_view controller) {
    std::vector<CgroupFolder> folders;
    const std::string root = WithoutTrailingSlashes(cgroupRoot);
    for (std::size_t at = 0; at < selfCgroupText.size();) {
        std::size_t end = selfCgroupText.find('\n', at);
        if (end == std::string_view::npos) end = selfCgroupText.size();
        std::string_view line = selfCgroupText.substr(at, end - at);
        at = end + 1;
        std::size_t first = line.find(':');
        std::size_t second = first == std::string_view::npos ? first : line.find(':', first + 1);
        if (second == std::string_view::npos) continue;
        std::string_view controllers = line.substr(first + 1, second - first - 1);
        std::string_view path = line.substr(second + 1);
        if (path.empty() || path[0] != '/') continue;
        bool unified = line.substr(0, first) == "0" && controllers.empty();
        if (!unified && !Lists(controllers, controller)) continue;
        std::string base = unified ? root : root + "/" + std::string(controller);
        std::string group = WithoutTrailingSlashes(path);
        // Innermost first: "/a/b" gives base/a/b, base/a and base. A path of "/" is already empty
        // here and gives base alone. A group that is not empty starts with a slash, so rfind finds
        // one.
        for (;;) {
            folders.push_back({base + group, unified});
            if (group.empty()) break;
            group.erase(group.rfind('/'));
        }
    }
    return folders;
}

} // namespace tarquel
