// tqbench print: handed on to tqprintbench beside this program, which alone
// links Qt; so the other commands start without loading the window
// system's libraries (about 10 ms of every whole-process figure).
#include "BenchCommand.h"

#include "search/RegexModule.h"

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace tarquel::bench {

namespace {

int ForwardPrint(int argc, char** argv) {
    const std::string folder = ProgramFolder();
    if (folder.empty()) {
        std::fprintf(stderr, "the program's folder cannot be told\n");
        return 1;
    }
    // Only the program beside this one, never one found on the path.
    std::string program = folder + "tqprintbench";
    std::vector<char*> args{program.data()};
    for (int i = 0; i < argc; ++i) args.push_back(argv[i]); // argv[0] is "print"
    args.push_back(nullptr);
    ::execv(program.c_str(), args.data());
    std::perror(program.c_str());
    return 1;
}

BenchCommandRegistration printCommand("print", "FILE OUT.pdf", ForwardPrint);

} // namespace

} // namespace tarquel::bench
