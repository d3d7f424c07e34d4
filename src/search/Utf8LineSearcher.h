// The line searcher of a UTF-8 window's plain search when no expression
// engine is installed: the lines and the range as LineSearcher walks them,
// each line searched by Utf8Matcher, so that case folding and whole words
// know the letters of every script.
#pragma once

#include "search/LineSearcher.h"
#include "search/Utf8Matcher.h"

namespace tarquel {

class Utf8LineSearcher final : public LineSearcher {
public:
    // As LineSearcher; pattern is UTF-8.
    Utf8LineSearcher(const LineStore& lines, std::string_view pattern, int32_t endLine,
                     int endColumn, bool matchCase, bool backwards, bool wholeWords);

    bool FindNextInLines(int32_t& line, int& column, int& hitLength) override;

private:
    const LineStore& store;
    Utf8Matcher matcher;
};

} // namespace tarquel
