// The program starter of the running program: QProcess::startDetached with
// the argument list as it is (no shell), and the desktop's association of a
// file through xdg-mime and QDesktopServices (xdg-open with the file's URL
// as its one argument).
#pragma once

#include "base/ProgramStarter.h"

namespace tarquel {

class QtProgramStarter final : public ProgramStarter {
public:
    bool StartDetached(const std::string& program, const std::vector<std::string>& arguments,
                       const std::string& directory, std::string& reason) override;
    int StartAssociated(const std::string& file) override;
};

} // namespace tarquel
