/*
 * Checks how the settings dialog turns options into form fields and back. From fills the form,
 * taking the editing switches as they are now instead of their stored values; ApplyTo reads the
 * text fields and writes the options.
 */
#include "dialogs/ProgramSettingsForm.h"

#include "text/EditingOptions.h"

#include <gtest/gtest.h>

namespace tarquel {
namespace {

TEST(ProgramSettingsForm, WrapColumnAndFormatColumns) {
    struct Case {
        const char* text;
        int wrapColumn;
        std::optional<int> formatColumns;
    };
    const Case cases[] = {
        {"40", 40, 40},           {" 0", 0, std::nullopt},   {"999", 999, 999},
        {"1200", 72, 1200},       {"abc", 72, std::nullopt}, {"", 72, std::nullopt},
        {"-5", 72, std::nullopt}, {"12x", 72, std::nullopt},
    };
    // The same text can suit one field and not the other: 0 is a wrap column but no format width,
    // and 1200 the reverse. A refused wrap column becomes 72, a refused format width has no value.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(WrapColumnOf(c.text), c.wrapColumn);
        EXPECT_EQ(FormatColumnsOf(c.text), c.formatColumns);
    }
    EXPECT_EQ(TabWidthText(4), " 4");
    EXPECT_EQ(TabWidthText(16), "16");
}

TEST(ProgramSettingsForm, RoundTripsTheOptionsWithTheEditingSwitchesOfTheMoment) {
    ProgramOptions options;
    EditingOptions editing;
    editing.autoIndent = true; // switched on by its key since the start
    // 3 means wrapping on and at the window; clearing the window switch leaves 2.
    editing.wrapOption = 3;
    editing.wrapColumn = 60;
    ProgramSettingsForm form = ProgramSettingsForm::From(options, editing);
    EXPECT_TRUE(form.autoIndent);
    EXPECT_TRUE(form.autoWrap);
    EXPECT_TRUE(form.wrapAtWindow);
    EXPECT_EQ(form.wrapColumnText, "60");
    form.wrapAtWindow = false;
    form.toolbar = 1;
    form.wrapColumnText = "1200";
    form.ApplyTo(options);
    EXPECT_EQ(options[OptionWordWrap], 2);
    EXPECT_EQ(options[OptionWrapColumn], 72);
    EXPECT_EQ(options[OptionAutoIndent], 1);
    EXPECT_EQ(options[OptionToolbar], 1);
    ProgramOptions defaults;
    defaults[OptionWordWrap] = 2;
    defaults[OptionAutoIndent] = 1;
    defaults[OptionToolbar] = 1;
    // Comparing with fresh defaults plus the three intended changes reveals any other option that
    // ApplyTo altered.
    EXPECT_EQ(options, defaults);
}

} // namespace
} // namespace tarquel
