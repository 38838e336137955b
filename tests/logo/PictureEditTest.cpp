// Drawing on a picture: each operation against pictures worked out by hand, with the ends of the
// picture, one pixel past them and the extremes of int among the rows.
#include <gtest/gtest.h>

#include <climits>
#include <initializer_list>
#include <string>

#include "logo/PictureEdit.h"
#include "support/LogoFiles.h"

namespace logo {
namespace {

using logo_files::Draw;
using logo_files::Solid;

// On a line of its own in a failure message. (Appended rather than "\n" + text, which GCC 12
// warns of wrongly with -Wrestrict.)
std::string Show(const Picture& p) {
    std::string shown = "\n";
    shown += logo_files::ShowText(p);
    return shown;
}

// A white picture with the pixels listed black.
Picture Pixels(std::initializer_list<Point> black) {
    Picture p;
    for (const Point point : black)
        p.SetPixel(point.x, point.y, true);
    return p;
}

// Default construction gives the all-white picture. The tables use it both as the canvas drawn on
// and as the expected result wherever nothing may be drawn.
const Picture kEmpty;

// Two things are pinned here: which pixel a line takes when the exact position falls half-way
// between two, and that clipping removes pixels without bending the part that stays.
TEST(PictureEditTest, LinesTakeTheNearestPixelAndAreClipped) {
    struct Case {
        const char* name;
        Point from;
        Point to;
        Picture expected;
    };
    // A wide line has one pixel per column, its row rounded to the nearest with halves going down.
    // From (0, 0) to (4, 2) the exact row at x = 1 is 0.5, giving 1, and at x = 3 it is 1.5,
    // giving 2. Rising from (0, 2) to (4, 0), x = 1 is at 1.5 and gives 2. A tall line swaps the
    // axes, and its halves go right. The result must not depend on which end comes first. In the
    // rows with INT_MIN and INT_MAX the ends are 2^32 - 1 apart, which does not fit a 32-bit int,
    // and stepping over each pixel outside the picture would take billions of steps.
    const Case cases[] = {
        {"both ends the same: one pixel", {5, 5}, {5, 5}, Pixels({{5, 5}})},
        {"the last pixel of the picture", {71, 13}, {71, 13}, Pixels({{71, 13}})},
        {"one pixel past the right edge: nothing", {72, 13}, {72, 13}, kEmpty},
        {"one pixel past the bottom: nothing", {0, 14}, {0, 14}, kEmpty},
        {"one pixel before the left edge: nothing", {-1, 0}, {-1, 0}, kEmpty},
        {"across the whole width", {0, 0}, {71, 0}, Draw([](int, int y) { return y == 0; })},
        {"down the whole height", {71, 0}, {71, 13}, Draw([](int x, int) { return x == 71; })},
        {"wide: a half-way row goes down",
         {0, 0},
         {4, 2},
         Pixels({{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}})},
        {"wide, drawn from the other end: the same pixels",
         {4, 2},
         {0, 0},
         Pixels({{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}})},
        {"wide, rising to the right",
         {0, 2},
         {4, 0},
         Pixels({{0, 2}, {1, 2}, {2, 1}, {3, 1}, {4, 0}})},
        {"tall: one pixel per row",
         {0, 0},
         {2, 4},
         Pixels({{0, 0}, {1, 1}, {1, 2}, {2, 3}, {2, 4}})},
        {"a shallow slope",
         {10, 3},
         {15, 4},
         Pixels({{10, 3}, {11, 3}, {12, 3}, {13, 4}, {14, 4}, {15, 4}})},
        {"diagonal", {3, 3}, {0, 0}, Pixels({{0, 0}, {1, 1}, {2, 2}, {3, 3}})},
        {"leaving the picture on the left is cut there",
         {-2, 0},
         {2, 0},
         Pixels({{0, 0}, {1, 0}, {2, 0}})},
        {"from far outside to far outside, through the picture",
         {-100, -100},
         {100, 100},
         Draw([](int x, int y) { return x == y; })},
        {"passing above the picture: nothing", {0, -5}, {71, -1}, kEmpty},
        {"the extremes of int, diagonally",
         {INT_MIN, INT_MIN},
         {INT_MAX, INT_MAX},
         Draw([](int x, int y) { return x == y; })},
        {"the extremes of int, along a row", {INT_MAX, 5}, {INT_MIN, 5}, Draw([](int, int y) {
             return y == 5;
         })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Pictures are compared as text, so a failure prints both drawings instead of only saying
        // that they differ.
        EXPECT_EQ(Show(WithLine(kEmpty, c.from, c.to, true)), Show(c.expected));
        // White on black draws the same pixels.
        EXPECT_EQ(Show(WithLine(Solid(true), c.from, c.to, false)),
                  Show(logo_files::Negative(c.expected)));
    }
}

TEST(PictureEditTest, RectanglesAreOutlinedOrFilledAndClipped) {
    // The two points are any pair of diagonally opposite corners, in either order, and both belong
    // to the rectangle.
    struct Case {
        const char* name;
        Point corner;
        Point opposite;
        bool filled;
        Picture expected;
    };
    // Columns 1 to 4 and rows 1 to 3 make 12 pixels; the outline has 10 of them, leaving out (2,
    // 2) and (3, 2).
    const Picture outline =
        Pixels({{1, 1}, {2, 1}, {3, 1}, {4, 1}, {1, 2}, {4, 2}, {1, 3}, {2, 3}, {3, 3}, {4, 3}});
    const Picture area = Draw([](int x, int y) { return x >= 1 && x <= 4 && y >= 1 && y <= 3; });
    // Clipping must drop an edge that lies outside, not move it to the picture's border. The
    // outline from (-1, -1) to (72, 14) therefore draws nothing, while a filled rectangle that
    // large paints everything. From (-3, 2) to (3, 20) the left edge and the bottom edge are lost,
    // which leaves row 2 up to x = 3 and column 3 from row 2 down.
    const Case cases[] = {
        {"an outline", {1, 1}, {4, 3}, false, outline},
        {"the same from the opposite corner", {4, 3}, {1, 1}, false, outline},
        {"from the other two corners", {1, 3}, {4, 1}, false, outline},
        {"filled", {4, 1}, {1, 3}, true, area},
        {"one pixel high: a line",
         {2, 5},
         {6, 5},
         false,
         Pixels({{2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 5}})},
        {"one pixel wide: a line", {7, 0}, {7, 2}, false, Pixels({{7, 0}, {7, 1}, {7, 2}})},
        {"one pixel", {9, 9}, {9, 9}, true, Pixels({{9, 9}})},
        {"the picture's own frame", {0, 0}, {71, 13}, false, Draw([](int x, int y) {
             return x == 0 || x == 71 || y == 0 || y == 13;
         })},
        {"a frame one pixel outside the picture: nothing", {-1, -1}, {72, 14}, false, kEmpty},
        {"filled beyond every edge: all of it", {-5, -5}, {100, 100}, true, Solid(true)},
        {"partly outside: the edges inside remain", {-3, 2}, {3, 20}, false, Draw([](int x, int y) {
             return (x == 3 && y >= 2) || (y == 2 && x <= 3);
         })},
        {"the extremes of int, filled", {INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, true, Solid(true)},
        {"the extremes of int, outlined: all outside",
         {INT_MIN, INT_MIN},
         {INT_MAX, INT_MAX},
         false,
         kEmpty},
        {"entirely to the right: nothing", {72, 0}, {80, 13}, true, kEmpty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last two arguments are both bool, colour first and then filled, so swapping them
        // would still compile.
        EXPECT_EQ(Show(WithRectangle(kEmpty, c.corner, c.opposite, true, c.filled)),
                  Show(c.expected));
        EXPECT_EQ(Show(WithRectangle(Solid(true), c.corner, c.opposite, false, c.filled)),
                  Show(logo_files::Negative(c.expected)));
    }
}

// Two pixels belong to one region when they have the same colour and share a side; touching at a
// corner does not join them.
TEST(PictureEditTest, FloodFillPaintsTheRegionReachedThroughEdges) {
    // A box from (10, 2) to (14, 6) with a white inside, and a line from (0, 3) to (3, 0) that
    // closes the top left corner for a fill through edges, but not through corners.
    const Picture box = WithRectangle(kEmpty, {10, 2}, {14, 6}, true, false);
    // The line is drawn on top of the box, so this picture holds both shapes. Its pixels (0, 3),
    // (1, 2), (2, 1) and (3, 0) touch only at their corners, so a fill that also stepped
    // diagonally would leak through.
    const Picture corner = WithLine(box, {0, 3}, {3, 0}, true);
    const Picture boxInside =
        Draw([](int x, int y) { return x >= 11 && x <= 13 && y >= 3 && y <= 5; });
    // The six white pixels cut off by the line, whose own pixels have x + y = 3.
    const Picture cornerInside = Draw([](int x, int y) { return x + y < 3; });
    struct Case {
        const char* name;
        Picture picture;
        Point at;
        bool black;
        Picture expected;
    };
    // The black pixels of both pictures together: what a black fill should leave when b is the
    // region it paints.
    const auto with = [](const Picture& a, const Picture& b) {
        return Draw([&](int x, int y) { return a.IsBlack(x, y) || b.IsBlack(x, y); });
    };
    const Case cases[] = {
        {"an empty picture is filled whole", kEmpty, {0, 0}, true, Solid(true)},
        {"from the last pixel too", kEmpty, {71, 13}, true, Solid(true)},
        {"inside a box: only its inside", corner, {12, 4}, true, with(corner, boxInside)},
        {"a corner closed by a diagonal line", corner, {0, 0}, true, with(corner, cornerInside)},
        {"outside the shapes: all but the box and the corner",
         corner,
         {40, 7},
         true,
         with(corner, Draw([&](int x, int y) {
                  // This mask also covers the box's outline and the diagonal line. They are black
                  // already, so joining it with the original picture changes nothing there.
                  return !boxInside.IsBlack(x, y) && !cornerInside.IsBlack(x, y);
              }))},
        {"the box's black outline made white", corner, {10, 2}, false, Draw([](int x, int y) {
             // Filling with white from (10, 2) removes the connected black outline of the box. The
             // diagonal line does not touch the box, so it is all that remains black.
             return x + y == 3 && x <= 3;
         })},
        {"painting a region its own colour: no change", corner, {12, 4}, false, corner},
        {"one pixel left of the picture: no change", kEmpty, {-1, 0}, true, kEmpty},
        {"one pixel right of the picture: no change", kEmpty, {72, 0}, true, kEmpty},
        {"one pixel below the picture: no change", kEmpty, {0, 14}, true, kEmpty},
        {"the extremes of int: no change", kEmpty, {INT_MIN, INT_MAX}, true, kEmpty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Show(FloodFilled(c.picture, c.at, c.black)), Show(c.expected));
    }
}

TEST(PictureEditTest, InvertingSwapsEveryPixel) {
    EXPECT_EQ(Show(Inverted(kEmpty)), Show(Solid(true)));
    // A picture with both colours is needed as well: an inversion that simply returned solid black
    // would pass the line above.
    EXPECT_EQ(Show(Inverted(logo_files::Palm())), Show(logo_files::Negative(logo_files::Palm())));
}

// Positive dx moves right and positive dy moves down. With wrapping the new position is taken
// modulo 72 across and 14 down; without it, pixels that leave are lost and white comes in behind
// them.
TEST(PictureEditTest, ShiftsMovePixelsAndWrapOrLoseThem) {
    // Pixels near every edge: the first and last of the picture and one inside.
    const Picture corners = Pixels({{0, 0}, {71, 13}, {70, 12}});
    struct Case {
        const char* name;
        Picture picture;
        int dx;
        int dy;
        bool wrap;
        Picture expected;
    };
    // Moved by (1, 1), the pixel at (70, 12) lands on (71, 13), while the one at (71, 13) goes to
    // (72, 14): lost, or wrapped to (0, 0). Negative shifts need a remainder made non-negative,
    // since % in C++ keeps the sign: -73 % 72 is -1, which stands for column 71. Adding INT_MAX to
    // a coordinate above 0 overflows int, so the extreme rows also demand that the sum is not
    // formed that way. Solid black moved by (2, -3) uncovers columns 0 and 1 and rows 11 to 13.
    const Case cases[] = {
        {"no shift", corners, 0, 0, false, corners},
        {"one right and one down, lost at the corner", corners, 1, 1, false,
         Pixels({{1, 1}, {71, 13}})},
        {"one right and one down, wrapped", corners, 1, 1, true,
         Pixels({{1, 1}, {0, 0}, {71, 13}})},
        {"one left, lost at the left edge", corners, -1, 0, false, Pixels({{70, 13}, {69, 12}})},
        {"one left, wrapped to the right edge", corners, -1, 0, true,
         Pixels({{71, 0}, {70, 13}, {69, 12}})},
        {"one up, wrapped to the bottom", corners, 0, -1, true,
         Pixels({{0, 13}, {71, 12}, {70, 11}})},
        {"71 right: only the first column is left, at the last", corners, 71, 0, false,
         Pixels({{71, 0}})},
        {"72 right: nothing left", corners, 72, 0, false, kEmpty},
        {"72 right, wrapped: where it was", corners, 72, 0, true, corners},
        {"13 down: the top row at the bottom", corners, 0, 13, false, Pixels({{0, 13}})},
        {"14 down: nothing left", corners, 0, 14, false, kEmpty},
        {"14 down, wrapped: where it was", corners, 0, 14, true, corners},
        {"73 left, wrapped: one left", corners, -73, 0, true,
         Pixels({{71, 0}, {70, 13}, {69, 12}})},
        // INT_MAX is 55 modulo 72 and 1 modulo 14; INT_MIN is 16 and 12.
        {"the extremes of int, wrapped", Pixels({{0, 0}}), INT_MAX, INT_MIN, true,
         Pixels({{55, 12}})},
        {"the extremes of int, not wrapped: nothing", corners, INT_MIN, INT_MAX, false, kEmpty},
        {"the pixels uncovered are white", Solid(true), 2, -3, false,
         Draw([](int x, int y) { return x >= 2 && y <= 10; })},
        {"wrapping a solid picture changes nothing", Solid(true), 5, 5, true, Solid(true)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Show(Shifted(c.picture, c.dx, c.dy, c.wrap)), Show(c.expected));
    }
}

TEST(PictureEditTest, FlipsMirrorThePicture) {
    // The pixel at (10, 3) tells the two flips apart. The corner pixels (0, 0) and (71, 13) end up
    // at (71, 0) and (0, 13) under either flip.
    const Picture some = Pixels({{0, 0}, {10, 3}, {71, 13}});
    // Column x goes to 71 - x and the row stays, so (10, 3) becomes (61, 3).
    EXPECT_EQ(Show(FlippedLeftRight(some)), Show(Pixels({{71, 0}, {61, 3}, {0, 13}})));
    // Row y goes to 13 - y and the column stays, so (10, 3) becomes (10, 10).
    EXPECT_EQ(Show(FlippedUpDown(some)), Show(Pixels({{0, 13}, {10, 10}, {71, 0}})));
    // The frame and diagonal of "PALM" show a mirrored axis: mirrored twice it is itself.
    const Picture palm = logo_files::Palm();
    // These two checks give the double flips below their meaning: a flip that did nothing would
    // also return the original after two calls.
    EXPECT_NE(FlippedLeftRight(palm), palm);
    EXPECT_NE(FlippedUpDown(palm), palm);
    EXPECT_EQ(Show(FlippedLeftRight(FlippedLeftRight(palm))), Show(palm));
    EXPECT_EQ(Show(FlippedUpDown(FlippedUpDown(palm))), Show(palm));
}

}  // namespace
}  // namespace logo
