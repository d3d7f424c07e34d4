// The Qt face of a document window: a scroll area that implements the
// window host for a core EditorWindow (a TextView, a text editor, ...),
// draws what the window's Paint produced and turns keys, mouse, wheel, focus
// and resizing into calls of the window. The widget owns the window.
#pragma once

#include "text/EditorWindow.h"
#include "text/WindowHost.h"

#include <QAbstractScrollArea>
#include <QRawFont>
#include <QTimer>
#include <functional>
#include <memory>

class QPainter;

namespace tarquel {

class EditorWidget : public QAbstractScrollArea, public WindowHost {
    Q_OBJECT

public:
    // Receives the window's notifications; for NotifyCloseQuery its result
    // is the answer (true = may close).
    using FrameHandler = std::function<bool(int code, const FrameNotice& notice)>;

    explicit EditorWidget(QWidget* parent = nullptr);
    ~EditorWidget() override;

    // Takes the window (made with this widget as its host) and sets it up.
    void SetWindow(std::unique_ptr<EditorWindow> window);
    EditorWindow* Window() const { return window.get(); }
    template <typename T> T* WindowAs() const { return dynamic_cast<T*>(window.get()); }
    void SetFrameHandler(FrameHandler handler) { frameHandler = std::move(handler); }
    // The fonts of system-font mode and DOS mode (defaults: DejaVu Sans Mono,
    // Px IBM VGA8 when installed).
    void SetStockFont(StockFont which, std::shared_ptr<const TextMetrics> font);
    // MDI activation, for the frame. Without a frame the widget activates its
    // window when it first gets the focus.
    void SetActive(bool active);

    // --- WindowHost ---
    Rect ClientRect() const override;
    void Invalidate(const Rect& area) override;
    void ScrollArea(int dx, int dy, const Rect& area) override;
    void UpdateNow() override;
    void ScrollerChanged(const EditorScroller& scroller) override;
    void CreateCaret(int width, int height) override;
    void DestroyCaret() override;
    void SetCaretPosition(int x, int y) override;
    void Beep() override;
    bool NotifyFrame(int code, const FrameNotice& notice) override;
    void CaptureMouse() override {}
    void ReleaseMouse() override {}
    void StartAutoScroll() override;
    void StopAutoScroll() override;
    Point PointerPosition() const override { return pointer; }
    bool IsMaximised() const override;
    bool IsParentMaximised() const override;
    bool IsMinimised() const override;
    std::shared_ptr<const TextMetrics> Font(StockFont which) override;
    void SetTextPointer(bool beam) override {
        viewport()->setCursor(beam ? Qt::IBeamCursor : Qt::ArrowCursor);
    }

    // Where the caret is drawn, and whether it is, for tests and accessibility.
    QRect CaretRect() const { return caretExists ? caretRect : QRect(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool focusNextPrevChild(bool next) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    void DrawRuns(QPainter& painter, const std::vector<TextRun>& runs,
                  const std::shared_ptr<const TextMetrics>& metrics);
    QColor ColourOf(uint32_t colour, bool background) const;
    // The raw font that draws metrics' characters, made once per font.
    const QRawFont& RawFontOf(const std::shared_ptr<const TextMetrics>& metrics);
    QWidget* MdiWindow() const;

    std::unique_ptr<EditorWindow> window;
    FrameHandler frameHandler;
    std::shared_ptr<const TextMetrics> stockFonts[3];
    bool syncingBars = false;
    bool activeByFocus = false;
    QTimer autoScrollTimer;
    QTimer blinkTimer;
    Point pointer;
    bool caretExists = false;
    bool caretShown = false;
    QRect caretRect;
    // The font the raw font was made for. Held weakly: the cache must not
    // keep a font alive, and a freed font's address may be taken by the next
    // one, so only the control block tells the fonts apart.
    std::weak_ptr<const TextMetrics> rawFontFor;
    QRawFont rawFont;
    QFont drawFont; // the QFont of rawFontFor, for characters the raw font lacks
    int wheelRemainder = 0;
    int wheelRemainderX = 0;
};

} // namespace tarquel
