/*
 * Drives an editor window against a fake host instead of a real screen. The host records notices,
 * scrolls and invalidated areas, and it supplies the stock fonts, the minimised state and the
 * answer to a close query. A test sets the host or the settings, calls the window and then reads
 * back what reached the host. The host is declared before the window in each test, so it outlives
 * the window and can still take the notice sent on destruction.
 */
#include "fakes/FakeWindowHost.h"

#include "text/EditorWindow.h"

#include <gtest/gtest.h>

namespace tarquel {
namespace {

using testing::FakeMetrics;
using testing::FakeWindowHost;

// Lets a test decide what IsModified answers, without editing any text, and set the window kind
// from outside.
struct ModifiedWindow : EditorWindow {
    using EditorWindow::EditorWindow;
    bool modified = false;
    bool IsModified() const override { return modified; }
    void MakeKind(int k) { SetKind(k); }
};

TEST(EditorWindowTest, LifeCycleNotifiesTheFrame) {
    FakeWindowHost host;
    WindowKindSettings settings;
    {
        ModifiedWindow window(host, "/daten/brief.txt", settings);
        // The kind is set before SetUp because the created notice already carries it. Neither
        // construction nor this call notifies the frame.
        window.MakeKind(KindText);
        EXPECT_TRUE(host.notices.empty());
        window.SetUp();
        ASSERT_EQ(host.Codes(), (std::vector<int>{NotifyCreated, NotifyActivated}));
        EXPECT_EQ(host.notices[0].notice.window, &window);
        EXPECT_EQ(host.notices[0].notice.kind, KindText);
        // No settings font: the system's fixed font gives the grid.
        EXPECT_EQ(window.CurrentFont(), host.systemFixed);
        EXPECT_EQ(window.GetFileInfo(), nullptr); // no such file
        window.SetActive(true);
        // One activation came from SetUp, the second from SetActive(true).
        EXPECT_EQ(host.Count(NotifyActivated), 2);
        window.RightButtonDown({7, 9});
        ASSERT_EQ(host.notices.back().code, NotifyContextMenu);
        EXPECT_EQ(host.notices.back().notice.point, (Point{7, 9}));
        window.SystemKeyDown(KeyCode::F4, {false, false, true});
        EXPECT_EQ(host.notices.back().code, NotifyCloseTooltip);
        window.SetActive(false);
        // The count is taken after deactivation, so a notice from either of the next two calls
        // would show. MarkReadOnly still takes effect; only its notice is held back.
        size_t before = host.notices.size();
        window.RightButtonDown({1, 1}); // inactive windows show no context menu
        window.MarkReadOnly();          // nor file information
        EXPECT_EQ(host.notices.size(), before);
        EXPECT_TRUE(window.ReadOnly());
    }
    // The inner scope has ended the window's life, so the last notice comes from its destruction.
    EXPECT_EQ(host.notices.back().code, NotifyDestroyed);
}

TEST(EditorWindowTest, CloseQueryAsksTheFrameOnlyWhenModified) {
    FakeWindowHost host;
    ModifiedWindow window(host, "x", {});
    window.SetUp();
    EXPECT_TRUE(window.QueryClose());
    // An unmodified window agrees to close by itself; the host's answer counts only once there are
    // changes to lose.
    EXPECT_EQ(host.Count(NotifyCloseQuery), 0);
    window.modified = true;
    host.closeAnswer = false;
    EXPECT_FALSE(window.QueryClose());
    host.closeAnswer = true;
    EXPECT_TRUE(window.QueryClose());
    EXPECT_EQ(host.Count(NotifyCloseQuery), 2);
}

TEST(EditorWindowTest, ColoursAndUnknownColourKinds) {
    FakeWindowHost host;
    WindowKindSettings settings;
    settings.textColour = 0x111111;
    settings.backgroundColour = 0x222222;
    settings.extraColour = 0x333333;
    ModifiedWindow window(host, "x", settings);
    // SetColour returns the colour it replaces, so the first calls give back the values from the
    // settings.
    EXPECT_EQ(window.SetColour(ColourSlot::Text, 0xAA), 0x111111u);
    EXPECT_EQ(window.SetColour(ColourSlot::Background, 0xBB), 0x222222u);
    EXPECT_EQ(window.SetColour(ColourSlot::Extra, 0xCC), 0x333333u);
    // Clearing the list leaves the unknown slot's repaint as the single entry counted below.
    host.invalidated.clear();
    window.SetColour(static_cast<ColourSlot>(9), 0xDD); // unknown: only repaints
    EXPECT_EQ(host.invalidated.size(), 1u);
    EXPECT_EQ(window.TextColour(), 0xAAu);
    EXPECT_EQ(window.BackgroundColour(), 0xBBu);
    EXPECT_EQ(window.ExtraColour(), 0xCCu);
}

TEST(EditorWindowTest, MinimisedTitleShowsTheNameExceptForResultWindows) {
    FakeWindowHost host;
    ModifiedWindow text(host, "/home/u/texte/brief.txt", {});
    text.MakeKind(KindText);
    EXPECT_EQ(text.DisplayTitle(), "/home/u/texte/brief.txt");
    host.minimised = true;
    EXPECT_EQ(text.DisplayTitle(), "brief.txt");
    // This title is a search description, not a path. Cutting it after its last slash would leave
    // only "home", so result windows keep the full text even when minimised.
    ModifiedWindow grep(host, "Suche nach \"a/b\" in /home", {});
    grep.MakeKind(KindGrep);
    EXPECT_EQ(grep.DisplayTitle(), "Suche nach \"a/b\" in /home");
}

TEST(EditorWindowTest, SystemFontModeChoosesTheStockFonts) {
    FakeWindowHost host;
    WindowKindSettings settings;
    auto user = std::make_shared<FakeMetrics>(7, 13, true);
    settings.font = user;
    ModifiedWindow window(host, "x", settings);
    window.SetUp();
    EXPECT_EQ(window.CellWidth(), 7);
    EXPECT_EQ(window.LineHeight(), 13);
    // Two switches select the font: system alone gives systemFixed, system with DOS gives
    // oemFixed, DOS alone gives dos, and neither gives the user's font. The glyph index follows
    // the DOS switch only.
    EXPECT_FALSE(window.SetSystemFont(true, true));
    EXPECT_EQ(window.CurrentFont(), host.systemFixed);
    window.SetDOSMode(true);
    EXPECT_EQ(window.CurrentFont(), host.oemFixed);
    EXPECT_EQ(window.DosGlyphIndex(), 1);
    window.SetSystemFont(false, true);
    EXPECT_EQ(window.CurrentFont(), host.dos);
    window.SetDOSMode(false);
    // The user's font survived the excursions.
    EXPECT_EQ(window.CurrentFont(), user);
    EXPECT_EQ(window.DosGlyphIndex(), 0);
    // A font set while neither mode is on becomes the user's font.
    auto other = std::make_shared<FakeMetrics>(10, 20, true);
    window.SetFont(other, false);
    EXPECT_EQ(window.UserFont(), other);
    EXPECT_EQ(window.Scroller().xUnit, 10);
    EXPECT_EQ(window.Scroller().yUnit, 20);
}

TEST(EditorWindowTest, SmallScrollsMovePixelsAndKeepTheMarginStill) {
    FakeWindowHost host;
    // Fixed ranges of 500 allow scrolling without any text loaded, and SetMargin reaches the
    // inherited margin field.
    struct Wide : ModifiedWindow {
        using ModifiedWindow::ModifiedWindow;
        int32_t HorizontalRange(int) const override { return 500; }
        int64_t VerticalRange(int) const override { return 500; }
        void SetMargin(int m) { margin = m; }
    } window(host, "x", {});
    window.SetUp();
    window.SetActive(true);
    window.ClientResized(800, 480);
    window.SetMargin(66);
    window.ScrollToPosition(0, 3);
    ASSERT_EQ(host.scrolls.size(), 1u);
    // Three lines of 16 pixels move the content up by 48. A vertical scroll moves the whole client
    // area, margin included.
    EXPECT_EQ(host.scrolls[0].dy, -3 * 16);
    EXPECT_EQ(host.scrolls[0].area, host.client);
    window.ScrollToPosition(2, 3);
    EXPECT_EQ(host.scrolls[1].dx, -2 * 8);
    // A sideways scroll starts at x = 66, so the margin stays in place while the text moves by two
    // cells of 8 pixels.
    EXPECT_EQ(host.scrolls[1].area, (Rect{66, 0, 800, 480}));
    host.invalidated.clear();
    // The client is 480 / 16 = 30 lines high and the jump is 397 lines, so no visible pixels could
    // be reused.
    window.ScrollToPosition(2, 400); // more than a page: repaint instead
    EXPECT_EQ(host.scrolls.size(), 2u);
    ASSERT_EQ(host.invalidated.size(), 1u);
    EXPECT_EQ(window.Scroller().yPos, 400);
    // Positions outside the range are clamped: -5 becomes 0 and 9999 becomes 500.
    window.ScrollToPosition(-5, 9999);
    EXPECT_EQ(window.Scroller().xPos, 0);
    EXPECT_EQ(window.Scroller().yPos, 500);
}

} // namespace
} // namespace tarquel
