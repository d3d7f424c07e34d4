/*
 * Replaces out-of-range values of five options by a fixed fallback, not by the nearest bound: a
 * tab width of 17 becomes 8.
 */
#include "settings/ProgramOptions.h"

namespace tarquel {
namespace {

void Keep(int16_t& v, int low, int high, int16_t fallback) {
    if (v < low || v > high) v = fallback;
}

} // namespace

void ProgramOptions::Clamp() {
    Keep(values[OptionStartAction], 0, 2, 1);
    Keep(values[OptionToolbar], 0, 2, 1);
    Keep(values[OptionTabWidth], 2, 16, 8);
    Keep(values[OptionWordWrap], 0, 3, 0);
    Keep(values[OptionWrapColumn], 0, 999, 72);
}

} // namespace tarquel
