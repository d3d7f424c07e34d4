// A help collection: numbered or named topics in the program's own help
// format (docs/help-format.md), with their keywords and the contents order.
// Both the program's help and the user's additional help file are such
// collections. Topic bodies are a small markup turned into plain rich text
// here; the only links it can produce lead to topics of the same collection.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tarquel {

struct HelpTopic {
    std::string id;    // a number ("118") or a name of letters, digits and "-"
    std::string title; // shown in the contents and above the text
    std::vector<std::string> keywords;
    std::string body; // the markup lines, as written
};

struct HelpParseError {
    size_t line = 0; // 1-based
    std::string what;
};

class HelpCollection {
public:
    // Reads a collection from its text (UTF-8). Fails with the first line that
    // breaks the format, or when the text holds no topic at all.
    static std::optional<HelpCollection> Parse(std::string_view text,
                                               HelpParseError* error = nullptr);

    const std::string& Title() const { return title; }
    const std::vector<HelpTopic>& Topics() const { return topics; }
    // The topic with this id, or nullptr.
    const HelpTopic* Find(std::string_view id) const;
    const HelpTopic* Find(int number) const { return Find(std::to_string(number)); }
    // The topic the contents command opens: the one "@inhalt" names, else
    // the first.
    const HelpTopic& ContentsTopic() const;

    struct KeywordHit {
        std::string keyword;
        std::string topicId;
    };
    // Every keyword (topic titles count as keywords too), sorted without
    // regard to case, each with its topic.
    std::vector<KeywordHit> Keywords() const;
    // The keywords that start with prefix, without regard to case; all of
    // them for an empty prefix.
    std::vector<KeywordHit> KeywordsStartingWith(std::string_view prefix) const;

    // The ids of the topics a topic links to, in order, each once.
    std::vector<std::string> LinksOf(const HelpTopic& topic) const;

    struct ContentsEntry {
        std::string id;
        std::vector<std::string> children;
    };
    // The table of contents: the contents topic, then the topics it links
    // to, each with the topics that it links to in turn (one level, every
    // topic placed once, where it is first reached); topics reached from
    // nowhere follow at the end.
    std::vector<ContentsEntry> Contents() const;

    // The topic as an HTML fragment: its title as a heading, then the body.
    // All text is escaped; links are "topic:<id>" and only to topics that
    // exist (a link to a missing topic stays plain text).
    std::string TopicHtml(const HelpTopic& topic) const;

private:
    void BuildKeywordIndex();

    std::string title;
    std::string contentsId;
    std::vector<HelpTopic> topics;
    // Made once when the text is read, so that a file of many thousand
    // topics is looked up without a walk over all of them: the topic of
    // each id, and every keyword sorted by its folded form (folded[i] is
    // keywords[i].keyword folded).
    std::unordered_map<std::string, size_t> topicOfId;
    std::vector<KeywordHit> keywords;
    std::vector<std::string> folded;
};

} // namespace tarquel
