// The wait cursor for the span of a scope: the frame's long commands (a
// load, a save, a search, a sort) and those of the subsystems show it alike.
// Scopes nest: each one takes back only its own cursor.
#pragma once

#include <QApplication>

namespace tarquel {

class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace tarquel
