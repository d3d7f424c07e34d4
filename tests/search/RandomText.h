// Repeatable random numbers and texts of a few letters for the tests that
// compare two ways of searching on many generated documents.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tarquel::test {

class RandomText {
public:
    RandomText(uint32_t seed, std::string_view letters) : seed(seed), letters(letters) {}

    // 0 .. below - 1.
    uint32_t Next(uint32_t below) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % below;
    }
    std::string Text(uint32_t length) {
        std::string text;
        for (uint32_t i = 0; i < length; ++i)
            text += letters[Next(static_cast<uint32_t>(letters.size()))];
        return text;
    }

private:
    uint32_t seed;
    std::string letters;
};

} // namespace tarquel::test
