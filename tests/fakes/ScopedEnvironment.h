// Environment variables changed for the life of the object: each one is put
// back as it was (or removed again) when the object goes, so a test can
// point the program's folders and switches elsewhere without leaking them
// into the next test. Header-only and standard library only.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

namespace tarquel::test {

class ScopedEnvironment {
public:
    ScopedEnvironment() = default;
    ScopedEnvironment(const char* name, const std::string& value) { Set(name, value); }
    ~ScopedEnvironment() {
        for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
            if (it->had)
                ::setenv(it->name.c_str(), it->value.c_str(), 1);
            else
                ::unsetenv(it->name.c_str());
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

    void Set(const char* name, const std::string& value) {
        Save(name);
        ::setenv(name, value.c_str(), 1);
    }
    void Unset(const char* name) {
        Save(name);
        ::unsetenv(name);
    }

private:
    struct Saved {
        std::string name;
        bool had;
        std::string value;
    };
    void Save(const char* name) {
        const char* old = std::getenv(name);
        saved.push_back({name, old != nullptr, old ? old : ""});
    }
    std::vector<Saved> saved;
};

} // namespace tarquel::test
