// The seam through which the program starts other programs: an external
// program of the "&Anwendung" menu with its argument list, and the program
// the desktop associates with a file. Neither ever goes through a shell, and
// both return at once (the started program runs on its own). The program
// installs the Qt service (platform/QtProgramStarter); tests install a
// recording fake.
#pragma once

#include <string>
#include <vector>

namespace tarquel {

// Results of StartAssociated, numbered so that one test tells success:
// above 32 success, 31 no program is associated with the file, anything else
// up to 32 the file could not be handed on.
enum AssociationResult : int {
    AssociationStarted = 33,
    AssociationNone = 31,
    AssociationFailed = 2,
};

class ProgramStarter {
public:
    virtual ~ProgramStarter() = default;
    // Runs program (a path, or a name looked up in PATH) with exactly these
    // arguments in directory (empty: the current one). False with a reason
    // when the program could not be started.
    virtual bool StartDetached(const std::string& program,
                               const std::vector<std::string>& arguments,
                               const std::string& directory, std::string& reason) = 0;
    // Opens the file with the program associated with it; an AssociationResult.
    virtual int StartAssociated(const std::string& file) = 0;
};

namespace detail {
// Used when no service is installed: starts nothing.
class NoProgramStarter final : public ProgramStarter {
public:
    bool StartDetached(const std::string&, const std::vector<std::string>&, const std::string&,
                       std::string& reason) override {
        reason = "Programme können hier nicht gestartet werden.";
        return false;
    }
    int StartAssociated(const std::string&) override { return AssociationFailed; }
};

inline ProgramStarter*& InstalledStarter() {
    static ProgramStarter* installed = nullptr;
    return installed;
}
} // namespace detail

// The starter in use.
inline ProgramStarter& Starter() {
    static detail::NoProgramStarter fallback;
    ProgramStarter* installed = detail::InstalledStarter();
    return installed ? *installed : fallback;
}

// Installs starter (not owned); nullptr restores the fallback.
inline void SetStarter(ProgramStarter* starter) {
    detail::InstalledStarter() = starter;
}

} // namespace tarquel
