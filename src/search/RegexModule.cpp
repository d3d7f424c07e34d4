/*
 * Locates the running executable's directory and takes an expression engine from a shared object
 * in a given folder, handing it to the engine registry that later calls check first.
 */
#include "search/RegexModule.h"

#include "base/RegexEngine.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>

namespace tarquel {

std::string ProgramFolder() {
    char path[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    // readlink adds no terminating zero, so the length comes from its result.
    if (n <= 0) return {};
    std::string text(path, static_cast<size_t>(n));
    size_t slash = text.rfind('/');
    // "/opt/app/prog" gives "/opt/app/".
    return slash == std::string::npos ? std::string() : text.substr(0, slash + 1);
}

bool LoadRegexModule(const std::string& folder) {
    if (InstalledRegexEngine()) return true;
    if (folder.empty()) return false;
    std::string path = folder;
    if (path.back() != '/') path.push_back('/');
    path += RegexModuleName;
    // Only an absolute path: never a search of the library path.
    if (path.front() != '/') return false;
    // RTLD_NOW makes unresolved symbols fail here instead of during a later engine call.
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) return false;
    using Entry = RegexEngine* (*)();
    auto entry = reinterpret_cast<Entry>(::dlsym(module, "TarquelRegexEngine"));
    RegexEngine* engine = entry ? entry() : nullptr;
    // Nothing is installed on failure, so a later call tries again.
    if (!engine) {
        ::dlclose(module);
        return false;
    }
    InstallRegexEngine(engine);
    return true;
}

} // namespace tarquel
