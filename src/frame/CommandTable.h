// The frame's own commands by number. The frame adds the handlers of its
// file, mode and window commands first; then each subsystem (search, hex,
// global search, printing, groups, external programs, help, settings
// dialogs) adds those of its commands when the frame is built, and may
// replace or take over one of the frame's. A frame command runs only
// through this table.
#pragma once

#include <functional>
#include <map>

namespace tarquel {

class CommandTable {
public:
    using Handler = std::function<void(int command)>;

    // Adds or replaces the handler of one command or of the range first..last.
    void Add(int command, Handler handler) { Add(command, command, std::move(handler)); }
    void Add(int first, int last, Handler handler) {
        for (int id = first; id <= last; ++id) handlers[id] = handler;
    }
    bool Has(int command) const { return handlers.count(command) != 0; }
    // The handler of a command (empty when none), so that a subsystem can
    // take a command over for its own window kind and leave the rest to it.
    Handler Find(int command) const {
        auto it = handlers.find(command);
        return it == handlers.end() ? Handler() : it->second;
    }
    // Runs the command's handler; false when none is registered.
    bool Run(int command) const {
        auto it = handlers.find(command);
        if (it == handlers.end()) return false;
        it->second(command);
        return true;
    }

private:
    std::map<int, Handler> handlers;
};

} // namespace tarquel
