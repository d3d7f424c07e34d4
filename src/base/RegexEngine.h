// The optional regular-expression engine. The program runs without it: then
// InstalledRegexEngine() is null, every regular-expression option is hidden
// and stored options are cleared. The engine is filled in at start by the
// loadable expression module; tests install their own.
//
// Hits are reported as the engine's match table always was: 1-based start and
// inclusive end positions within the buffer that was run, in ascending order
// of start. Buffers are bytes in the window's code page (no UTF mode unless
// the pattern was compiled for UTF-8).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tarquel {

struct RegexFlags {
    bool ignoreCase = false; // fold case by the code page's tables
    bool wholeWords = false; // a hit must not touch word characters on either side
    bool utf8 = false;       // pattern and subject are UTF-8 (UTF-8 windows only)
    // Pattern and subject are DOS bytes (code page 850): case and word
    // characters by that set's tables, as the plain search has them.
    bool oem = false;
};

struct RegexHit {
    int64_t start = 0; // 1-based position of the first byte
    int64_t end = 0; // 1-based position of the last byte (end >= start - 1; an empty hit has end ==
                     // start - 1)
};

enum class RegexRunStatus {
    Ok,         // the hits (possibly none) are in the table
    TooComplex, // a match, depth or heap limit stopped the engine; the table holds the hits before
                // it
    Failed      // any other engine failure (invalid subject in UTF mode, no memory)
};

class CompiledRegex {
public:
    virtual ~CompiledRegex() = default;
    // Appends every non-overlapping hit of the pattern in data[0, length) to
    // hits, in ascending order of start, at most maxHits of them.
    [[nodiscard]] virtual RegexRunStatus Run(const char* data, size_t length,
                                             std::vector<RegexHit>& hits,
                                             size_t maxHits = SIZE_MAX) const = 0;
    // Bytes that every hit contains (compared without regard to case when
    // the expression ignores case), or empty when the engine cannot tell.
    // Searchers skip buffers without them and never run the engine there.
    virtual std::string RequiredLiteral() const { return {}; }
};

struct [[nodiscard]] RegexCompileResult {
    std::unique_ptr<CompiledRegex> regex; // null when the pattern was refused
    int errorCode = 0;                    // the engine's code; kept, never interpreted
    size_t errorOffset = 0;               // where in the pattern the engine stopped
};

class RegexEngine {
public:
    virtual ~RegexEngine() = default;
    [[nodiscard]] virtual RegexCompileResult Compile(std::string_view pattern,
                                                     const RegexFlags& flags) const = 0;
};

// The engine in use, or null when none is available. The installer keeps
// ownership; passing null uninstalls.
RegexEngine* InstalledRegexEngine();
void InstallRegexEngine(RegexEngine* engine);

} // namespace tarquel
