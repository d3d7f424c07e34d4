// The files of a global search in walk order, shared by the search's
// threads without a lock: one thread at a time appends (the walk, under its
// own lock) and publishes, any thread reads the entries below the published
// count. An entry never moves once written: the list grows by segments of
// doubling size, so reading an entry needs no lock and no copy.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <memory>
#include <string>

namespace tarquel {

class FileList {
public:
    FileList() = default;
    FileList(const FileList&) = delete;
    FileList& operator=(const FileList&) = delete;

    // Appends path, not yet visible to readers; bad_alloc when no segment
    // can be had. Only the writer calls it.
    void Append(std::string path);
    // Makes every appended entry visible (sequentially consistent, so a
    // thread that then looks for sleepers cannot miss one that looked at
    // the count).
    void Publish() { published.store(appended); }

    // The entries readers may read.
    size_t Count() const { return published.load(); }
    bool Empty() const { return Count() == 0; }
    // Entry i, for i < Count().
    const std::string& operator[](size_t i) const {
        const Place place = PlaceOf(i);
        return segments[place.segment][place.offset];
    }

private:
    // Segment s holds FirstSegment << s entries, from entry
    // FirstSegment * (2^s - 1) on; 48 of them hold more than any memory.
    static constexpr size_t FirstSegment = 1024;
    static constexpr size_t Segments = 48;
    struct Place {
        size_t segment;
        size_t offset;
    };
    static Place PlaceOf(size_t i) {
        const size_t block = i / FirstSegment + 1;
        const size_t segment = static_cast<size_t>(63 - __builtin_clzll(block));
        return {segment, i - FirstSegment * ((size_t{1} << segment) - 1)};
    }

    std::array<std::unique_ptr<std::string[]>, Segments> segments;
    size_t appended = 0; // the writer's own count
    std::atomic<size_t> published{0};
};

inline void FileList::Append(std::string path) {
    const Place place = PlaceOf(appended);
    std::unique_ptr<std::string[]>& segment = segments[place.segment];
    // Readers never look at a segment before an entry in it is published,
    // and the publishing store orders this one before it.
    if (!segment) segment = std::make_unique<std::string[]>(FirstSegment << place.segment);
    segment[place.offset] = std::move(path);
    ++appended;
}

} // namespace tarquel
