// The control-group folders whose limits bind the process for one
// controller ("cpu", "memory"), as /proc/self/cgroup names its groups: one
// line "id:controllers:path" per hierarchy. The unified hierarchy of cgroup
// v2 ("0::path") holds every controller and is mounted at the cgroup root
// itself; a v1 hierarchy that lists the controller is mounted at
// root/controller. A limit set on any level from the process's own group up
// to the root of its hierarchy applies, so every level is a folder to read.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarquel {

struct CgroupFolder {
    std::string path; // the folder below cgroupRoot
    bool unified;     // cgroup v2: its files are v2's (cpu.max, memory.max)
};

// The folders of every hierarchy of selfCgroupText that holds controller,
// each from the process's group up to its hierarchy's root (inclusive).
// Lines that are not of the form above, or whose path is not absolute, are
// passed over; trailing slashes of cgroupRoot and of the paths are dropped.
std::vector<CgroupFolder> CgroupFolders(std::string_view selfCgroupText,
                                        const std::string& cgroupRoot, std::string_view controller);

} // namespace tarquel
