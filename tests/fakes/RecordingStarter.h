// A program starter for tests: records every start and answers with the
// results the test set, so that no program is ever run.
#pragma once

#include "base/ProgramStarter.h"

#include <string>
#include <vector>

namespace tarquel {

class RecordingStarter final : public ProgramStarter {
public:
    struct Start {
        std::string program;
        std::vector<std::string> arguments;
        std::string directory;
    };

    RecordingStarter() : previous(detail::InstalledStarter()) { SetStarter(this); }
    ~RecordingStarter() override { SetStarter(previous); }
    RecordingStarter(const RecordingStarter&) = delete;
    RecordingStarter& operator=(const RecordingStarter&) = delete;

    bool StartDetached(const std::string& program, const std::vector<std::string>& arguments,
                       const std::string& directory, std::string& reason) override {
        starts.push_back({program, arguments, directory});
        reason = failReason;
        return failReason.empty();
    }
    int StartAssociated(const std::string& file) override {
        associated.push_back(file);
        return associationResult;
    }

    std::vector<Start> starts;
    std::vector<std::string> associated;
    std::string failReason; // not empty: starts fail with it
    int associationResult = AssociationStarted;

private:
    ProgramStarter* previous;
};

} // namespace tarquel
