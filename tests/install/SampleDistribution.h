// A distribution folder holding every file of the installer's list (each with
// bytes of its own), an empty home folder and a desktop menu that shows the
// given category, all in a temporary folder.
#pragma once

#include "install/InstallStrings.h"
#include "install/Installation.h"

#include "fakes/TempFiles.h"

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>

namespace tarquel::test {

struct SampleDistribution {
    TempDir root;
    std::string dist = root / "dist";
    std::string home = root / "home";
    std::map<std::string, std::string> contents; // source path -> bytes

    explicit SampleDistribution(const std::string& menuCategory) {
        std::filesystem::create_directories(dist);
        std::filesystem::create_directories(home);
        std::filesystem::create_directories(root / "xdg/menus");
        WriteAll(root / "xdg/menus/applications.menu",
                 "<Menu><Name>Applications</Name><Include><Category>" + menuCategory +
                     "</Category></Include></Menu>");
        InstallPlaces names = MakePlaces("/t", "/s", dist);
        for (const std::string& entry : InstallFileEntries()) {
            std::string source = SourceOf(ResolveEntry(entry, names), dist);
            std::string bytes = "bytes of " + entry + "\n";
            WriteAll(source, bytes);
            contents[source] = bytes;
        }
        ::chmod((dist + "/tarqul").c_str(), 0755);
    }

    InstallEnvironment Env() const {
        InstallEnvironment env;
        env.home = home;
        env.configDirs = root / "xdg";
        env.sourceFolder = dist;
        return env;
    }
};

} // namespace tarquel::test
