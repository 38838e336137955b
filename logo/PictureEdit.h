// Drawing on a logo picture: lines, rectangles, flood fill, inverting, shifting and flipping.
// Each operation takes a picture and gives the changed copy, so that an editor can keep every
// earlier picture for undo and a test can compare pictures. Points may lie anywhere: whatever
// falls outside the 72 x 14 picture is left out, never an error.
#pragma once

#include "logo/Picture.h"

namespace logo {

// A pixel position, x from the left and y from the top; it may lie outside the picture.
struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

// A straight line from `from` to `to`, both ends included, one pixel per column of a line wider
// than it is high (one per row otherwise): the pixel nearest the true line, the one with the
// larger coordinate when two are as near. The same pixels whichever end comes first; `from ==
// to` draws one pixel. A coordinate beyond -2^29..2^29 is taken as that limit (no pointer
// reaches that far; it keeps the arithmetic exact).
Picture WithLine(Picture picture, Point from, Point to, bool black);

// The rectangle with `corner` and `opposite` as two of its corners, both included: its outline
// one pixel wide, or the whole area when `filled`. A rectangle one pixel high or wide is a line.
Picture WithRectangle(Picture picture, Point corner, Point opposite, bool black, bool filled);

// The region of `at`'s colour that `at` reaches through pixels sharing an edge (4-connected),
// painted black or white. A point outside the picture changes nothing.
Picture FloodFilled(Picture picture, Point at, bool black);

// Black and white swapped.
Picture Inverted(Picture picture);

// Every pixel moved `dx` to the right and `dy` down (negative: left and up). Wrapping, what
// leaves one edge comes back at the opposite one; not wrapping, it is lost and the pixels
// uncovered are white.
Picture Shifted(Picture picture, int dx, int dy, bool wrap);

// The picture mirrored: left and right swapped, or top and bottom.
Picture FlippedLeftRight(Picture picture);
Picture FlippedUpDown(Picture picture);

}  // namespace logo
