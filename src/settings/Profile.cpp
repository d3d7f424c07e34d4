/*
 * Turns the bytes of a settings file into sections of lines, edits those lines in place and joins
 * them up again. Parse fills two levels of hashed lookup, from folded section name to positions in
 * sections and from folded key to a line number, and every read or change goes through them. Lines
 * and sections are never taken out, only marked deleted, so stored positions stay good; Serialise
 * leaves the marked ones out. Set, Delete and DeleteSection wrap the private workers and log what
 * really changed, and ReplayChangesOnto runs that log against another Profile.
 */
#include "settings/Profile.h"

#include "fs/AsciiCase.h"

#include <utility>

namespace tarquel {
namespace {

// CR counts as a blank, so a stray one left in a line's text does not become part of a name or an
// unquoted value.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Both lookup tables are keyed by this form, so each insertion and each search must pass through
// it; " Files " and "files" then meet in one entry.
std::string Fold(std::string_view s) {
    return LowerAscii(Trim(s));
}

bool HasLineBreakOrZero(std::string_view s) {
    // The explicit length 3 keeps the zero byte in the set; built from the bare literal, the view
    // would end before it.
    return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// The section name of a header line ("[Name]" after optional blanks), or
// nullopt when the line is no header. A header without "]" names the rest.
std::optional<std::string_view> HeaderName(std::string_view text) {
    std::string_view t = Trim(text);
    if (t.empty() || t.front() != '[') return std::nullopt;
    t.remove_prefix(1);
    size_t close = t.find(']');
    return Trim(t.substr(0, close));
}

} // namespace

void Profile::ParseKey(Line& line) {
    line.isKey = false;
    std::string_view t(line.text);
    size_t begin = 0;
    while (begin < t.size() && IsBlank(t[begin])) ++begin;
    // A line without "=" or with nothing before it leaves here or below as no key; it is still
    // kept and written back.
    if (begin == t.size() || t[begin] == ';') return; // blank or comment
    size_t eq = t.find('=', begin);
    if (eq == std::string_view::npos) return;
    std::string_view key = Trim(t.substr(begin, eq - begin));
    if (key.empty()) return;
    line.isKey = true;
    // Trim returns a view into the same characters, so the pointer difference is an offset.
    // Offsets stay right when the Line is moved, where views could dangle. For "  Key = 5 " they
    // are keyBegin 2, keyLength 3, valueBegin 8 and valueLength 1.
    line.keyBegin = static_cast<size_t>(key.data() - t.data());
    line.keyLength = key.size();
    std::string_view value = Trim(t.substr(eq + 1));
    line.valueBegin = value.empty() ? eq + 1 : static_cast<size_t>(value.data() - t.data());
    line.valueLength = value.size();
}

void Profile::AddKey(Section& s, size_t lineIndex) {
    const Line& line = s.lines[lineIndex];
    // try_emplace leaves an existing entry alone, so the first of several equal keys is the one
    // found. ParseKey must have set the offsets before.
    s.keys.try_emplace(Fold(std::string_view(line.text).substr(line.keyBegin, line.keyLength)),
                       lineIndex);
}

void Profile::Parse(std::string_view bytes) {
    sections.clear();
    index.clear();
    changes.clear();
    changed = false;
    newEnd = LineEnd::Lf;
    // The UTF-8 byte-order mark is no part of the first line; it is written
    // back as it was found.
    byteOrderMark = bytes.substr(0, 3) == "\xEF\xBB\xBF";
    if (byteOrderMark) bytes.remove_prefix(3);
    // A file without any LF whose lines end in CR (old Mac editors).
    crOnly =
        bytes.find('\n') == std::string_view::npos && bytes.find('\r') != std::string_view::npos;
    const char lineBreak = crOnly ? '\r' : '\n';
    if (crOnly) newEnd = LineEnd::Cr;
    // The preamble is always there, even when empty, so that sections.back() below is valid for a
    // first line that is no header.
    sections.emplace_back(); // preamble
    bool endKnown = crOnly;
    size_t pos = 0;
    while (pos < bytes.size()) {
        size_t nl = bytes.find(lineBreak, pos);
        Line line;
        if (nl == std::string_view::npos) {
            line.text.assign(bytes.substr(pos));
            pos = bytes.size();
        } else if (crOnly) {
            line.text.assign(bytes.substr(pos, nl - pos));
            line.end = LineEnd::Cr;
            pos = nl + 1;
        } else {
            size_t end = nl;
            // The CR of a CR LF pair goes into the end mark, not into the text, so that Serialise
            // can put back exactly what was there.
            if (end > pos && bytes[end - 1] == '\r') --end;
            line.text.assign(bytes.substr(pos, end - pos));
            line.end = end < nl ? LineEnd::CrLf : LineEnd::Lf;
            pos = nl + 1;
            // Only the first line that has an end decides the style of new lines; in a mixed file
            // the others keep their own ends.
            if (!endKnown) {
                newEnd = line.end;
                endKnown = true;
            }
        }
        if (std::optional<std::string_view> name = HeaderName(line.text)) {
            Section s;
            s.name.assign(*name);
            // The size before push_back is the position the new section is about to get.
            index[Fold(s.name)].push_back(sections.size());
            s.lines.push_back(std::move(line));
            sections.push_back(std::move(s));
            continue;
        }
        ParseKey(line);
        Section& s = sections.back();
        s.lines.push_back(std::move(line));
        // The line has been moved from, so its stored copy is asked. Keys in the preamble are not
        // indexed, as no section name leads to them.
        if (s.lines.back().isKey && &s != &sections.front()) AddKey(s, s.lines.size() - 1);
    }
}

std::string Profile::Serialise() const {
    // A first pass adds up the size so that the string grows only once; the 3 is room for the
    // byte-order mark.
    size_t total = 0;
    for (const Section& s : sections)
        if (!s.deleted)
            for (const Line& l : s.lines)
                if (!l.deleted) total += l.text.size() + EndSize(l.end);
    std::string out;
    out.reserve(total + 3);
    if (byteOrderMark) out += "\xEF\xBB\xBF";
    for (const Section& s : sections) {
        if (s.deleted) continue;
        for (const Line& l : s.lines) {
            if (l.deleted) continue;
            out += l.text;
            if (l.end == LineEnd::CrLf || l.end == LineEnd::Cr) out += '\r';
            if (l.end == LineEnd::CrLf || l.end == LineEnd::Lf) out += '\n';
        }
    }
    return out;
}

Profile::Section* Profile::Find(std::string_view section) {
    auto it = index.find(Fold(section));
    if (it == index.end()) return nullptr;
    // Deleted sections stay in the index and are passed over here. The pointer returned holds only
    // until sections grows.
    for (size_t i : it->second)
        if (!sections[i].deleted) return &sections[i];
    return nullptr;
}

const Profile::Section* Profile::Find(std::string_view section) const {
    return const_cast<Profile*>(this)->Find(section);
}

bool Profile::HasSection(std::string_view section) const {
    return Find(section) != nullptr;
}

std::optional<std::string_view> Profile::Get(std::string_view section, std::string_view key) const {
    const Section* s = Find(section);
    if (!s) return std::nullopt;
    auto it = s->keys.find(Fold(key));
    if (it == s->keys.end()) return std::nullopt;
    const Line& line = s->lines[it->second];
    std::string_view value = std::string_view(line.text).substr(line.valueBegin, line.valueLength);
    // A value in double quotes stands without them, so that blanks at its
    // ends survive.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    return value;
}

bool Profile::SetValue(std::string_view section, std::string_view key, std::string_view text) {
    // Names are trimmed before the checks and before writing, because Parse would trim them as
    // well.
    section = Trim(section);
    key = Trim(key);
    // Quotes keep blanks at the ends, and keep a quoted value from losing
    // its own quotes when it is read.
    std::string quoted;
    std::string_view value = text;
    if (!text.empty() && (IsBlank(text.front()) || IsBlank(text.back()) ||
                          (text.size() >= 2 && text.front() == '"' && text.back() == '"'))) {
        quoted.reserve(text.size() + 2);
        quoted += '"';
        quoted += text;
        quoted += '"';
        value = quoted;
    }
    // All refusals come before the first edit, so false means an untouched profile. A CR inside a
    // value is accepted where lines end in LF, but in a CR-only file it would split the line at
    // the next Parse.
    if (section.empty() || key.empty() || HasLineBreakOrZero(section) || HasLineBreakOrZero(key) ||
        value.find_first_of(std::string_view("\n\0", 2)) != std::string_view::npos ||
        (crOnly && value.find('\r') != std::string_view::npos) ||
        section.find(']') != std::string_view::npos || key.find('=') != std::string_view::npos ||
        key.front() == '[' || key.front() == ';')
        return false;

    Section* s = Find(section);
    if (!s) {
        // A new section goes at the end of the file, after a blank line.
        Section* last = nullptr;
        // Finds the last section that Serialise will write, passing over deleted ones and an empty
        // preamble.
        for (Section& candidate : sections)
            if (!candidate.deleted && !candidate.lines.empty()) last = &candidate;
        if (last) {
            Line* tail = nullptr;
            for (Line& l : last->lines)
                if (!l.deleted) tail = &l;
            if (tail) {
                // Without an end on the last line, the new header would be glued to it and no
                // longer be read as a header.
                if (tail->end == LineEnd::None) tail->end = NewLineEnd();
                if (!Trim(tail->text).empty()) {
                    Line blank;
                    blank.end = NewLineEnd();
                    last->lines.push_back(std::move(blank));
                }
            }
        }
        Section fresh;
        fresh.name.assign(section);
        Line header;
        header.text.reserve(fresh.name.size() + 2);
        header.text += '[';
        header.text += fresh.name;
        header.text += ']';
        header.end = NewLineEnd();
        fresh.lines.push_back(std::move(header));
        index[Fold(fresh.name)].push_back(sections.size());
        sections.push_back(std::move(fresh));
        // push_back may move all sections, so the pointer is taken afterwards; last and tail must
        // not be used from here on.
        s = &sections.back();
    }

    Line line;
    line.text.reserve(key.size() + 1 + value.size());
    line.text.append(key).append("=").append(value);
    ParseKey(line);

    auto it = s->keys.find(Fold(key));
    if (it != s->keys.end()) {
        Line& old = s->lines[it->second];
        // The comparison is with the raw text, quotes included. Setting the value already there
        // leaves changed alone, so Set logs nothing.
        if (std::string_view(old.text).substr(old.valueBegin, old.valueLength) != value) {
            // Keep the key as it was spelt in the file; only the value changes.
            std::string kept = old.text.substr(0, old.keyBegin + old.keyLength);
            kept.append("=").append(value);
            old.text = std::move(kept);
            ParseKey(old);
            changed = true;
        }
        // Later duplicates would read back if this key were ever deleted.
        const std::string folded = Fold(key);
        for (size_t i = it->second + 1; i < s->lines.size(); ++i) {
            Line& l = s->lines[i];
            if (l.isKey && !l.deleted &&
                Fold(std::string_view(l.text).substr(l.keyBegin, l.keyLength)) == folded) {
                l.deleted = true;
                changed = true;
            }
        }
        return true;
    }

    // A new key goes right after the section's last key (or its header), so
    // that blank lines and comments at the section's end stay there.
    size_t at = 1;
    for (size_t i = s->lines.size(); i-- > 1;)
        if (s->lines[i].isKey && !s->lines[i].deleted) {
            at = i + 1;
            break;
        }
    // The reference is finished with before the insertion below, which may move the lines.
    Line& before = s->lines[at - 1];
    if (before.end == LineEnd::None) before.end = NewLineEnd();
    line.end = NewLineEnd();
    if (at == s->lines.size()) {
        s->lines.push_back(std::move(line));
    } else {
        // Inserting shifts the lines after it: renumber the key index, which
        // only this section holds.
        s->lines.insert(s->lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
        for (auto& entry : s->keys)
            if (entry.second >= at) ++entry.second;
    }
    s->keys.emplace(Fold(key), at);
    changed = true;
    return true;
}

bool Profile::DeleteKey(std::string_view section, std::string_view key) {
    Section* s = Find(section);
    if (!s) return false;
    auto it = s->keys.find(Fold(key));
    if (it == s->keys.end()) return false;
    const std::string folded = it->first;
    // Starts at the first occurrence, which is what the key table holds, and marks the later
    // duplicates too, since one left over would come back as the value after the next Parse.
    for (size_t i = it->second; i < s->lines.size(); ++i) {
        Line& l = s->lines[i];
        if (l.isKey && !l.deleted &&
            Fold(std::string_view(l.text).substr(l.keyBegin, l.keyLength)) == folded)
            l.deleted = true;
    }
    s->keys.erase(it);
    changed = true;
    return true;
}

bool Profile::DeleteWholeSection(std::string_view section) {
    auto it = index.find(Fold(section));
    if (it == index.end()) return false;
    bool any = false;
    // The index entry stays. A later Set of the same name finds no live section and appends a
    // fresh one.
    for (size_t i : it->second)
        if (!sections[i].deleted) {
            sections[i].deleted = true;
            any = true;
        }
    changed |= any;
    return any;
}

// The public changes record themselves when they changed anything, so that
// ReplayChangesOnto can make the same changes in a fresh copy of the file.
bool Profile::Set(std::string_view section, std::string_view key, std::string_view text) {
    // Clearing changed for the duration of the call shows whether this call altered anything; the
    // earlier state is merged back below. Delete and DeleteSection do the same.
    bool before = std::exchange(changed, false);
    bool ok = SetValue(section, key, text);
    // The text is logged as the caller gave it, before any quoting, because the replay goes
    // through Set and quotes it again.
    if (changed)
        changes.push_back(
            {Change::Kind::Set, std::string(section), std::string(key), std::string(text)});
    changed = changed || before;
    return ok;
}

bool Profile::Delete(std::string_view section, std::string_view key) {
    bool before = std::exchange(changed, false);
    bool ok = DeleteKey(section, key);
    if (changed)
        changes.push_back({Change::Kind::Delete, std::string(section), std::string(key), {}});
    changed = changed || before;
    return ok;
}

bool Profile::DeleteSection(std::string_view section) {
    bool before = std::exchange(changed, false);
    bool ok = DeleteWholeSection(section);
    if (changed) changes.push_back({Change::Kind::DeleteSection, std::string(section), {}, {}});
    changed = changed || before;
    return ok;
}

void Profile::ReplayChangesOnto(Profile& other) const {
    // Results are ignored: deleting a key that other lacks simply does nothing. The calls add to
    // the log of other, so it must not be this same object, whose list is being walked.
    for (const Change& c : changes) {
        switch (c.kind) {
        case Change::Kind::Set:
            other.Set(c.section, c.key, c.value);
            break;
        case Change::Kind::Delete:
            other.Delete(c.section, c.key);
            break;
        case Change::Kind::DeleteSection:
            other.DeleteSection(c.section);
            break;
        }
    }
}

} // namespace tarquel
