// The typed-text rules of FileEdit + Enter on the browsing state, in a real folder through the
// host's file browser: what moves, what is selected, which change events come and which
// texts are refused with which error.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>

#include "RecordingView.h"
#include "form/Browser.h"
#include "platform/RunError.h"
#include "support/TestBrowser.h"
#include "support/TestFolder.h"

namespace {

using ::testing::ElementsAre;
using testing_support::RecordingView;
using testing_support::TestBrowser;

constexpr const char* kLogoMask = "*.ngg;*.nol;*.bmp";
constexpr const char* kFilter = "Logos|*.ngg;*.nol;*.bmp|All files (*.*)|*.*";

// The browsing state started in a folder holding a.nol, b.ngg, c.txt and sub/d.bmp, with
// a.nol selected.
struct LinkedLists {
    LinkedLists() : browser(), lists(browser, view) {
        folder.Write("a.nol");
        folder.Write("b.ngg");
        folder.Write("c.txt");
        folder.MakeFolder("sub");
        folder.Write("sub/d.bmp");
        browser.SetWorkingDirectory(folder.Path());
        lists.Start(kFilter);
        lists.SetFileName("a.nol");
        lists.OnDirectoryChange = [this] { ++changeEvents; };
    }
    std::string Selected() const {
        const int index = lists.ItemIndex();
        return index < 0 ? std::string() : lists.FileNames()[static_cast<std::size_t>(index)];
    }

    testing_support::TestFolder folder;
    TestBrowser browser;
    RecordingView view;
    form::Browser lists;
    int changeEvents = 0;
};

struct TypedCase {
    const char* name;
    const char* text;    // {root}: the folder; {ROOT}: the folder in capitals
    const char* folder;  // where the lists end, relative to the folder
    const char* mask;
    const char* selected;  // "" for none
    int changeEvents;
    const char* error;  // "" for none
};

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    });
    return text;
}

std::string Expand(std::string text, const std::string& root) {
    for (const auto& [token, value] :
         {std::pair<std::string, std::string>{"{root}", root},
          std::pair<std::string, std::string>{"{ROOT}", Upper(root)}}) {
        for (auto at = text.find(token); at != std::string::npos; at = text.find(token))
            text.replace(at, token.size(), value);
    }
    return text;
}

// A row shows as its name in test output and in ctest's list.
void PrintTo(const TypedCase& row, std::ostream* out) {
    *out << row.name;
}

class TypedTextTest : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedTextTest, MovesSelectsOrRefuses) {
    const TypedCase& c = GetParam();
    LinkedLists lists;
    const platform::PathSyntax& syntax = lists.browser.Syntax();
    const std::string root = lists.folder.Path();
    const std::string expectedFolder = syntax.Absolute(root, c.folder);

    std::string raised;
    try {
        lists.lists.SetFileName(Expand(c.text, root));
    } catch (const platform::InOutError& error) {
        raised = error.what();
    }

    EXPECT_EQ(raised, c.error);
    EXPECT_EQ(lists.lists.Directory(), expectedFolder);
    EXPECT_EQ(lists.browser.WorkingDirectory(), expectedFolder);
    EXPECT_EQ(lists.lists.Mask(), c.mask);
    EXPECT_EQ(lists.Selected(), c.selected);
    EXPECT_EQ(lists.changeEvents, c.changeEvents);
    // The view shows the same as the state.
    EXPECT_EQ(lists.view.files, lists.lists.FileNames());
    EXPECT_EQ(lists.view.SelectedName(), c.selected);
    EXPECT_EQ(lists.view.editText, std::string(*c.selected ? c.selected : c.mask));
    EXPECT_EQ(lists.view.lines.at(static_cast<std::size_t>(lists.view.currentLine)).path,
              expectedFolder);
    // A typed mask changes the file list only; the filter keeps its entry.
    EXPECT_EQ(lists.lists.FilterIndex(), 0);
}

const TypedCase kTypedCases[] = {
    {"EmptyDoesNothing", "", "", kLogoMask, "a.nol", 0, ""},
    {"SelectedFullNameInOtherCaseDoesNothing", "{ROOT}/A.NOL", "", kLogoMask, "a.nol", 0, ""},
    {"ShownFolderInOtherCaseDoesNothing", "{ROOT}", "", kLogoMask, "a.nol", 0, ""},
    {"MaskBecomesTheMaskWithNothingSelected", "*.txt", "", "*.txt", "", 1, ""},
    {"ListedFileIsSelected", "b.ngg", "", kLogoMask, "b.ngg", 1, ""},
    {"FileTheMaskHidesBecomesTheMask", "c.txt", "", "c.txt", "c.txt", 1, ""},
    {"FileInAnotherFolderMovesThereAndIsSelected", "{root}/sub/d.bmp", "sub", kLogoMask, "d.bmp", 1,
     ""},
    {"SubfolderIsEntered", "sub", "sub", kLogoMask, "", 2, ""},
    {"FolderEndingInSeparatorIsEntered", "sub/", "sub", kLogoMask, "", 1, ""},
    {"MaskInASubfolder", "sub/*.bmp", "sub", "*.bmp", "", 1, ""},
    {"ParentFolderIsEntered", "..", "..", kLogoMask, "", 2, ""},
    {"CurrentFolderItselfKeepsTheList", ".", "", kLogoMask, "a.nol", 1, ""},
    {"MissingNameIsRefused", "missing.nol", "", kLogoMask, "a.nol", 0, "Fichier introuvable"},
    {"MissingFolderIsRefused", "nodir/x.nol", "", kLogoMask, "a.nol", 0, "Fichier introuvable"},
    {"FileUsedAsFolderIsRefused", "a.nol/x.nol", "", kLogoMask, "a.nol", 0,
     "Nom de fichier incorrect"},
};

INSTANTIATE_TEST_SUITE_P(Table, TypedTextTest, ::testing::ValuesIn(kTypedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A folder listed from another drive is that drive's current folder: choosing the drive again
// returns there, and the drive box follows the folder to the longest drive that holds it.
TEST(BrowserTest, EachDriveKeepsItsCurrentFolder) {
    testing_support::TestFolder folder;
    folder.MakeFolder("usb/logos");
    folder.MakeFolder("usb2");
    folder.MakeFolder("usb3");
    const std::string root = TestBrowser().Syntax().Chain(folder.Path()).front();
    TestBrowser browser({root, folder.Path("usb"), folder.Path("usb2")});
    browser.SetWorkingDirectory(folder.Path());
    RecordingView view;
    form::Browser lists(browser, view);
    lists.Start(kFilter);
    ASSERT_EQ(view.drives.size(), 3u);
    EXPECT_EQ(view.drives[1], folder.Path("usb"));
    EXPECT_EQ(lists.DriveIndex(), 0);

    lists.ChooseDrive(1);
    EXPECT_EQ(lists.Directory(), folder.Path("usb"));
    lists.SetFileName("logos");
    EXPECT_EQ(lists.DriveIndex(), 1);
    lists.ChooseDrive(0);
    EXPECT_EQ(lists.Directory(), folder.Path());
    lists.ChooseDrive(1);
    EXPECT_EQ(lists.Directory(), folder.Path("usb/logos"));
    EXPECT_EQ(view.drive, 1);

    lists.SetDirectory(folder.Path("usb2"));
    EXPECT_EQ(view.drive, 2);
    lists.SetDirectory(folder.Path("usb3"));
    EXPECT_EQ(view.drive, 0);
}

// The directory list: the folders from the root down (open), then the subfolders (closed),
// sorted without regard to case and without hidden ones.
TEST(BrowserTest, DirectoryLinesChainThenSubfolders) {
    testing_support::TestFolder folder;
    folder.MakeFolder("b");
    folder.MakeFolder("A");
    folder.MakeFolder("c");
    folder.Write("file.nol");
    TestBrowser browser;
    browser.SetWorkingDirectory(folder.Path());
    RecordingView view;
    form::Browser lists(browser, view);
    lists.Start(kFilter);

    const platform::PathSyntax& syntax = browser.Syntax();
    const std::vector<std::string> chain = syntax.Chain(folder.Path());
    ASSERT_EQ(view.lines.size(), chain.size() + 3);
    EXPECT_EQ(view.currentLine, static_cast<int>(chain.size()) - 1);
    EXPECT_EQ(view.lines.front(), (form::DirectoryLine{chain.front(), chain.front(), 0, true}));
    EXPECT_EQ(view.lines[chain.size() - 1],
              (form::DirectoryLine{syntax.LastPart(folder.Path()), folder.Path(),
                                   static_cast<int>(chain.size()) - 1, true}));
    const int level = static_cast<int>(chain.size());
    EXPECT_EQ(view.lines[chain.size()], (form::DirectoryLine{"A", folder.Path("A"), level, false}));
    EXPECT_EQ(view.lines[chain.size() + 1],
              (form::DirectoryLine{"b", folder.Path("b"), level, false}));
    EXPECT_EQ(view.lines[chain.size() + 2],
              (form::DirectoryLine{"c", folder.Path("c"), level, false}));

    lists.OpenLine(static_cast<int>(chain.size()) + 1);
    EXPECT_EQ(lists.Directory(), folder.Path("b"));
    EXPECT_EQ(browser.WorkingDirectory(), folder.Path("b"));
    lists.OpenLine(static_cast<int>(chain.size()) - 1);  // the parent's line
    EXPECT_EQ(lists.Directory(), folder.Path());
}

TEST(BrowserTest, FilterPairsAndTheirMasks) {
    EXPECT_THAT(
        form::ParseFilter("Logos|*.ngg;*.nol|All|*.*"),
        ElementsAre(form::FilterPair{"Logos", "*.ngg;*.nol"}, form::FilterPair{"All", "*.*"}));
    EXPECT_THAT(form::ParseFilter("Logos|*.ngg|Dangling"),
                ElementsAre(form::FilterPair{"Logos", "*.ngg"}));
    EXPECT_TRUE(form::ParseFilter("").empty());

    testing_support::TestFolder folder;
    folder.Write("a.nol");
    folder.Write("b.txt");
    TestBrowser browser;
    browser.SetWorkingDirectory(folder.Path());
    RecordingView view;
    form::Browser lists(browser, view);
    lists.Start(kFilter);
    EXPECT_EQ(view.filters, (std::vector<std::string>{"Logos", "All files (*.*)"}));
    EXPECT_EQ(view.filter, 0);
    EXPECT_EQ(view.files, (std::vector<std::string>{"a.nol"}));
    lists.ChooseFilter(1);
    EXPECT_EQ(lists.Mask(), "*.*");
    EXPECT_EQ(view.files, (std::vector<std::string>{"a.nol", "b.txt"}));
    EXPECT_EQ(view.editText, "*.*");
}

}  // namespace
