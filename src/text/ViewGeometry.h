// Pixel geometry shared by the document windows and their hosts: client
// coordinates, origin at the top left of the client area, x to the right,
// y downwards. A rectangle excludes its right and bottom edges.
#pragma once

#include <algorithm>

namespace tarquel {

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    bool operator==(const Rect&) const = default;
};

} // namespace tarquel
