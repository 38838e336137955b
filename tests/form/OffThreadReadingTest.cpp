// The chosen file read away from the window's thread: the window goes on while a picture takes
// long, choosing another file drops the slow one's result, and what a reading comes to (a
// logo, a refusal, an error) is shown on the window's thread as a reading on it would show it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ModelWindow.h"
#include "support/HeldReader.h"
#include "support/PostedTasks.h"

namespace {

using testing_support::Frame;
using testing_support::HeldReader;
using testing_support::LogoFolder;
using testing_support::ModelWindow;
using testing_support::PostedTasks;
using testing_support::ShownBox;
using testing_support::Stripes;

TEST(OffThreadReadingTest, ChoosingAnotherFileDropsTheSlowOnesResult) {
    LogoFolder logos;
    PostedTasks windowThread;
    HeldReader reader("stripes.nol");
    ModelWindow window(
        logos.Path(), {}, {}, {}, &windowThread,
        [&](logo::LogoKind kind, const std::string& path) { return reader(kind, path); });

    ASSERT_TRUE(window.ClickFile("stripes.nol"));  // returns while the reading is held
    ASSERT_TRUE(reader.WaitUntilHeld());
    EXPECT_TRUE(window.model->Reading());
    EXPECT_FALSE(window.preview.picture);
    EXPECT_EQ(window.view.caption, "Brivelink - stripes.nol");

    ASSERT_TRUE(window.ClickFile("frame.ngg"));
    ASSERT_TRUE(windowThread.WaitForPosted());
    windowThread.RunPosted();
    EXPECT_FALSE(window.model->Reading());
    EXPECT_TRUE(window.preview.Shows(Frame));
    EXPECT_EQ(window.model->LoadedName(), "frame.ngg");
    EXPECT_TRUE(window.view.addEnabled);

    reader.Release();
    ASSERT_TRUE(windowThread.WaitForPosted());
    EXPECT_EQ(windowThread.RunPosted(), 1u);
    EXPECT_FALSE(reader.TimedOut());
    EXPECT_TRUE(window.preview.Shows(Frame)) << "the abandoned picture is not shown";
    EXPECT_EQ(window.model->LoadedName(), "frame.ngg");
    EXPECT_EQ(window.model->LogoKind(), logo::LogoKind::kGroupGraphic);
    EXPECT_EQ(window.view.network, "");  // the operator logo's network came to nothing
    EXPECT_TRUE(window.messages.shown.empty());
}

// Each outcome of a reading reaches the window only when its task runs there: a logo with its
// network, a refusal's warning box, an error's standard box; nothing is shown before.
TEST(OffThreadReadingTest, WhatAReadingComesToIsShownOnTheWindowsThread) {
    struct Case {
        const char* name;
        const char* file;
        bool picture;
        bool addEnabled;
        std::string box;  // the one box shown, "" for none
    };
    LogoFolder logos;
    logos.folder.Write("gone.ngg", logo_files::GroupGraphic(Stripes));
    const Case cases[] = {
        {"an operator logo, with its network", "stripes.nol", true, true, ""},
        {"a bitmap of the wrong size, refused", "small.bmp", false, false,
         "Invalid file : small.bmp has 200 bytes. Needed : 230 bytes"},
        {"a file gone since the listing, an error", "gone.ngg", false, false,
         "Impossible d'ouvrir le fichier " + logos.Path("gone.ngg") + "."},
    };
    PostedTasks windowThread;
    ModelWindow window(logos.Path(), {}, {}, {}, &windowThread);
    std::filesystem::remove(platform::ToFsPath(logos.Path("gone.ngg")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window.messages.shown.clear();
        window.view.network.clear();
        ASSERT_TRUE(window.ClickFile(c.file));
        ASSERT_TRUE(windowThread.WaitForPosted());
        EXPECT_FALSE(window.preview.picture);
        EXPECT_TRUE(window.messages.shown.empty());

        EXPECT_EQ(windowThread.RunPosted(), 1u);
        EXPECT_EQ(static_cast<bool>(window.preview.picture), c.picture);
        EXPECT_EQ(window.view.addEnabled, c.addEnabled);
        EXPECT_EQ(window.view.network.empty(), !c.picture);
        if (c.box.empty()) {
            EXPECT_TRUE(window.messages.shown.empty());
        } else {
            ASSERT_EQ(window.messages.shown.size(), 1u);
            EXPECT_EQ(window.messages.shown[0].text, c.box);
        }
    }
}

}  // namespace
