// The toolbar widget: a strip of picture buttons along the top (horizontal) or
// the left edge (vertical) of the frame. It keeps a ToolbarModel, shows the
// tooltip below a button the pointer rests on, and tells the frame through
// signals what the buttons report.
//
// The frame places it (height Thickness() across the top, or width
// Thickness() down the left), calls SetDocumentsOpen when the first document
// opens and the last one closes, SetStates every 300 ms while documents are
// open, SetVertical and SetTooltipsEnabled from the options, and connects:
//   HelpRequested(command) -> status help of the command (held button)
//   HelpEnded()            -> status help off
//   CommandTriggered(id)   -> run the command as if chosen from the menu
#pragma once

#include "bars/ToolbarModel.h"
#include "bars/qt/ToolTipWindow.h"

#include <QPointer>
#include <QWidget>

#include <vector>

namespace tarquel {

class ToolBarButton;

class ToolBar : public QWidget {
    Q_OBJECT
public:
    explicit ToolBar(QWidget* parent = nullptr, bool vertical = false);
    ~ToolBar() override;

    ToolbarModel& Model() { return model; }
    const ToolbarModel& Model() const { return model; }

    // The 16-button set while documents are open, the 3-button set otherwise.
    void SetDocumentsOpen(bool open);
    // Re-places the buttons; emits LayoutChanged when the orientation changed.
    void SetVertical(bool vertical);
    bool Vertical() const { return model.Vertical(); }
    // Option "tooltips": switching it off also removes a tooltip shown.
    void SetTooltipsEnabled(bool on);

    // The frame's periodic refresh from the active window.
    void SetStates(const ButtonStateInput& input);
    void Enable(int command, bool flag);
    void SetToggle(int command, bool on);

    // Height of a horizontal bar or width of a vertical one.
    int Thickness() const { return model.Thickness(); }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The button widget of a command, or nullptr.
    QWidget* ButtonFor(int command) const;
    // The tooltip shown, or nullptr.
    ToolTipWindow* Tooltip() const { return tooltip.data(); }
    void HideTooltip();

    // Called by the buttons: one report (ToolReport flags) of button index.
    void ButtonReported(size_t index, int flags);

Q_SIGNALS:
    void CommandTriggered(int command);
    void HelpRequested(int command);
    void HelpEnded();
    // Every report as the button sent it: its report id, command and flags.
    void Reported(int notifyId, int command, int flags);
    void LayoutChanged();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void ApplySizePolicy();
    void RebuildButtons();
    void PlaceButtons();
    void ShowTooltip(size_t index);

    ToolbarModel model;
    std::vector<ToolBarButton*> buttons;
    QPointer<ToolTipWindow> tooltip;
};

} // namespace tarquel
