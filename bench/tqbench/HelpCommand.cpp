// tqbench help: a help file read and indexed as the first Ctrl+F1 reads it,
// then the keyword lookups and the contents that the viewer asks for.
#include "BenchCommand.h"

#include "help/HelpCollection.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace tarquel::bench {

namespace {

int Help(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: tqbench help FILE WORD\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string text = bytes.str();
    double start = Now();
    HelpParseError error;
    std::optional<HelpCollection> help = HelpCollection::Parse(text, &error);
    double parsed = Now();
    if (!help) {
        std::printf("status=invalid line=%zu\n", error.line);
        return 1;
    }
    size_t hits = help->KeywordsStartingWith(argv[2]).size();
    size_t all = help->KeywordsStartingWith("").size();
    size_t contents = help->Contents().size();
    double done = Now();
    std::printf("topics=%zu keywords=%zu hits=%zu contents=%zu read=%.3f lookups=%.3f "
                "seconds=%.3f\n",
                help->Topics().size(), all, hits, contents, parsed - start, done - parsed,
                done - start);
    return 0;
}

BenchCommandRegistration helpCommand("help", "FILE WORD", Help);

} // namespace

} // namespace tarquel::bench
