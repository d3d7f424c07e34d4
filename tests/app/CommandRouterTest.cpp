/*
 * Checks which route a command takes in a given program state, and which document kinds accept it.
 * The first test pairs commands with hand-built RouteState values and compares the result of
 * RouteCommand. The second asks the predicates about kinds, beeping and the wait cursor. Both pass
 * plain values, so no window is needed.
 */
#include "app/CommandRouter.h"
#include "base/CommandIds.h"

#include <gtest/gtest.h>

namespace tarquel {
namespace {

TEST(CommandRouter, Routes) {
    RouteState none;
    RouteState text{false, false, 1, false};
    RouteState minimised{false, false, 1, true};
    RouteState confirming{true, false, 1, false};
    RouteState help{false, true, 1, false};
    struct Case {
        int command;
        RouteState state;
        CommandRoute route;
    };
    // CmdNew comes with three states: Own with nothing open, Ignored while confirming, Help while
    // the help flag is set, so both flags outrank the command's usual route. A minimised window
    // routes CmdCopy as if no window were there.
    const Case cases[] = {
        {CmdNew, none, CommandRoute::Own},
        {CmdSave, none, CommandRoute::Own}, // checks itself
        {CmdCopy, text, CommandRoute::Document},
        {CmdCopy, none, CommandRoute::Platform},
        {CmdCopy, minimised, CommandRoute::Platform},
        {CmdSetBookmarkFirst + 2, text, CommandRoute::Document},
        {CmdCascade, text, CommandRoute::Platform},
        {CmdExit, none, CommandRoute::Platform},
        {CmdWindowFirst + 1, text, CommandRoute::Platform},
        {CmdTileAbove, text, CommandRoute::Own},
        {CmdNew, confirming, CommandRoute::Ignored},
        {CmdNew, help, CommandRoute::Help},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RouteCommand(c.command, c.state), c.route) << c.command;
    }
}

TEST(CommandRouter, KindsAndBeeps) {
    EXPECT_TRUE(DocumentCommandApplies(CmdFormFeed, 1));
    EXPECT_FALSE(DocumentCommandApplies(CmdFormFeed, 2));
    EXPECT_FALSE(DocumentCommandApplies(CmdUndo, 3));
    EXPECT_TRUE(DocumentCommandApplies(CmdOpenHit, 3));
    EXPECT_FALSE(DocumentCommandApplies(CmdOpenHit, 1));
    EXPECT_TRUE(DocumentCommandApplies(CmdEditMode, 2));
    EXPECT_FALSE(DocumentCommandApplies(CmdSetBookmarkFirst, 2));
    EXPECT_TRUE(BeepsOnFailure(CmdPaste));
    EXPECT_FALSE(BeepsOnFailure(CmdGotoStart));
    EXPECT_TRUE(ShowsWaitCursor(CmdUndo));
}

} // namespace
} // namespace tarquel
