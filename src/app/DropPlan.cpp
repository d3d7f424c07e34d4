/*
 * Filters the dropped paths into a plan, leaving out folders and empty names, and then lets Shift
 * decide the action before single-window mode and Ctrl are looked at.
 */
#include "app/DropPlan.h"

#include "base/WindowKind.h"
#include "fs/FileSystemLayer.h"

namespace tarquel {

DropPlan PlanDrop(const std::vector<std::string>& paths, bool shift, bool control, int activeKind,
                  bool singleWindow, bool withLongNames) {
    DropPlan plan;
    for (const std::string& path : paths) {
        if (path.empty() || DirectoryExists(path)) continue;
        std::string name = path;
        std::string spelt;
        if (withLongNames && ToLongName(name, spelt)) name = spelt;
        plan.files.push_back(name);
    }
    if (plan.files.empty()) return plan;
    // With Shift held and no text window active, the action stays Nothing although files is
    // filled.
    if (shift) {
        if (activeKind == KindText) plan.action = DropPlan::Action::InsertIntoActive;
        return plan;
    }
    plan.action = DropPlan::Action::Open;
    plan.endSingleWindow = singleWindow && plan.files.size() > 1;
    plan.asHex = control;
    return plan;
}

} // namespace tarquel
