#include "settings/SearchFlags.h"

#include <cstddef>
#include <iterator>

namespace tarquel {
namespace {

// The flags in the order of their bits, from bit 0 (the stored form).
constexpr bool SearchFlags::*BitOrder[] = {
    &SearchFlags::fromCursor,     &SearchFlags::backwards,  &SearchFlags::matchCase,
    &SearchFlags::wholeWords,     &SearchFlags::dosCharset, &SearchFlags::markedTextOnly,
    &SearchFlags::confirmReplace, &SearchFlags::hexInput,   &SearchFlags::regularExpressions,
};
// Every flag has its bit: a new field needs its place in the table.
static_assert(sizeof(SearchFlags) == std::size(BitOrder) * sizeof(bool));

} // namespace

uint16_t SearchFlags::Bits() const {
    uint16_t bits = 0;
    for (size_t bit = 0; bit < std::size(BitOrder); ++bit)
        if (this->*BitOrder[bit]) bits = static_cast<uint16_t>(bits | 1u << bit);
    return bits;
}

SearchFlags SearchFlags::FromBits(uint32_t bits) {
    SearchFlags f;
    for (size_t bit = 0; bit < std::size(BitOrder); ++bit) f.*BitOrder[bit] = (bits >> bit) & 1;
    return f;
}

} // namespace tarquel
