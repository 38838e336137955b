// The editor without a window: strokes of each tool from press to release, the pen's colour,
// the operations on the whole picture, undo and redo across every one of them, the history's
// depth, "changed since loaded", the editor's keys and the pixel under the mouse.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "form/EditKeys.h"
#include "form/LogoEditor.h"
#include "form/PreviewScale.h"
#include "logo/PixelFont.h"

namespace {

using form::EditTool;
using form::LogoEditor;
using logo::Point;
using PixelRule = std::function<bool(int x, int y)>;

logo::Picture Draw(const PixelRule& black) {
    logo::Picture picture;
    for (int y = 0; y < logo::kHeight; ++y)
        for (int x = 0; x < logo::kWidth; ++x)
            picture.SetPixel(x, y, black(x, y));
    return picture;
}

bool White(int, int) {
    return false;
}
bool Black(int, int) {
    return true;
}
// The left half black.
bool LeftHalf(int x, int) {
    return x < 36;
}

// The pixels that differ, as "x,y" texts, for a readable failure.
std::vector<std::string> Differences(const logo::Picture& got, const logo::Picture& expected) {
    std::vector<std::string> differ;
    for (int y = 0; y < logo::kHeight; ++y)
        for (int x = 0; x < logo::kWidth; ++x)
            if (got.IsBlack(x, y) != expected.IsBlack(x, y))
                differ.push_back(std::to_string(x) + "," + std::to_string(y));
    return differ;
}

struct StrokeCase {
    const char* name;
    EditTool tool;
    PixelRule start;
    Point press;
    std::vector<Point> drags;
    Point release;
    PixelRule expected;
};

// clang-format off
const StrokeCase kStrokes[] = {
    {"PenOnWhiteDrawsBlackWithoutGapsBetweenFarDrags", EditTool::kPen, White,
     {2, 3}, {{9, 3}}, {9, 5},
     [](int x, int y) { return (y == 3 && x >= 2 && x <= 9) || (x == 9 && y >= 3 && y <= 5); }},
    {"PenOnBlackDrawsWhite", EditTool::kPen, Black,
     {4, 4}, {{5, 4}}, {6, 4},
     [](int x, int y) { return !(y == 4 && x >= 4 && x <= 6); }},
    // The colour is the first pixel's: the stroke goes on black over the black half.
    {"PenKeepsItsFirstColourAcrossOtherPixels", EditTool::kPen, LeftHalf,
     {40, 1}, {{30, 1}}, {30, 1},
     [](int x, int y) { return x < 36 || (y == 1 && x <= 40); }},
    {"PenDraggedPastTheEdgeKeepsThePartInside", EditTool::kPen, White,
     {69, 0}, {{90, 0}}, {90, 40},
     [](int x, int y) { return y == 0 && x >= 69; }},
    // Only the line to the release stays, not the ones shown while dragging.
    {"LineKeepsOnlyItsLastEnd", EditTool::kLine, White,
     {0, 0}, {{0, 13}, {71, 13}}, {10, 0},
     [](int x, int y) { return y == 0 && x <= 10; }},
    {"RectangleIsItsOutlineFromPressToRelease", EditTool::kRectangle, White,
     {6, 4}, {{30, 12}}, {2, 1},
     [](int x, int y) {
         return x >= 2 && x <= 6 && y >= 1 && y <= 4 && (x == 2 || x == 6 || y == 1 || y == 4);
     }},
    {"FilledRectangleOnBlackIsWhite", EditTool::kFilledRectangle, Black,
     {2, 1}, {}, {6, 4},
     [](int x, int y) { return !(x >= 2 && x <= 6 && y >= 1 && y <= 4); }},
    {"FillPaintsTheRegionPressedNotTheRelease", EditTool::kFill, LeftHalf,
     {50, 7}, {{10, 7}}, {10, 7}, Black},
    {"FillOnBlackTurnsItsRegionWhite", EditTool::kFill, LeftHalf,
     {3, 3}, {}, {3, 3}, White},
};
// clang-format on

class StrokeTest : public ::testing::TestWithParam<StrokeCase> {};

TEST_P(StrokeTest, CommitsOneStepOnRelease) {
    const StrokeCase& stroke = GetParam();
    const logo::Picture start = Draw(stroke.start);
    LogoEditor editor;
    editor.Load(start);
    editor.SetTool(stroke.tool);
    editor.Press(stroke.press);
    for (const Point& at : stroke.drags)
        editor.Drag(at);
    EXPECT_TRUE(editor.Stroking());
    // Nothing is part of the picture before the release.
    EXPECT_EQ(editor.Committed(), start);
    editor.Release(stroke.release);
    EXPECT_FALSE(editor.Stroking());
    EXPECT_EQ(Differences(editor.Picture(), Draw(stroke.expected)), std::vector<std::string>{});
    EXPECT_EQ(editor.Committed(), editor.Picture());
    EXPECT_TRUE(editor.Changed());
    ASSERT_TRUE(editor.Undo());
    EXPECT_EQ(editor.Picture(), start);
    EXPECT_FALSE(editor.CanUndo());
}

INSTANTIATE_TEST_SUITE_P(Tools, StrokeTest, ::testing::ValuesIn(kStrokes),
                         [](const auto& info) { return std::string(info.param.name); });

// A line and a rectangle show where they would go while the mouse moves.
TEST(LogoEditorTest, LineIsShownWhileDraggingAndNotYetCommitted) {
    LogoEditor editor;
    editor.SetTool(EditTool::kLine);
    editor.Press({0, 5});
    EXPECT_TRUE(editor.Drag({71, 5}));
    EXPECT_EQ(Differences(editor.Picture(), Draw([](int, int y) { return y == 5; })),
              std::vector<std::string>{});
    EXPECT_EQ(editor.Committed(), logo::Picture{});
    EXPECT_FALSE(editor.Changed());
}

TEST(LogoEditorTest, StrokesThatStartNowhereDoNothing) {
    struct Case {
        const char* name;
        std::function<void(LogoEditor&)> act;
    };
    const Case cases[] = {
        {"press left of the picture",
         [](LogoEditor& e) {
             e.Press({-1, 3}), e.Release({5, 3});
         }},
        {"press below the picture",
         [](LogoEditor& e) {
             e.Press({3, 14}), e.Release({3, 0});
         }},
        {"drag and release without a press",
         [](LogoEditor& e) {
             e.Drag({3, 3}), e.Release({4, 4});
         }},
        {"fill pressed beside the picture",
         [](LogoEditor& e) {
             e.SetTool(EditTool::kFill), e.Press({72, 0}), e.Release({0, 0});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogoEditor editor;
        c.act(editor);
        EXPECT_EQ(editor.Picture(), logo::Picture{});
        EXPECT_FALSE(editor.CanUndo());
        EXPECT_FALSE(editor.Changed());
    }
}

// Each operation of the editor, applied in turn; every one changes the picture left by those
// before it, and undo and redo walk through all of them exactly.
TEST(LogoEditorTest, UndoAndRedoWalkBackAndForthAcrossEveryOperation) {
    struct Step {
        const char* name;
        std::function<void(LogoEditor&)> apply;
    };
    const auto stroke = [](EditTool tool, Point from, Point to) {
        return [=](LogoEditor& e) {
            e.SetTool(tool);
            e.Press(from);
            e.Drag(to);
            e.Release(to);
        };
    };
    const Step steps[] = {
        {"pen", stroke(EditTool::kPen, {1, 1}, {20, 1})},
        {"line", stroke(EditTool::kLine, {0, 13}, {71, 0})},
        {"rectangle", stroke(EditTool::kRectangle, {40, 2}, {60, 11})},
        {"filled rectangle", stroke(EditTool::kFilledRectangle, {3, 6}, {9, 12})},
        {"fill", stroke(EditTool::kFill, {50, 6}, {50, 6})},
        {"text",
         [stroke](LogoEditor& e) {
             e.SetText("AB");
             stroke(EditTool::kText, {20, 4}, {24, 5})(e);
         }},
        {"invert", [](LogoEditor& e) { e.Invert(); }},
        {"shift right", [](LogoEditor& e) { e.Shift(1, 0, false); }},
        {"shift up wrapping", [](LogoEditor& e) { e.Shift(0, -1, true); }},
        {"flip left and right", [](LogoEditor& e) { e.FlipLeftRight(); }},
        {"flip top and bottom", [](LogoEditor& e) { e.FlipUpDown(); }},
        {"centred text",
         [](LogoEditor& e) {
             e.SetText("TELIA");
             e.CentreText();
         }},
        {"clear", [](LogoEditor& e) { e.Clear(); }},
    };
    const logo::Picture start = Draw(LeftHalf);
    LogoEditor editor;
    editor.Load(start);
    std::vector<logo::Picture> pictures{start};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.apply(editor);
        EXPECT_NE(editor.Picture(), pictures.back()) << "changed nothing";
        pictures.push_back(editor.Picture());
    }
    for (std::size_t back = pictures.size() - 1; back > 0; --back) {
        SCOPED_TRACE(std::string("undo ") + steps[back - 1].name);
        ASSERT_TRUE(editor.CanUndo());
        EXPECT_TRUE(editor.Undo());
        EXPECT_EQ(editor.Picture(), pictures[back - 1]);
    }
    EXPECT_FALSE(editor.Undo());
    EXPECT_FALSE(editor.Changed());
    for (std::size_t forth = 1; forth < pictures.size(); ++forth) {
        SCOPED_TRACE(std::string("redo ") + steps[forth - 1].name);
        EXPECT_TRUE(editor.Redo());
        EXPECT_EQ(editor.Picture(), pictures[forth]);
    }
    EXPECT_FALSE(editor.Redo());
}

// The history keeps far more than a hundred steps, and forgets only the oldest beyond its depth.
TEST(LogoEditorTest, HistoryKeepsItsDepthOfStepsAndDropsOnlyTheOldest) {
    LogoEditor editor;
    const int strokes = static_cast<int>(form::EditHistory::kSteps) + 20;
    ASSERT_GE(form::EditHistory::kSteps, 100u);
    std::vector<logo::Picture> pictures{editor.Picture()};
    for (int i = 0; i < strokes; ++i) {
        // A new pixel each time: every stroke is a step.
        editor.Press({i % logo::kWidth, (i / logo::kWidth) % logo::kHeight});
        editor.Release({i % logo::kWidth, (i / logo::kWidth) % logo::kHeight});
        pictures.push_back(editor.Picture());
    }
    int undone = 0;
    while (editor.Undo())
        ++undone;
    EXPECT_EQ(undone, static_cast<int>(form::EditHistory::kSteps));
    EXPECT_EQ(editor.Picture(), pictures[pictures.size() - 1 - form::EditHistory::kSteps]);
}

TEST(LogoEditorTest, AStepAfterUndoDropsTheStepsUndone) {
    LogoEditor editor;
    editor.Invert();
    editor.Shift(0, 0, false);  // no change, no step
    editor.Undo();
    EXPECT_TRUE(editor.CanRedo());
    editor.Press({1, 1});
    editor.Release({1, 1});
    EXPECT_FALSE(editor.CanRedo());
    EXPECT_FALSE(editor.Redo());
    ASSERT_TRUE(editor.Undo());
    EXPECT_EQ(editor.Picture(), logo::Picture{});
}

// "Changed" compares with the picture loaded or last saved: undoing back to it is unchanged,
// and an operation that changes nothing neither changes it nor makes a step.
TEST(LogoEditorTest, ChangedSinceLoadedOrSaved) {
    LogoEditor editor;
    editor.Load(Draw(LeftHalf));
    EXPECT_FALSE(editor.Changed());
    EXPECT_TRUE(editor.Shift(0, 3, false));  // white comes in at the top of the black half
    EXPECT_TRUE(editor.Changed());
    editor.Undo();
    EXPECT_FALSE(editor.Changed());
    EXPECT_FALSE(editor.FlipUpDown());  // the halves are the same top and bottom
    EXPECT_FALSE(editor.CanUndo());
    editor.FlipLeftRight();
    editor.MarkSaved();
    EXPECT_FALSE(editor.Changed());
    editor.Undo();
    EXPECT_TRUE(editor.Changed());  // the saved picture is the flipped one
    // A stroke in progress is no change yet; undo during it takes the stroke back.
    editor.Load(logo::Picture{});
    editor.Press({5, 5});
    EXPECT_FALSE(editor.Changed());
    EXPECT_TRUE(editor.CanUndo());
    EXPECT_TRUE(editor.Undo());
    EXPECT_FALSE(editor.Stroking());
    EXPECT_EQ(editor.Picture(), logo::Picture{});
    EXPECT_TRUE(editor.CanRedo());
}

// The text tool puts the text's top left corner under the mouse where it is released.
TEST(LogoEditorTest, TextGoesWhereTheMouseIsReleased) {
    LogoEditor editor;
    editor.SetTool(EditTool::kText);
    editor.SetText("Hi");
    editor.Press({0, 0});
    editor.Drag({30, 2});
    editor.Release({10, 4});
    EXPECT_EQ(editor.Picture(), logo::WithText(logo::Picture{}, "Hi", {10, 4}, true));
    // An empty text draws nothing and makes no step.
    LogoEditor empty;
    empty.SetTool(EditTool::kText);
    empty.Press({3, 3});
    empty.Release({3, 3});
    EXPECT_FALSE(empty.CanUndo());
}

TEST(EditKeysTest, KeysGiveTheirCommands) {
    using form::EditCommand;
    using form::EditKey;
    struct Case {
        const char* name;
        EditKey key;
        std::optional<EditCommand> command;
    };
    // clang-format off
    const Case cases[] = {
        {"Ctrl+Z undoes",          {EditKey::kCharacter, 'Z', true, false},  EditCommand::kUndo},
        {"Ctrl+Y redoes",          {EditKey::kCharacter, 'Y', true, false},  EditCommand::kRedo},
        {"Ctrl+Shift+Z redoes",    {EditKey::kCharacter, 'Z', true, true},   EditCommand::kRedo},
        {"Ctrl+S saves",           {EditKey::kCharacter, 'S', true, false},  EditCommand::kSave},
        {"I inverts",              {EditKey::kCharacter, 'I', false, false}, EditCommand::kInvert},
        {"Ctrl+I is nothing",      {EditKey::kCharacter, 'I', true, false},  std::nullopt},
        {"Z alone is nothing",     {EditKey::kCharacter, 'Z', false, false}, std::nullopt},
        {"H flips left and right", {EditKey::kCharacter, 'H', false, false}, EditCommand::kFlipLeftRight},
        {"V flips top and bottom", {EditKey::kCharacter, 'V', false, false}, EditCommand::kFlipUpDown},
        {"Delete clears",          {EditKey::kDelete, 0, false, false},      EditCommand::kClear},
        {"Left shifts",            {EditKey::kLeft, 0, false, false},        EditCommand::kShiftLeft},
        {"Shift+Left wraps",       {EditKey::kLeft, 0, false, true},         EditCommand::kWrapLeft},
        {"Down shifts",            {EditKey::kDown, 0, false, false},        EditCommand::kShiftDown},
        {"Shift+Up wraps",         {EditKey::kUp, 0, false, true},           EditCommand::kWrapUp},
        {"Shift+Right wraps",      {EditKey::kRight, 0, false, true},        EditCommand::kWrapRight},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(form::CommandForKey(c.key), c.command);
    }
}

// The logo pixel under a device pixel of the enlarged preview, the logo centred at factor 6
// with a margin of 3 pixels left and 2 above: a point in the margin lies outside the picture,
// also just left of it, where division alone would round towards pixel 0.
TEST(PreviewScaleTest, PixelUnderTheMouse) {
    const form::PreviewPlace place = form::PlacePreview(438, 88);
    ASSERT_EQ(place.factor, 6);
    ASSERT_EQ(place.left, 3);
    ASSERT_EQ(place.top, 2);
    struct Case {
        const char* name;
        int x, y;
        Point pixel;
    };
    const Case cases[] = {
        {"first device pixel of the first logo pixel", 3, 2, {0, 0}},
        {"last device pixel of the first logo pixel", 8, 7, {0, 0}},
        {"next logo pixel", 9, 8, {1, 1}},
        {"margin left of the picture", 2, 2, {-1, 0}},
        {"well left of it", -4, 2, {-2, 0}},
        {"last logo pixel", 3 + 432 - 1, 2 + 84 - 1, {71, 13}},
        {"right of the picture", 3 + 432, 2 + 84, {72, 14}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(form::PixelAt(place, c.x, c.y), c.pixel);
    }
}

}  // namespace
