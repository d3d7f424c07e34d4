// A help file is outside input (the user's additional help file): reading it
// must never crash, and the page made from any topic may hold only the
// program's own tags, with links only to topics of the collection.
#include "help/HelpCollection.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace tarquel;

namespace {

const char* const Tags[] = {"h2>",  "/h2>", "h3>",  "/h3>", "p>",  "/p>", "ul>",
                            "/ul>", "li>",  "/li>", "b>",   "/b>", "/a>", "a href=\"topic:"};

void CheckPage(const HelpCollection& c, const std::string& html) {
    for (size_t at = html.find('<'); at != std::string::npos; at = html.find('<', at + 1)) {
        std::string_view rest = std::string_view(html).substr(at + 1);
        bool known = false;
        for (const char* tag : Tags) known = known || rest.starts_with(tag);
        if (!known) std::abort();
        if (rest.starts_with("a href=\"topic:")) {
            std::string_view id = rest.substr(14);
            id = id.substr(0, id.find('"'));
            if (!c.Find(id)) std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<HelpCollection> c = HelpCollection::Parse(text);
    if (!c) return 0;
    for (const HelpTopic& t : c->Topics()) CheckPage(*c, c->TopicHtml(t));
    // The contents hold every topic exactly once.
    size_t entries = 0;
    for (const HelpCollection::ContentsEntry& e : c->Contents()) entries += 1 + e.children.size();
    if (entries != c->Topics().size()) std::abort();
    const std::string& first = c->Topics().front().title;
    if (c->KeywordsStartingWith(first.substr(0, 3)).empty()) std::abort();
    return 0;
}
