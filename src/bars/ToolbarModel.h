// The toolbar without pixels: the current button set, its orientation and
// sizes, every button's state, and the refresh from the active window.
#pragma once

#include "bars/ButtonStates.h"
#include "bars/ToolButton.h"
#include "bars/ToolButtonDef.h"
#include "bars/ToolbarGeometry.h"

#include <span>
#include <vector>

namespace tarquel {

// Option 3 of the program options.
enum ToolbarOption : int { ToolbarOff = 0, ToolbarVertical = 1, ToolbarHorizontal = 2 };

class ToolbarModel {
public:
    // The 3-button set, flat look, 19 x 17 pictures.
    explicit ToolbarModel(bool vertical = false, bool flat = true);

    // The 16-button set while documents are open, the 3-button set otherwise.
    // Returns whether the set was replaced (all buttons new, states reset).
    bool SetDocumentsOpen(bool open);

    // Returns whether the orientation changed.
    bool SetVertical(bool vertical);
    bool Vertical() const { return vertical; }
    bool Flat() const { return flat; }

    void SetTooltipsEnabled(bool on) { tooltipsEnabled = on; }
    bool TooltipsEnabled() const { return tooltipsEnabled; }

    const ToolbarGeometry& Geometry() const { return geometry; }
    std::span<const ToolButtonDef> Table() const { return table; }
    size_t Count() const { return buttons.size(); }
    ToolButton& Button(size_t index) { return buttons[index]; }
    const ToolButton& Button(size_t index) const { return buttons[index]; }
    // Index of the button with this command or report id; -1 when there is none.
    int IndexOfCommand(int command) const;
    int IndexOfNotifyId(int notifyId) const;

    std::vector<ButtonPosition> Positions() const;
    // Width and height of the whole bar for a frame client of the given size.
    int Thickness() const { return vertical ? geometry.verticalWidth : geometry.thickness; }
    int Length() const;

    // Frame operations by command; each returns whether a button's look changed.
    bool Enable(int command, bool flag);
    bool SetToggle(int command, bool on);

    // The periodic refresh: applies the rules of ComputeButtonStates. A switch
    // the user is holding keeps its state. Returns the indexes of the buttons
    // whose look changed.
    std::vector<size_t> ApplyStates(const ButtonStateInput& input);

private:
    void Rebuild();

    bool vertical;
    bool flat;
    bool documentsOpen = false;
    bool tooltipsEnabled = true;
    ToolbarGeometry geometry;
    std::span<const ToolButtonDef> table;
    std::vector<ToolButton> buttons;
};

} // namespace tarquel
