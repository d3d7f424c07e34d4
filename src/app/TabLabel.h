// What a document's tab shows: the file name without its folder (the whole
// title for a result window and an untitled document), with the "geändert"
// mark while the document has unsaved changes; the tooltip names the whole
// path.
#pragma once

#include <string>
#include <string_view>

namespace tarquel {

struct TabLabel {
    std::string text;
    std::string toolTip;
};

// wholeTitle: a result window, whose title is no file name.
TabLabel TabLabelFor(std::string_view shownTitle, bool modified, bool wholeTitle);

} // namespace tarquel
