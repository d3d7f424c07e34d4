/*
 * Gives HugeCollection items that are strings, each either a malloc block of its own or a line
 * inside a shared LoadChunk. MakeString creates the first kind, and FreeStringBytes picks the
 * matching way to let go of either. The destructor returns chunk references in batches instead of
 * line by line. Empty text becomes a null item throughout, so no block is allocated for it.
 */
#include "text/HugeStringCollection.h"

#include "text/LineItem.h"
#include "text/LoadChunk.h"

#include <cstdlib>
#include <cstring>
#include <istream>
#include <ostream>
#include <string>

namespace tarquel {

static_assert(sizeof(void*) == 8, "string items pack address and length into 64 bits");
static_assert(HugeStringCollection::MaxStringLength == LineItem::MaxLength);

HugeStringCollection::~HugeStringCollection() {
    // Here, not in the base: the base destructor would dispose the items as
    // objects. Freed directly rather than through the virtual DisposeItem:
    // closing a document of millions of lines should take no time.
    SetObserver(nullptr);
    // The lines of one chunk follow each other: their references go back
    // together.
    if (const PackedIndex* index = Packed()) {
        index->ForEachChunkRun([](const LoadChunk* chunk, uint32_t lines) {
            const_cast<LoadChunk*>(chunk)->Release(lines);
        });
        // Leaves count at 0, so the base destructor finds nothing to delete as a HugeObject.
        RemoveAll();
        return;
    }
    LoadChunk* run = nullptr;
    uint32_t runLines = 0;
    for (int32_t i = 0, n = itemCount(); i < n; ++i) {
        Item item = At(i);
        if (!item) continue;
        if (!LineItem::InChunk(item)) {
            FreeStringBytes(item);
            continue;
        }
        LoadChunk* chunk = LoadChunk::Of(LineItem::Address(item));
        // Null items and separate strings do not end a run: three lines of one chunk, a separate
        // string and two more lines of that chunk give a single Release(5). The last run has no
        // successor to trigger its release, so it is released after the loop.
        if (chunk != run) {
            if (run) run->Release(runLines);
            run = chunk;
            runLines = 0;
        }
        ++runLines;
    }
    if (run) run->Release(runLines);
    RemoveAll();
}

void HugeStringCollection::DisposeItem(Item item) {
    FreeString(item);
}

bool HugeStringCollection::WriteItem(std::ostream& out, Item item) {
    std::string_view text = StringOf(item);
    // Low byte first: a length of 300 is written as 2C 01. MaxStringLength fits into two bytes,
    // and a null item writes two zeros.
    char length[2] = {static_cast<char>(text.size() & 0xFF), static_cast<char>(text.size() >> 8)};
    return static_cast<bool>(
        out.write(length, 2).write(text.data(), static_cast<std::streamsize>(text.size())));
}

bool HugeStringCollection::ReadItem(std::istream& in, Item& item) {
    // Null from the start, so a failed read leaves Load nothing to free.
    item = nullptr;
    unsigned char length[2];
    if (!in.read(reinterpret_cast<char*>(length), 2)) return false;
    size_t n = length[0] | static_cast<size_t>(length[1]) << 8;
    // Two bytes can express up to 65535, more than an item can hold.
    if (n > LineItem::MaxLength) return false;
    std::string text(n, '\0');
    if (!in.read(text.data(), static_cast<std::streamsize>(n))) return false;
    return MakeString(text, item);
}

std::string_view HugeStringCollection::StringOf(Item item) {
    return LineItem::View(item);
}

bool HugeStringCollection::MakeString(std::string_view text, Item& out) {
    return MakeString(text, {}, {}, out);
}

// The parts may point into an existing item, since they are copied into a new block and nothing
// they refer to is freed here. On failure out is null.
bool HugeStringCollection::MakeString(std::string_view a, std::string_view b, std::string_view c,
                                      Item& out) {
    const size_t length = a.size() + b.size() + c.size();
    out = nullptr;
    if (length == 0) return true;
    if (length > LineItem::MaxLength) return false;
    char* bytes = static_cast<char*>(std::malloc(length + 1));
    if (!bytes) return false;
    // An address that does not fit beside the length and the chunk flag cannot become an item, so
    // the block is given back.
    if (!LineItem::Packable(bytes)) {
        std::free(bytes);
        return false;
    }
    // An empty view may have a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (!a.empty()) std::memcpy(bytes, a.data(), a.size());
    if (!b.empty()) std::memcpy(bytes + a.size(), b.data(), b.size());
    if (!c.empty()) std::memcpy(bytes + a.size() + b.size(), c.data(), c.size());
    bytes[length] = '\0';
    out = LineItem::Pack(bytes, length, false);
    return true;
}

// Expects a non-null item; FreeString makes that test. For a chunk line this gives back one
// reference, not the memory of the line itself.
void HugeStringCollection::FreeStringBytes(Item item) {
    if (LineItem::InChunk(item))
        LoadChunk::Of(LineItem::Address(item))->Release();
    else
        std::free(LineItem::Address(item));
}

std::string_view HugeStringCollection::StringAt(int32_t i) {
    return CheckIndex(i) ? LineItem::View(At(i)) : std::string_view();
}

bool HugeStringCollection::InsertString(int32_t i, std::string_view text) {
    // Checked before the copy, so a bad index costs no allocation; InsertAt refuses it and the
    // null item needs no freeing.
    if (i < 0 || i > itemCount()) return InsertAt(i, nullptr); // records the error
    Item item;
    if (!MakeString(text, item)) return false;
    if (!InsertAt(i, item)) {
        // The collection did not take the new string, so it is still owned here.
        FreeString(item);
        return false;
    }
    return true;
}

bool HugeStringCollection::AddString(std::string_view text) {
    return InsertString(itemCount(), text);
}

} // namespace tarquel
