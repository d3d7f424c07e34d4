/*
 * Reads a help text into topics and answers questions about them: lookup by id, keyword search,
 * links, a table of contents and a topic's HTML. Parse goes through the text once, line by line,
 * then builds the keyword index; a failure gives no collection at all. Topics are stored in file
 * order, and topicOfId maps each id to a position in that vector. The later methods rely on what
 * Parse has checked: at least one topic, unique ids and a contents id that, if given, exists.
 */
#include "help/HelpCollection.h"

#include "base/MarkupText.h"
#include "base/Utf8Fold.h"

#include <algorithm>
#include <unordered_set>

namespace tarquel {
namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    // A carriage return is removed at the end only. The result is a view into the caller's text
    // and lives no longer than that.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// 1 to 40 ASCII letters, digits or hyphens. An id can thus contain neither the blank that ends it
// in a heading nor the '|' or ']' that ends it in a link.
bool ValidId(std::string_view id) {
    if (id.empty() || id.size() > 40) return false;
    return std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
               c == '-';
    });
}

// "@name rest" -> name and rest; false when the line is no directive.
bool Directive(std::string_view line, std::string_view& name, std::string_view& rest) {
    if (line.empty() || line.front() != '@') return false;
    // For "@stichwort Drucken; Seite" the blank is at 10, so the name is the 9 characters from 1
    // and the rest "Drucken; Seite". Without a blank the name runs to the end and the rest is
    // empty.
    size_t end = line.find_first_of(" \t");
    name = line.substr(1, end == std::string_view::npos ? end : end - 1);
    rest = end == std::string_view::npos ? std::string_view{} : Trim(line.substr(end));
    return true;
}

} // namespace

// Stops at the first error. Its line counts from 1; 0 stands for an error that belongs to no
// single line. error may be null when the caller does not want the reason.
std::optional<HelpCollection> HelpCollection::Parse(std::string_view text, HelpParseError* error) {
    auto fail = [&](size_t line, std::string what) -> std::optional<HelpCollection> {
        if (error) *error = HelpParseError{line, std::move(what)};
        return std::nullopt;
    };
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    HelpCollection c;
    HelpTopic* current = nullptr;
    size_t lineNo = 0;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        pos = end + 1;
        ++lineNo;
        if (line.find('\0') != std::string_view::npos) return fail(lineNo, "Nullzeichen");
        // "#" starts a comment line; "##" starts a subheading of a topic.
        if (line.starts_with("#") && !line.starts_with("##")) continue;
        if (line.starts_with("= ")) {
            std::string_view head = Trim(line.substr(2));
            // "= druck Seiten drucken" gives the id "druck" and the title "Seiten drucken"; blanks
            // inside the title stay.
            size_t blank = head.find_first_of(" \t");
            std::string_view id = head.substr(0, blank);
            std::string_view title =
                blank == std::string_view::npos ? std::string_view{} : Trim(head.substr(blank));
            if (!ValidId(id)) return fail(lineNo, "ungültige Themen-Kennung");
            if (title.empty()) return fail(lineNo, "Thema ohne Titel");
            // The size before push_back is the position the new topic will get. emplace refuses an
            // id that is already there, which is how duplicates are found.
            if (!c.topicOfId.emplace(std::string(id), c.topics.size()).second)
                return fail(lineNo, "Themen-Kennung doppelt");
            c.topics.push_back(HelpTopic{std::string(id), std::string(title), {}, {}});
            // Taken anew after each push_back, since growing the vector may move the topics and
            // leave the old pointer dangling.
            current = &c.topics.back();
            continue;
        }
        std::string_view name, rest;
        if (Directive(line, name, rest)) {
            // "titel" and "inhalt" count only before the first topic, "stichwort" only within one.
            // Elsewhere they fail like unknown names, so a body line cannot begin with '@'.
            if (name == "titel" && !current) {
                c.title = rest;
            } else if (name == "inhalt" && !current) {
                c.contentsId = rest;
            } else if (name == "stichwort" && current) {
                size_t start = 0;
                // Splits at semicolons and drops empty pieces: "Drucken; ;Seite" gives two
                // keywords.
                while (start <= rest.size()) {
                    size_t semi = rest.find(';', start);
                    if (semi == std::string_view::npos) semi = rest.size();
                    std::string_view word = Trim(rest.substr(start, semi - start));
                    if (!word.empty()) current->keywords.emplace_back(word);
                    start = semi + 1;
                }
            } else {
                return fail(lineNo, "unbekannte Anweisung @" + std::string(name));
            }
            continue;
        }
        if (!current) {
            if (Trim(line).empty()) continue;
            return fail(lineNo, "Text vor dem ersten Thema");
        }
        // The line is kept with its indentation, which TopicHtml needs to recognise the
        // continuation of a list item.
        current->body += line;
        current->body += '\n';
    }
    // ContentsTopic falls back to the first topic and so depends on there being one.
    if (c.topics.empty()) return fail(lineNo, "keine Themen");
    // Can be checked only now, as the directive stands before the topics it may name.
    if (!c.contentsId.empty() && !c.Find(c.contentsId))
        return fail(0, "@inhalt nennt kein vorhandenes Thema");
    c.BuildKeywordIndex();
    return c;
}

// The id must match exactly, including case. The pointer leads into the collection's own vector
// and is valid only as long as that is.
const HelpTopic* HelpCollection::Find(std::string_view id) const {
    auto found = topicOfId.find(std::string(id));
    return found == topicOfId.end() ? nullptr : &topics[found->second];
}

const HelpTopic& HelpCollection::ContentsTopic() const {
    if (const HelpTopic* t = Find(contentsId)) return *t;
    return topics.front();
}

// Titles are indexed like keywords. The result is two parallel vectors, folded keys and the hits
// to show, where equal positions belong together; they must be changed together.
void HelpCollection::BuildKeywordIndex() {
    struct Entry {
        std::string key;
        size_t order; // file order, so that equal keys keep it
        KeywordHit hit;
    };
    std::vector<Entry> all;
    for (const HelpTopic& t : topics) {
        all.push_back({FoldUtf8Case(t.title), all.size(), {t.title, t.id}});
        for (const std::string& k : t.keywords)
            all.push_back({FoldUtf8Case(k), all.size(), {k, t.id}});
    }
    // If topic a has the title "Drucken" and a keyword folding to the same key, they get the
    // orders 0 and 1, and b's equal title 2. The loop below then drops 1 and keeps a's title
    // spelling, followed by b.
    std::sort(all.begin(), all.end(), [](const Entry& a, const Entry& b) {
        return a.key != b.key ? a.key < b.key : a.order < b.order;
    });
    keywords.clear();
    folded.clear();
    keywords.reserve(all.size());
    folded.reserve(all.size());
    for (Entry& e : all) {
        // The same keyword for the same topic once. A topic's entries are
        // next to each other in file order, so a repeat follows its first.
        if (!folded.empty() && folded.back() == e.key && keywords.back().topicId == e.hit.topicId)
            continue;
        folded.push_back(std::move(e.key));
        keywords.push_back(std::move(e.hit));
    }
}

std::vector<HelpCollection::KeywordHit> HelpCollection::Keywords() const {
    return keywords;
}

std::vector<HelpCollection::KeywordHit>
HelpCollection::KeywordsStartingWith(std::string_view prefix) const {
    std::string wanted = FoldUtf8Case(Trim(prefix));
    // Keys sharing a prefix lie side by side in the sorted list, beginning at the first one not
    // less than it. Among "datei", "drucken", "druckrand" and "seite", "druck" finds positions 1
    // and 2. An empty prefix gives all keywords.
    auto first = std::lower_bound(folded.begin(), folded.end(), wanted);
    std::vector<KeywordHit> hits;
    for (auto it = first; it != folded.end() && it->starts_with(wanted); ++it)
        hits.push_back(keywords[static_cast<size_t>(it - folded.begin())]);
    return hits;
}

// Gives the linked topics in order of first appearance, each once. Links to unknown ids are left
// out, so callers may use Find on the results without checking for null.
std::vector<std::string> HelpCollection::LinksOf(const HelpTopic& topic) const {
    std::vector<std::string> ids;
    const std::string& body = topic.body;
    for (size_t at = body.find("[["); at != std::string::npos; at = body.find("[[", at + 2)) {
        size_t close = body.find("]]", at + 2);
        if (close == std::string::npos) break;
        std::string_view inner = std::string_view(body).substr(at + 2, close - at - 2);
        // The id is what stands before '|', or the whole inside without one: "[[ druck | Seiten
        // ]]" gives "druck".
        std::string id(Trim(inner.substr(0, inner.find('|'))));
        if (Find(id) && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    }
    return ids;
}

std::vector<HelpCollection::ContentsEntry> HelpCollection::Contents() const {
    std::vector<ContentsEntry> entries;
    std::unordered_set<std::string> placed;
    // True only the first time an id comes up; this is what puts each topic into the contents
    // exactly once, even when topics link to each other in circles.
    auto take = [&](const std::string& id) { return placed.insert(id).second; };
    const HelpTopic& start = ContentsTopic();
    take(start.id);
    entries.push_back({start.id, {}});
    // All chapters are claimed before any children are looked for. If the start page links a and
    // b, and a links b and c, then b stays a chapter and only c goes below a.
    std::vector<std::string> chapters;
    for (const std::string& id : LinksOf(start))
        if (take(id)) chapters.push_back(id);
    for (const std::string& id : chapters) {
        ContentsEntry entry{id, {}};
        for (const std::string& child : LinksOf(*Find(id)))
            if (take(child)) entry.children.push_back(child);
        entries.push_back(std::move(entry));
    }
    // Topics not reached through those links follow at the end in file order, without children.
    for (const HelpTopic& t : topics)
        if (take(t.id)) entries.push_back({t.id, {}});
    return entries;
}

namespace {

// One line of body text: "**bold**" and "[[id]]" or "[[id|text]]" links.
void AppendInline(std::string& out, std::string_view text, const HelpCollection& c) {
    // Whether a <b> is open; each "**" switches it, and one left open is closed at the end so that
    // bold never runs beyond this text.
    bool bold = false;
    size_t i = 0;
    while (i < text.size()) {
        if (text.substr(i, 2) == "**") {
            out += bold ? "</b>" : "<b>";
            bold = !bold;
            i += 2;
            continue;
        }
        if (text.substr(i, 2) == "[[") {
            size_t close = text.find("]]", i + 2);
            // Without a closing "]]" the brackets fall through to the plain text below.
            if (close != std::string_view::npos) {
                std::string_view inner = text.substr(i + 2, close - i - 2);
                size_t bar = inner.find('|');
                std::string_view id = Trim(inner.substr(0, bar));
                const HelpTopic* target = c.Find(id);
                std::string_view shown = bar == std::string_view::npos
                                             ? (target ? std::string_view(target->title) : id)
                                             : Trim(inner.substr(bar + 1));
                // A link without its own text shows the target's title. An unknown target gives no
                // anchor, just the given text or, without one, the id.
                if (target) {
                    out += "<a href=\"topic:";
                    AppendEscapedMarkup(out, target->id);
                    out += "\">";
                    AppendEscapedMarkup(out, shown);
                    out += "</a>";
                } else {
                    AppendEscapedMarkup(out, shown);
                }
                i = close + 2;
                continue;
            }
        }
        // Searching from i + 1 guarantees progress: a single '*' or '[' at i is written as
        // ordinary text instead of being found again.
        size_t next = text.find_first_of("*[", i + 1);
        if (next == std::string_view::npos) next = text.size();
        AppendEscapedMarkup(out, text.substr(i, next - i));
        i = next;
    }
    if (bold) out += "</b>";
}

} // namespace

// Turns the body into blocks line by line, with at most one paragraph or list open at a time. "-
// eins", "  zwei", "drei" becomes a list with the item "eins zwei" and then the paragraph "drei".
std::string HelpCollection::TopicHtml(const HelpTopic& topic) const {
    std::string out = "<h2>";
    AppendEscapedMarkup(out, topic.title);
    out += "</h2>\n";
    enum class Block { None, Paragraph, List } block = Block::None;
    auto closeBlock = [&] {
        if (block == Block::Paragraph) out += "</p>\n";
        // The last item is left open while the list goes on, so that further lines can be added to
        // it; its end tag is therefore written here.
        if (block == Block::List) out += "</li></ul>\n";
        block = Block::None;
    };
    std::string_view body = topic.body;
    size_t pos = 0;
    while (pos < body.size()) {
        size_t end = body.find('\n', pos);
        if (end == std::string_view::npos) end = body.size();
        std::string_view raw = body.substr(pos, end - pos);
        pos = end + 1;
        // Blocks are recognised by the trimmed line; raw is needed only for its indentation.
        std::string_view line = Trim(raw);
        if (line.empty()) {
            closeBlock();
        } else if (line.starts_with("## ")) {
            closeBlock();
            out += "<h3>";
            AppendInline(out, Trim(line.substr(3)), *this);
            out += "</h3>\n";
        } else if (line.starts_with("- ")) {
            // This test comes before the one for continuations, so an indented "- " starts a new
            // item of the same list and no nested one.
            if (block == Block::List) {
                out += "</li><li>";
            } else {
                closeBlock();
                out += "<ul><li>";
                block = Block::List;
            }
            AppendInline(out, Trim(line.substr(2)), *this);
        } else if (block == Block::List && (raw.starts_with("  ") || raw.starts_with("\t"))) {
            out += ' ';
            AppendInline(out, line, *this); // continues the list item
        } else {
            // Text that is not indented ends a list and opens a paragraph; in an open paragraph it
            // is joined on with a blank.
            if (block == Block::List) closeBlock();
            if (block == Block::None) {
                out += "<p>";
                block = Block::Paragraph;
            } else {
                out += ' ';
            }
            AppendInline(out, line, *this);
        }
    }
    // The body may end without an empty line, which would leave the last block open.
    closeBlock();
    return out;
}

} // namespace tarquel
