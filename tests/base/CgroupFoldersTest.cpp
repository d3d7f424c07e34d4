#include "base/CgroupFolders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarquel {
namespace {

// Each folder as "v2 PATH" or "v1 PATH", in the order given.
std::vector<std::string> Folders(const char* self, const char* root, const char* controller) {
    std::vector<std::string> listed;
    for (const CgroupFolder& folder : CgroupFolders(self, root, controller))
        listed.push_back((folder.unified ? "v2 " : "v1 ") + folder.path);
    return listed;
}

TEST(CgroupFolders, EveryLevelOfEveryHierarchyThatHoldsTheController) {
    struct Case {
        const char* self;
        const char* root;
        const char* controller;
        std::vector<std::string> folders;
    };
    const std::vector<Case> cases = {
        // v2: the unified hierarchy holds every controller, at the root.
        {"0::/user.slice/app.scope\n",
         "/cg",
         "cpu",
         {"v2 /cg/user.slice/app.scope", "v2 /cg/user.slice", "v2 /cg"}},
        {"0::/\n", "/cg/", "memory", {"v2 /cg"}},
        {"0::/a/b/\n", "/cg", "memory", {"v2 /cg/a/b", "v2 /cg/a", "v2 /cg"}},
        // v1: only the hierarchies listing the controller, below root/controller.
        {"5:memory:/docker/abc\n3:cpu,cpuacct:/docker/abc\n",
         "/cg",
         "cpu",
         {"v1 /cg/cpu/docker/abc", "v1 /cg/cpu/docker", "v1 /cg/cpu"}},
        {"5:memory:/docker/abc\n3:cpu,cpuacct:/docker/abc\n",
         "/cg",
         "memory",
         {"v1 /cg/memory/docker/abc", "v1 /cg/memory/docker", "v1 /cg/memory"}},
        {"3:cpuacct,cpu:/x", "/cg", "cpu", {"v1 /cg/cpu/x", "v1 /cg/cpu"}},
        // "cpuset" and "cpuacct" are other controllers, not "cpu".
        {"2:cpuset:/x\n4:cpuacct:/x\n", "/cg", "cpu", {}},
        // A hybrid system: a v1 controller and the unified hierarchy.
        {"4:memory:/m\n0::/u\n",
         "/cg",
         "memory",
         {"v1 /cg/memory/m", "v1 /cg/memory", "v2 /cg/u", "v2 /cg"}},
        // Named v1 hierarchies, malformed and relative lines are passed over.
        {"1:name=systemd:/user\nnonsense\n7:memory\n6:memory:relative\n\n", "/cg", "memory", {}},
        {"", "/cg", "cpu", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Folders(c.self, c.root, c.controller), c.folders)
            << c.self << " / " << c.controller;
}

} // namespace
} // namespace tarquel
