/*
 * Builds a tab's text and tooltip from one title, adding the same mark to both when the document
 * is modified.
 */
#include "app/TabLabel.h"

#include "app/FileNames.h"

namespace tarquel {

TabLabel TabLabelFor(std::string_view shownTitle, bool modified, bool wholeTitle) {
    TabLabel label;
    std::string_view name = wholeTitle ? shownTitle : FilePart(shownTitle);
    // When FilePart yields nothing, the full title keeps the tab from being blank.
    label.text = std::string(name.empty() ? shownTitle : name);
    label.toolTip = std::string(shownTitle);
    if (modified) {
        label.text += " (geändert)";
        label.toolTip += " (geändert)";
    }
    return label;
}

} // namespace tarquel
