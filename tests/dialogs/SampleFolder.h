// A temporary folder for the file dialog tests, made the current directory
// while it lives: a.txt, b.TXT, c.ini, d.c, .hidden.txt, noext and sub/e.txt.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace tarquel {

class SampleFolder {
public:
    SampleFolder() {
        char pattern[] = "/tmp/tq-chooser-XXXXXX";
        if (!mkdtemp(pattern)) std::abort();
        root = pattern;
        for (const char* name : {"a.txt", "b.TXT", "c.ini", "d.c", ".hidden.txt", "noext"})
            std::ofstream(root + "/" + name) << "x";
        std::filesystem::create_directory(root + "/sub");
        std::ofstream(root + "/sub/e.txt") << "x";
        saved = std::filesystem::current_path();
        std::filesystem::current_path(root);
    }
    ~SampleFolder() {
        std::error_code ignored;
        std::filesystem::current_path(saved, ignored);
        std::filesystem::remove_all(root, ignored);
    }
    SampleFolder(const SampleFolder&) = delete;
    SampleFolder& operator=(const SampleFolder&) = delete;

    std::string root;

private:
    std::filesystem::path saved;
};

} // namespace tarquel
