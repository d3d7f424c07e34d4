// Header and footer lines: a template with the codes &N (file name), &D
// (date), &U or &T (time) and &S or &P (page number), letters in either case,
// is expanded once when a print job starts; the page number is put in on
// every page.
#pragma once

#include "base/Clock.h"

#include <string>
#include <string_view>

namespace tarquel {

struct ExpandedTemplate {
    std::string text;      // UTF-8; empty = no line
    int pagePosition = -1; // byte index of the page number in text, -1 = none

    bool Empty() const { return text.empty(); }
    // The line for one page: the page number written where the code stood.
    std::string ForPage(int pageNumber) const;
};

// The most characters an expanded line holds (further text is dropped).
inline constexpr size_t ExpandedTemplateLimit = 100;

// Expands tmpl for the document at path, with the date and time now. &N gives
// the part of the path after its last "/" (in capitals in the short-name
// mode); "&" followed by any other character stays as it is, and the
// character after it is ordinary text ("&&D" is "&" and the date). With
// several page codes the last one is the page position.
ExpandedTemplate ExpandTemplate(std::string_view tmpl, std::string_view path, const LocalTime& now);

} // namespace tarquel
