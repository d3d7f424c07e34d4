// What a document window needs from the window system that shows it. The Qt
// widget implements it; tests use a recording fake. All coordinates are client
// pixels (ViewGeometry.h).
#pragma once

#include "base/Notifications.h"
#include "text/EditorScroller.h"
#include "text/TextMetrics.h"
#include "text/ViewGeometry.h"

#include <cstdint>
#include <memory>

namespace tarquel {

class EditorWindow;

struct FrameNotice {
    EditorWindow* window = nullptr;
    int kind = 0;
    Point point;        // code 15: mouse position in client pixels
    int64_t line = 0;   // code 22: caret line + 1; codes 23 to 25 and 28: the value (a hex offset)
    int32_t column = 0; // code 22: display column + 1
    bool flag = false;  // codes 26 and 27
};

// The fonts that the window system supplies besides the user's fonts.
enum class StockFont {
    SystemFixed, // the system's fixed-pitch font (system-font mode)
    OemFixed,    // the fixed font for the DOS character set (system-font mode in DOS mode)
    Dos,         // the DOS-mode font made from the settings, or OemFixed
};

class WindowHost {
public:
    virtual ~WindowHost() = default;

    virtual Rect ClientRect() const = 0;
    virtual void Invalidate(const Rect& area) = 0;
    // Moves the pixels inside area by (dx, dy) and invalidates what was uncovered.
    virtual void ScrollArea(int dx, int dy, const Rect& area) = 0;
    // Paints the invalid parts now rather than at the next event-loop turn.
    virtual void UpdateNow() = 0;
    // Positions, ranges and page sizes changed: bring the scroll bars in line.
    virtual void ScrollerChanged(const EditorScroller& scroller) = 0;

    virtual void CreateCaret(int width, int height) = 0;
    virtual void DestroyCaret() = 0;
    virtual void SetCaretPosition(int x, int y) = 0;

    virtual void Beep() = 0;
    // Sends a notification (NotificationCode) to the frame; for NotifyCloseQuery the result is
    // whether the window may close, for the others it is ignored.
    virtual bool NotifyFrame(int code, const FrameNotice& notice) = 0;

    // Mouse capture and the repeating timer of automatic scrolling.
    virtual void CaptureMouse() = 0;
    virtual void ReleaseMouse() = 0;
    virtual void StartAutoScroll() = 0; // calls EditorWindow::AutoScrollStep repeatedly
    virtual void StopAutoScroll() = 0;
    virtual Point PointerPosition() const = 0;

    virtual bool IsMaximised() const = 0;       // this document window
    virtual bool IsParentMaximised() const = 0; // the frame
    virtual bool IsMinimised() const = 0;

    virtual std::shared_ptr<const TextMetrics> Font(StockFont which) = 0;
    // The mouse pointer over the text: the I-beam, or the arrow (a hex
    // window in view mode).
    virtual void SetTextPointer(bool) {}
};

} // namespace tarquel
