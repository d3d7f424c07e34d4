// Button sets, placement, the state rules and a button's mouse behaviour.
#include "bars/ToolbarModel.h"
#include "bars/Tooltip.h"
#include "base/CommandIds.h"
#include "base/WindowKind.h"

#include <gtest/gtest.h>

namespace tarquel {
namespace {

using Reports = std::vector<int>;

// Placement is checked as running sums: each button starts where the previous one ends, plus the
// gap before it. Every switch of button set or direction moves the buttons, so the positions are
// asked for anew after each one.
TEST(ToolbarModel, SetsSizesAndPlacement) {
    ToolbarModel bar;
    EXPECT_EQ(bar.Count(), 3u);
    // The default sizes hang together through a margin of 3 on both sides: 3 + 22 + 3 = 28 across
    // a horizontal bar and 3 + 24 + 3 = 30 across a vertical one.
    const ToolbarGeometry& g = bar.Geometry();
    EXPECT_EQ(g.thickness, 28);
    EXPECT_EQ(g.buttonWidth, 24);
    EXPECT_EQ(g.buttonHeight, 22);
    EXPECT_EQ(g.verticalWidth, 30);
    EXPECT_EQ(ToolbarGeometry::ForPicture(0, 0).buttonWidth, 29); // no picture: 24 x 24

    // Flat look: gaps of 1 vanish, so 3 + 12, then +24 each.
    auto p = bar.Positions();
    EXPECT_EQ(p[0].x, 15);
    EXPECT_EQ(p[1].x, 39);
    EXPECT_EQ(p[2].x, 63);
    EXPECT_EQ(p[2].y, 3);

    // The return value says whether the set really changed, so the same call made twice gives true
    // and then false.
    EXPECT_TRUE(bar.SetDocumentsOpen(true));
    EXPECT_FALSE(bar.SetDocumentsOpen(true));
    ASSERT_EQ(bar.Count(), 16u);
    // p is a copy made while the bar had three buttons; without this line p[4] below would read
    // past its end.
    p = bar.Positions();
    // new 15, open 39, save 63, print 87, cut 87+24+12 = 123, ..., column block
    // 123+24+24+24+6 = 201, find 201+24+12 = 237.
    EXPECT_EQ(p[4].x, 123);
    EXPECT_EQ(p[7].x, 201);
    EXPECT_EQ(p[8].x, 237);
    EXPECT_EQ(bar.Table()[15].command, CmdNonPrintable);
    EXPECT_TRUE(bar.Table()[15].isToggle);

    // Vertically the same sums run down the y axis with the button height as the step, while x
    // stays at the margin of 3. The second button therefore starts at 15 + 22 = 37.
    EXPECT_TRUE(bar.SetVertical(true));
    p = bar.Positions();
    EXPECT_EQ(p[1].x, 3);
    EXPECT_EQ(p[1].y, 15 + 22);
    EXPECT_EQ(bar.Thickness(), 30);
    // The length ends one margin below the last button: its top, plus the height of 22, plus 3.
    EXPECT_EQ(bar.Length(), p.back().y + 22 + 3);

    ToolbarModel classic(false, false); // gaps of 1 stay in the classic look
    // That makes 40, one more than the 39 the second button has in the flat look.
    EXPECT_EQ(classic.Positions()[1].x, 15 + 1 + 24);
}

TEST(ButtonStates, FollowTheActiveWindow) {
    // One expectation for one command. The toggle value is 1 for pressed, 0 for released and -1 in
    // the rows of plain commands such as cut, which have no pressed state to set.
    struct Case {
        const char* what;
        ButtonStateInput in;
        int command;
        bool enabled;
        int toggle;
    };
    // The base case: a text window that is neither minimised nor in tabs mode, with a block
    // marked, text on the clipboard, and the column block and non-printable modes on. Each variant
    // below changes only what its name says, so a differing result comes from that change.
    ButtonStateInput text{KindText, false, true, true, true, true, false};
    ButtonStateInput hex = text;
    hex.kind = KindHex;
    ButtonStateInput result = text;
    result.kind = KindGrep;
    ButtonStateInput minimised = text;
    minimised.minimised = true;
    ButtonStateInput tabs = text;
    tabs.tabs = true;
    // Serves two rows: without a block there is nothing to copy, and without clipboard text there
    // is nothing to paste.
    ButtonStateInput noBlock = text;
    noBlock.blockMarked = false;
    noBlock.clipboardHasText = false;
    // A disabled switch is expected released even though its mode is still on in the input.
    // Minimising a text window disables the column block switch but not the non-printable one,
    // which stays enabled and pressed.
    const Case cases[] = {
        {"text cut", text, CmdCut, true, -1},
        {"hex cut", hex, CmdCut, false, -1},
        {"hex copy", hex, CmdCopy, true, -1},
        {"no block copy", noBlock, CmdCopy, false, -1},
        {"result paste", result, CmdPaste, false, -1},
        {"empty clipboard paste", noBlock, CmdPaste, false, -1},
        {"minimised cut", minimised, CmdCut, false, -1},
        {"minimised find", minimised, CmdFind, false, -1},
        {"hex find next", hex, CmdFindNext, true, -1},
        {"text column block", text, CmdColumnBlock, true, 1},
        {"result column block", result, CmdColumnBlock, true, 1},
        {"hex column block released", hex, CmdColumnBlock, false, 0},
        {"minimised column block released", minimised, CmdColumnBlock, false, 0},
        {"text non-printable", text, CmdNonPrintable, true, 1},
        {"minimised text non-printable", minimised, CmdNonPrintable, true, 1},
        {"hex non-printable released", hex, CmdNonPrintable, false, 0},
        {"single window off", text, CmdSingleWindow, true, 0},
        {"windows cascade", text, CmdCascade, true, -1},
        {"tabs cascade", tabs, CmdCascade, false, -1},
        {"tabs tile", tabs, CmdTileSideBySide, false, -1},
    };
    for (const Case& c : cases) {
        // Without this flag a command missing from the computed rules would pass unnoticed, as no
        // expectation in the inner loop would run.
        bool found = false;
        for (const ButtonRule& r : ComputeButtonStates(c.in)) {
            if (r.command != c.command) continue;
            found = true;
            EXPECT_EQ(r.enabled, c.enabled) << c.what;
            EXPECT_EQ(r.toggle, c.toggle) << c.what;
        }
        EXPECT_TRUE(found) << c.what;
    }
}

TEST(ToolbarModel, RefreshSkipsAHeldSwitchAndReportsChanges) {
    ToolbarModel bar;
    bar.SetDocumentsOpen(true);
    ButtonStateInput in{KindHex, false, false, false, true, false, false};
    // ApplyStates returns the buttons whose look changed, which is what the caller has to repaint.
    auto changed = bar.ApplyStates(in);
    const int column = bar.IndexOfCommand(CmdColumnBlock);
    EXPECT_FALSE(bar.Button(column).Enabled());
    // Column block mode is on in this input, yet the hex window shows the switch released.
    EXPECT_FALSE(bar.Button(column).DrawnDown());
    EXPECT_FALSE(changed.empty());
    EXPECT_TRUE(bar.ApplyStates(in).empty()); // nothing new: nothing to repaint

    // Switching to a text window enables it and shows it pressed.
    in.kind = KindText;
    bar.ApplyStates(in);
    EXPECT_TRUE(bar.Button(column).Enabled());
    EXPECT_TRUE(bar.Button(column).DrawnDown());

    // While the user holds the switch the refresh leaves its state alone.
    const int single = bar.IndexOfCommand(CmdSingleWindow);
    bar.Button(single).MouseDown(); // switches on under the mouse
    EXPECT_TRUE(bar.Button(single).ToggledOn());
    bar.ApplyStates(in); // the mode is still off
    EXPECT_TRUE(bar.Button(single).ToggledOn());
    bar.Button(single).MouseUp(true);
    // The input is the same as during the hold, but the button is no longer held. The mode, still
    // off, now wins over the click and the switch comes out again.
    bar.ApplyStates(in);
    EXPECT_FALSE(bar.Button(single).ToggledOn());

    // Notify ids and command ids are separate numbers for the same button, and both lookups must
    // lead to the same index.
    EXPECT_EQ(bar.IndexOfNotifyId(519), bar.IndexOfCommand(CmdNonPrintable));
    EXPECT_EQ(bar.IndexOfCommand(12345), -1);
    // An unknown command is no error; the call just reports that nothing changed.
    EXPECT_FALSE(bar.Enable(12345, false));
}

TEST(ToolButton, ClickRunsDragOffRunsNothing) {
    // The definition holds the command, the notify id, the gap before the button and whether it is
    // a switch.
    ToolButton b({CmdSave, 503, 1, false});
    EXPECT_EQ(b.MouseDown(), Reports{ReportDown});
    EXPECT_TRUE(b.DrawnDown());
    // One report with both flags joined, not two reports in a row.
    EXPECT_EQ(b.MouseUp(true), Reports{ReportUp | ReportRun});
    EXPECT_FALSE(b.DrawnDown());

    // Down, off (help restored), back (help again), off, release: nothing runs.
    b.MouseDown();
    // The first argument says whether the pointer is over the button, the second whether tooltips
    // are switched on.
    EXPECT_EQ(b.MouseMove(false, true), Reports{ReportUp});
    EXPECT_FALSE(b.DrawnDown());
    EXPECT_EQ(b.MouseMove(false, true), Reports{}); // once
    EXPECT_EQ(b.MouseMove(true, true), Reports{ReportDown});
    EXPECT_TRUE(b.DrawnDown());
    b.MouseMove(false, true);
    // Leaving the button has already reported the up, so a release outside has nothing to add.
    EXPECT_EQ(b.MouseUp(false), Reports{});
    EXPECT_FALSE(b.DrawnDown());
    EXPECT_FALSE(b.Held());
}

TEST(ToolButton, DisabledShowsHelpButRunsNothing) {
    ToolButton b({CmdCut, 505, 12, false});
    b.SetEnabled(false);
    // The press is reported although the button isn't drawn down, so the help text can explain a
    // command that can't be run at the moment.
    EXPECT_EQ(b.MouseDown(), Reports{ReportDown});
    EXPECT_FALSE(b.DrawnDown());
    // The up still has to come, to end the help, but without the run flag.
    EXPECT_EQ(b.MouseUp(true), Reports{ReportUp});
    b.MouseDown();
    EXPECT_EQ(b.MouseMove(false, true), Reports{ReportUp});
    EXPECT_EQ(b.MouseMove(true, true), Reports{ReportDown});
    EXPECT_EQ(b.MouseUp(true), Reports{ReportUp});
    EXPECT_FALSE(b.SetEnabled(false)); // already so
}

TEST(ToolButton, SwitchKeepsItsLookAfterADragOff) {
    // Both starting states are needed: a drag-off that always released the switch would pass with
    // false alone.
    for (bool initially : {false, true}) {
        ToolButton b({CmdColumnBlock, 508, 6, true});
        b.SetToggle(initially);
        b.MouseDown();
        // A switch flips on the press already; leaving the button flips it back and returning
        // flips it again.
        EXPECT_EQ(b.ToggledOn(), !initially);
        EXPECT_TRUE(b.DrawnDown());
        EXPECT_EQ(b.MouseMove(false, true), Reports{ReportUp});
        EXPECT_EQ(b.ToggledOn(), initially);
        EXPECT_EQ(b.DrawnDown(), initially);
        b.MouseMove(true, true);
        EXPECT_EQ(b.ToggledOn(), !initially);
        b.MouseMove(false, true);
        b.MouseUp(false);
        EXPECT_EQ(b.ToggledOn(), initially) << initially;
        EXPECT_EQ(b.DrawnDown(), initially) << initially;
    }
    ToolButton b({CmdColumnBlock, 508, 6, true});
    b.MouseDown();
    EXPECT_EQ(b.MouseUp(true), Reports{ReportUp | ReportRun});
    EXPECT_TRUE(b.DrawnDown()); // stays in until the frame's mode says otherwise
    // A switch that is on is drawn down without being held, so clearing the state is enough to
    // raise it.
    EXPECT_TRUE(b.SetToggle(false));
    EXPECT_FALSE(b.DrawnDown());
}

TEST(ToolButton, HoverAsksForATooltipAfter420ms) {
    ToolButton b({CmdOpen, 502, 1, false});
    b.MouseMove(true, true);
    ASSERT_TRUE(b.HoverTimerRunning());
    // Starting at 1 gives one tick fewer than the limit, and none of these may report. The next
    // tick reaches the limit and asks for the tooltip.
    for (int i = 1; i < HoverTicksForTooltip; ++i) EXPECT_EQ(b.HoverTick(true), Reports{}) << i;
    EXPECT_EQ(b.HoverTick(true), Reports{ReportHover});
    EXPECT_EQ(b.HoverTick(true), Reports{}); // one tooltip per rest
    EXPECT_EQ(b.MouseLeft(), Reports{ReportHoverEnd});
    EXPECT_FALSE(b.HoverTimerRunning());

    // Pressing while the tooltip is shown removes it first.
    b.MouseMove(true, true);
    for (int i = 0; i < HoverTicksForTooltip; ++i) b.HoverTick(true);
    // Two separate reports here, and their order matters: the tooltip goes before the help text
    // comes.
    EXPECT_EQ(b.MouseDown(), (Reports{ReportHoverEnd, ReportDown}));
    EXPECT_EQ(b.MouseUp(true), Reports{ReportUp | ReportRun});

    ToolButton off({CmdOpen, 502, 1, false});
    off.MouseMove(true, false); // tooltips switched off: no timer at all
    EXPECT_FALSE(off.HoverTimerRunning());
    EXPECT_EQ(off.MouseDown(), Reports{ReportDown}); // help text still comes
}

TEST(Tooltip, TextAndPlacement) {
    EXPECT_EQ(TooltipText(CmdColumnBlock), "Spaltenblock");
    // The trailing blank belongs to the expected text.
    EXPECT_EQ(TooltipText(CmdNew), "Neue Datei ");
    EXPECT_EQ(TooltipText(CmdExit), ""); // no string, no tooltip

    // With the flag set the box starts 10 left of the given x and 4 below the given y: 100 - 10 =
    // 90 and 26 + 4 = 30. With the flag false, x stays at 100.
    TooltipBox t = PlaceTooltip(100, 26, true, 80, 18, 640, 480);
    EXPECT_EQ(t.x, 90);
    EXPECT_EQ(t.y, 30);
    t = PlaceTooltip(100, 26, false, 80, 18, 640, 480);
    EXPECT_EQ(t.x, 100);
    // 600 - 10 + 80 = 670 would pass the width of 640, so x becomes 640 - 80 = 560.
    t = PlaceTooltip(600, 26, true, 80, 18, 640, 480); // near the right edge: shifted left
    EXPECT_EQ(t.x, 560);
    // 470 + 4 + 18 = 492 would pass the height of 480, so y becomes 480 - 18 = 462.
    t = PlaceTooltip(3, 470, false, 80, 18, 640, 480); // near the bottom: shifted up
    EXPECT_EQ(t.y, 462);
    // 3 - 10 = -7 is raised to 0.
    t = PlaceTooltip(3, 26, true, 80, 18, 640, 480); // never past the left edge
    EXPECT_EQ(t.x, 0);
}

} // namespace
} // namespace tarquel
