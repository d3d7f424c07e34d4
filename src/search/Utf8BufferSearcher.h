// The buffer searcher of UTF-8 text without an expression: the same stepping
// through one buffer as BufferSearcher's plain search, with the character
// rules of Utf8Matcher (folding and word characters of any script). Hit
// lengths follow the text, which may differ from the pattern's.
#pragma once

#include "search/BufferSearcher.h"
#include "search/Utf8Matcher.h"

#include <memory>

namespace tarquel {

class Utf8BufferSearcher final : public BufferSearcher {
public:
    Utf8BufferSearcher(std::string_view pattern, bool matchCase, bool backwards, bool wholeWords);

    const char* SetText(const char* buffer, size_t length) override;
    const char* FindNextInBuffer() override;
    // Folding and words of any script: the pattern's bytes do not decide.
    const ByteScan* Prefilter() const override { return nullptr; }

private:
    Utf8Matcher matcher;
};

// The searcher for a UTF-8 pattern in UTF-8 text: an expression in the
// engine's UTF mode, or plain text by Utf8BufferSearcher.
std::unique_ptr<BufferSearcher> MakeUtf8Searcher(std::string_view pattern, bool matchCase,
                                                 bool backwards, bool wholeWords, bool regex);

} // namespace tarquel
