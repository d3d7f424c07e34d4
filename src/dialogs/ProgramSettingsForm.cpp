/*
 * Converts between the option list and the plain values the settings dialog shows. From reads the
 * editing switches and the wrap column from EditingOptions and the rest from ProgramOptions;
 * ApplyTo writes everything to ProgramOptions and leaves EditingOptions as it is. The number
 * fields stay text until NumberOf parses them, and its callers decide what a bad entry means.
 */
#include "dialogs/ProgramSettingsForm.h"

#include "text/EditingOptions.h"

#include <charconv>

namespace tarquel {

namespace {

constexpr int DefaultWrapColumn = 72;

// A decimal number with blanks around it; none for anything else.
std::optional<long> NumberOf(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (text.empty()) return std::nullopt;
    long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit, so "72a" is caught by the end
    // check. A number too big for long is caught by the error code.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

} // namespace

ProgramSettingsForm ProgramSettingsForm::From(const ProgramOptions& o,
                                              const EditingOptions& editing) {
    ProgramSettingsForm f;
    f.backup = o.On(OptionBackup);
    f.startAction = o[OptionStartAction];
    f.newMaximised = o.On(OptionNewMaximised);
    f.toolbar = o[OptionToolbar];
    f.tooltips = o.On(OptionTooltips);
    f.askHex = o.On(OptionAskHex);
    f.tabWidth = o[OptionTabWidth];
    f.tabsAsBlanks = editing.tabsAsBlanks;
    f.autoIndent = editing.autoIndent;
    f.caretPastEnd = editing.caretPastLineEnd;
    // The option packs two switches into 0 to 3: wrapping adds 2, window width adds 1. So 3 is
    // wrapping at the window, 2 wrapping at the column, and 1 keeps the window choice while
    // wrapping is off.
    f.autoWrap = editing.wrapOption > 1;
    f.wrapAtWindow = editing.wrapOption == 1 || editing.wrapOption == 3;
    f.wrapColumnText = std::to_string(editing.wrapColumn);
    f.proportionalFonts = o.On(OptionProportionalFonts);
    f.newInDosMode = o.On(OptionNewInDosMode);
    return f;
}

void ProgramSettingsForm::ApplyTo(ProgramOptions& o) const {
    o[OptionBackup] = backup ? 1 : 0;
    o[OptionStartAction] = static_cast<int16_t>(startAction);
    o[OptionNewMaximised] = newMaximised ? 1 : 0;
    o[OptionToolbar] = static_cast<int16_t>(toolbar);
    o[OptionTooltips] = tooltips ? 1 : 0;
    o[OptionAskHex] = askHex ? 1 : 0;
    o[OptionTabWidth] = static_cast<int16_t>(tabWidth);
    o[OptionTabsAsBlanks] = tabsAsBlanks ? 1 : 0;
    o[OptionAutoIndent] = autoIndent ? 1 : 0;
    o[OptionCaretPastEnd] = caretPastEnd ? 1 : 0;
    // The reverse of the split in From; both must change together.
    o[OptionWordWrap] = static_cast<int16_t>((autoWrap ? 2 : 0) + (wrapAtWindow ? 1 : 0));
    // WrapColumnOf returns 0 to 999, so the cast to int16_t loses nothing.
    o[OptionWrapColumn] = static_cast<int16_t>(WrapColumnOf(wrapColumnText));
    o[OptionProportionalFonts] = proportionalFonts ? 1 : 0;
    o[OptionNewInDosMode] = newInDosMode ? 1 : 0;
    // Comes last so that it covers the values written above.
    o.Clamp();
}

std::string TabWidthText(int width) {
    std::string text = std::to_string(width);
    // One digit gets a blank in front: 8 gives " 8", 16 stays "16".
    return text.size() < 2 ? " " + text : text;
}

int WrapColumnOf(std::string_view text) {
    std::optional<long> value = NumberOf(text);
    // "0" is kept, while "-5", "1000" and an empty field give 72.
    if (!value || *value < 0 || *value > 999) return DefaultWrapColumn;
    return static_cast<int>(*value);
}

std::optional<int> FormatColumnsOf(std::string_view text) {
    std::optional<long> value = NumberOf(text);
    // There is no default here: "0" and "10000" give no value, and the caller has to handle that.
    if (!value || *value < 1 || *value > 9999) return std::nullopt;
    return static_cast<int>(*value);
}

} // namespace tarquel
