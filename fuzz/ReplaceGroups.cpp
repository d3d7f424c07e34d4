// The multiple-replace groups in the settings file: any bytes are read as
// the file, the groups are written back into an empty file and read again.
// The second reading must give exactly the groups of the first.
#include "search/ReplaceGroups.h"
#include "settings/Profile.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace tarquel;

namespace {
bool Same(const ReplaceGroupList& a, const ReplaceGroupList& b) {
    if (a.Count() != b.Count()) return false;
    for (size_t i = 0; i < a.Count(); ++i) {
        const ReplaceGroup& x = a.groups[i];
        const ReplaceGroup& y = b.groups[i];
        if (x.groupName != y.groupName || x.entries != y.entries ||
            x.groupOptions.StoredOptions() != y.groupOptions.StoredOptions())
            return false;
    }
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Profile file;
    file.Parse(std::string(reinterpret_cast<const char*>(data), size));
    ReplaceGroupList first;
    if (!LoadReplaceGroups(file, first)) std::abort();
    // Names and terms that the file format cannot hold (line breaks, zero
    // bytes) are refused by the profile and cannot come out of a file.
    first.groupsChanged = true;
    Profile written;
    SaveReplaceGroups(written, first);
    Profile reread;
    reread.Parse(written.Serialise());
    ReplaceGroupList second;
    if (!LoadReplaceGroups(reread, second) || !Same(first, second)) std::abort();
    return 0;
}
