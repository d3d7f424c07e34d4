/*
 * Shows the buttons of a model as child widgets and passes on what they report. Widget i stands
 * for model button i, so the two lists must change together: a new button set goes through
 * RebuildButtons, while state changes only repaint the widgets the model names. Reports from the
 * buttons arrive in ButtonReported, which turns them into signals and shows or hides the single
 * tooltip.
 */
#include "bars/qt/ToolBar.h"

#include "bars/Tooltip.h"
#include "bars/qt/ToolBarButton.h"
#include "bars/qt/ToolTipWindow.h"

#include <QPainter>
#include <QTimer>

namespace tarquel {

ToolBar::ToolBar(QWidget* parent, bool vertical) : QWidget(parent), model(vertical) {
    setObjectName(QStringLiteral("ToolBar"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    ApplySizePolicy();
    RebuildButtons();
}

void ToolBar::ApplySizePolicy() {
    // Fixed across the bar, free along it; limits from a former orientation go.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (model.Vertical())
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    else
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

ToolBar::~ToolBar() {
    HideTooltip();
}

// The model must already hold the new set, since the widgets are made from its current count.
void ToolBar::RebuildButtons() {
    HideTooltip();
    for (ToolBarButton* b : buttons) {
        // A button may be in the middle of its own event handler; let it finish.
        b->Detach();
        b->hide();
        b->deleteLater();
    }
    buttons.clear();
    for (size_t i = 0; i < model.Count(); ++i) {
        auto* button = new ToolBarButton(*this, i, this);
        button->setObjectName(QStringLiteral("BMButton%1").arg(model.Button(i).Command()));
        buttons.push_back(button);
    }
    PlaceButtons();
    // Children added to a parent that is already visible stay hidden until they are shown.
    for (ToolBarButton* b : buttons) b->show();
    updateGeometry();
}

void ToolBar::PlaceButtons() {
    const auto positions = model.Positions();
    for (size_t i = 0; i < buttons.size(); ++i) buttons[i]->move(positions[i].x, positions[i].y);
}

void ToolBar::SetDocumentsOpen(bool open) {
    if (model.SetDocumentsOpen(open)) RebuildButtons();
}

void ToolBar::SetVertical(bool vertical) {
    if (!model.SetVertical(vertical)) return;
    HideTooltip();
    // Read before hide(), so that a bar that was hidden is not shown by turning it.
    const bool wasVisible = isVisible();
    hide();
    PlaceButtons();
    ApplySizePolicy();
    updateGeometry();
    if (wasVisible) show();
    Q_EMIT LayoutChanged();
}

void ToolBar::SetTooltipsEnabled(bool on) {
    model.SetTooltipsEnabled(on);
    if (!on) HideTooltip();
}

void ToolBar::SetStates(const ButtonStateInput& input) {
    for (size_t i : model.ApplyStates(input)) buttons[i]->update();
}

void ToolBar::Enable(int command, bool flag) {
    // IndexOfCommand can be negative, so the cast relies on Enable returning true only for a
    // command in the current set.
    if (model.Enable(command, flag))
        buttons[static_cast<size_t>(model.IndexOfCommand(command))]->update();
}

void ToolBar::SetToggle(int command, bool on) {
    if (model.SetToggle(command, on))
        buttons[static_cast<size_t>(model.IndexOfCommand(command))]->update();
}

QSize ToolBar::sizeHint() const {
    return model.Vertical() ? QSize(model.Thickness(), model.Length())
                            : QSize(model.Length(), model.Thickness());
}

QSize ToolBar::minimumSizeHint() const {
    // Zero along the bar lets a layout make it shorter than its row of buttons.
    return model.Vertical() ? QSize(model.Thickness(), 0) : QSize(0, model.Thickness());
}

QWidget* ToolBar::ButtonFor(int command) const {
    const int i = model.IndexOfCommand(command);
    return i < 0 ? nullptr : buttons[static_cast<size_t>(i)];
}

void ToolBar::HideTooltip() {
    if (tooltip) {
        tooltip->hide();
        tooltip->deleteLater();
    }
    // Cleared at once rather than when the deferred deletion runs, so ShowTooltip can make the
    // next one straight away.
    tooltip.clear();
}

void ToolBar::ShowTooltip(size_t index) {
    if (tooltip || !model.TooltipsEnabled()) return;
    const QString text = QString::fromStdString(TooltipText(model.Button(index).Command()));
    if (text.isEmpty()) return;
    QWidget* frame = window();
    auto* tip = new ToolTipWindow(text, frame);
    // Position and limits are both in the frame's coordinates; adding the button's height gives
    // its bottom edge.
    const QPoint at = buttons[index]->mapTo(frame, QPoint(0, 0));
    const QSize size = tip->sizeHint();
    const TooltipBox box =
        PlaceTooltip(at.x(), at.y() + buttons[index]->height(), !model.Vertical(), size.width(),
                     size.height(), frame->width(), frame->height());
    tip->setGeometry(box.x, box.y, box.width, box.height);
    tip->show();
    tip->raise();
    tooltip = tip;
}

void ToolBar::ButtonReported(size_t index, int flags) {
    // A button sends the rest of its reports even after one of them replaced the set; old index 10
    // is dropped here once only 3 buttons remain.
    if (index >= model.Count()) return;
    // A copy, because a receiver of the signals below may replace the model's buttons.
    const ToolButtonDef def = model.Button(index).Def();
    Q_EMIT Reported(def.notifyId, def.command, flags);
    if (flags & ReportDown) Q_EMIT HelpRequested(def.command);
    if (flags & ReportUp) {
        Q_EMIT HelpEnded();
        if (flags & ReportRun) {
            // Posted: the command runs after the release has been handled,
            // since it may replace the buttons (first document opened).
            QTimer::singleShot(0, this,
                               [this, command = def.command] { Q_EMIT CommandTriggered(command); });
        }
    }
    if (flags & ReportHover) ShowTooltip(index);
    if (flags & ReportHoverEnd) HideTooltip();
}

void ToolBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int w = width(), h = height();
    p.fillRect(rect(), palette().button());
    p.setPen(palette().light().color());
    const QColor dark = palette().dark().color();
    if (model.Vertical()) {
        p.drawLine(0, 0, 0, h - 1);
        // The dark edge takes the last two pixels across the bar: columns 28 and 29 at a width of
        // 30.
        p.fillRect(QRect(w - 2, 0, 2, h), dark);
    } else {
        p.drawLine(0, 0, w - 1, 0);
        p.fillRect(QRect(0, h - 2, w, 2), dark);
    }
}

} // namespace tarquel
