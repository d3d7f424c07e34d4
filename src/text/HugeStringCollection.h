// A HugeCollection whose items are byte strings owned by the collection. A
// null item is "no string" and stands for an empty line; a present string is
// never empty.
//
// An item packs the string's address (low 48 bits), its length (15 bits) and
// whether it lives in a shared load chunk (top bit) into one pointer-sized
// value, so an item is self-contained: it can be moved between any string
// collections (undo lists, the clipboard, sorting) and disposed by whichever
// holds it last. Strings made here are separate allocations of exactly their
// length plus a terminating zero; strings loaded from a file point into large
// load chunks that are freed when their last line is disposed. Do not assume
// a loaded string is zero-terminated: use the length.
#pragma once

#include "text/HugeCollection.h"

#include <string_view>

namespace tarquel {

class HugeStringCollection : public HugeCollection {
public:
    // Longest string an item can hold (lines are limited further, to 32000).
    static constexpr int32_t MaxStringLength = 32767;

    using HugeCollection::HugeCollection;
    ~HugeStringCollection() override;

    // Frees the string of item (nothing for a null item).
    void DisposeItem(Item item) override;
    // Stream form of a string: its length as two bytes (low first; 0 for no
    // string), then its bytes.
    bool ReadItem(std::istream& in, Item& item) override;
    bool WriteItem(std::ostream& out, Item item) override;

    // The bytes of an item; a view with data() == nullptr for no string.
    static std::string_view StringOf(Item item);
    // A new owned string holding text (nullptr for empty text). False when
    // the allocation fails or text is longer than MaxStringLength.
    static bool MakeString(std::string_view text, Item& out);
    // The same for the bytes of a, b and c one after another.
    static bool MakeString(std::string_view a, std::string_view b, std::string_view c, Item& out);
    // Frees an item that no collection holds.
    static void FreeString(Item item) {
        if (item) FreeStringBytes(item);
    }

    // The string at i; a null view for no string or an invalid index (the
    // index error is recorded).
    std::string_view StringAt(int32_t i);
    // Copies text into a new string and inserts/appends it. False when the
    // copy or the insertion fails; nothing changes then.
    bool InsertString(int32_t i, std::string_view text);
    bool AddString(std::string_view text);

private:
    static void FreeStringBytes(Item item);
};

} // namespace tarquel
