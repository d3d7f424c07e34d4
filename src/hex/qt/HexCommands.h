// The hex editor's side of the frame: the widget of a hex window, and the
// frame commands that act on a hex window (go to address, mark range,
// search, search on, replace, the two display switches), registered in the
// frame's command table. For commands that other windows share (go to,
// mark, search), a hex window takes them and every other window goes on to
// the handler that was registered before.
#pragma once

#include "text/EditorWindow.h"

#include <string>

namespace tarquel {

class EditorWidget;
class Frame;

// A widget showing a new hex editor over the file title; null (with the
// creation result set) when the file cannot be opened.
EditorWidget* MakeHexEditorWidget(const std::string& title, const WindowKindSettings& settings,
                                  bool allCharacters, bool textBlockOnly);

void InstallHexCommands(Frame& frame);

} // namespace tarquel
