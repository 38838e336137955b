// Browsing: filling the window's file list for a folder of 100,000 logo files with the default
// mask (the form model lists the folder through the host's file browser and sorts it; the Qt
// list shows and paints it), against reading the same folder with readdir and sorting the
// names. Then the same list drawn with the pictures of the lines in view (read on the pictures'
// worker from a cache emptied for each run, as a folder opened the first time), against the
// list without pictures; and the peak memory of scrolling the whole list page by page, with
// pictures and without, each in a process of its own (this program again, with
// --scroll-child).
//
// Usage: browse_bench [--unreadable-input] [benchmark flags]
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "BenchOptions.h"
#include "FigureLine.h"
#include "MedianReporter.h"
#include "form/Browser.h"
#include "form/ListPictures.h"
#include "form/WindowDesign.h"
#include "platform/HostServices.h"
#include "platform/TempFolder.h"
#include "support/PixelLogoFiles.h"
#include "ui/FileListBox.h"
#include "ui/QtWindowThread.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFileCount = 100000;
constexpr const char* kDefaultMask = "*.ngg;*.nol;*.bmp";
const form::design::Control& kFileList = form::design::Find("FileListBox1");
// The longest a list may take to show the pictures of its lines in view: far beyond the few
// milliseconds it takes, so that only a list that never shows them fails.
constexpr std::chrono::seconds kPicturesGuard{60};
constexpr const char* kScrollChildFlag = "--scroll-child";
constexpr const char* kWithPictures = "pictures";
constexpr const char* kNamesOnly = "names";
// The runs of each side of the memory figure.
constexpr int kScrollRuns = 3;

bool Stripes(int x, int y) {
    return (x + y) % 3 == 0;
}

// A folder of kFileCount logo files, a third of each kind, removed at exit. With
// `unreadableInput` the first one holds no logo.
class LogoFolder {
public:
    explicit LogoFolder(bool unreadableInput) : path_(folder_.Path()) {
        static const char* const kExtensions[] = {"ngg", "nol", "bmp"};
        const std::vector<std::uint8_t> kBytes[] = {logo_files::GroupGraphic(Stripes),
                                                    logo_files::OperatorLogo(Stripes, 244, 5),
                                                    logo_files::Bitmap(72, 14, Stripes)};
        for (int i = 0; i < kFileCount; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "/logo%06d.%s", i, kExtensions[i % 3]);
            const int fd = ::open((path_ + name).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
            if (fd < 0)
                std::abort();
            const std::vector<std::uint8_t>& bytes = kBytes[i % 3];
            const std::size_t size = unreadableInput && i == 0 ? 1 : bytes.size();
            if (::write(fd, bytes.data(), size) != static_cast<ssize_t>(size))
                std::abort();
            ::close(fd);
        }
    }
    const std::string& Path() const { return path_; }

private:
    platform::TempFolder folder_;
    std::string path_;
};

// The window's file list as the model's view; the other controls are not measured.
class FileListView : public form::FormView {
public:
    explicit FileListView(ui::FileListBox& list) : list_(list) {}
    void ShowFiles(const std::vector<std::string>& names, int selected) override {
        list_.ShowNames(names, selected);
    }
    void SelectFile(int index) override { list_.SelectLine(index); }
    void SetCaption(const std::string&) override {}
    void SetAddEnabled(bool) override {}
    void ShowPicture(const logo::Picture*) override {}
    void ShowDrives(const std::vector<std::string>&, int) override {}
    void SelectDrive(int) override {}
    void ShowDirectories(const std::vector<form::DirectoryLine>&, int) override {}
    void ShowFilters(const std::vector<std::string>&, int) override {}
    void SetFileEditText(const std::string&) override {}
    void ShowUsers(const std::vector<std::string>&, int) override {}
    void SelectUser(int) override {}
    void SetUsersEnabled(bool) override {}
    void Beep() override {}
    void ShowOutcome(const std::string&, const std::string&) override {}
    void ShowNetwork(const std::string&, const std::string&) override {}

private:
    ui::FileListBox& list_;
};

void FillFileList(benchmark::State& state, const LogoFolder* folder) {
    ui::FileListBox list({});  // names only
    list.resize(kFileList.at.width, kFileList.at.height);
    list.show();
    FileListView view(list);
    const std::unique_ptr<platform::FileBrowser> files = platform::MakeHostFileBrowser();
    const std::string saved = files->WorkingDirectory();
    files->SetWorkingDirectory(folder->Path());
    form::Browser browser(*files, view);
    browser.Start(std::string("Logos|") + kDefaultMask);
    for (auto _ : state) {
        browser.SetMask(kDefaultMask);  // lists the folder anew
        QApplication::processEvents();  // the view lays the lines out and paints them
    }
    if (browser.FileNames().size() != kFileCount || list.model()->rowCount() != kFileCount)
        state.SkipWithError("the list does not show every file");
    files->SetWorkingDirectory(saved);
}

// The pictures of the list's lines as the form model hands them to its view
// (FormModel::FileLine): a listing anew is shown to them before its first line is asked for.
class LinePictures {
public:
    LinePictures(form::WindowThread& thread, const platform::PathSyntax& syntax)
        : thread_(thread), syntax_(syntax) {}

    // A cache of its own from now on, empty; `changed(line)` when a line's picture has come.
    void Start(std::function<void(int)> changed) {
        pictures_.reset();
        pictures_.emplace(
            thread_,
            [](logo::LogoKind kind, const std::string& path) {
                return logo::ReadLogoFile(kind, path);
            },
            std::move(changed));
        listing_ = 0;
    }
    void Watch(const form::Browser& browser) { browser_ = &browser; }

    form::FileLinePicture Line(int line) {
        if (!pictures_ || !browser_)
            return {};
        if (browser_->Listing() != listing_) {
            listing_ = browser_->Listing();
            pictures_->Show(
                [this](int at) {
                    return syntax_.Join(browser_->Directory(),
                                        browser_->FileNames()[static_cast<std::size_t>(at)]);
                },
                static_cast<int>(browser_->FileNames().size()));
        }
        return pictures_->Line(line);
    }

private:
    form::WindowThread& thread_;
    const platform::PathSyntax& syntax_;
    const form::Browser* browser_ = nullptr;
    std::optional<form::ListPictures> pictures_;
    std::uint64_t listing_ = 0;
};

enum class InView { kWaiting, kPictures, kNoPicture };

// Whether every line in the list's view shows its picture.
InView LinesInView(ui::FileListBox& list, LinePictures& pictures) {
    const int rows = list.model()->rowCount();
    const QModelIndex first = list.indexAt(QPoint(1, 1));
    if (!first.isValid())
        return InView::kNoPicture;
    const QModelIndex last = list.indexAt(QPoint(1, list.viewport()->height() - 2));
    const int end = last.isValid() ? last.row() : rows - 1;
    for (int row = first.row(); row <= end; ++row) {
        const form::FileLinePicture line = pictures.Line(row);
        if (line.kind == form::FileLinePicture::Kind::kWaiting)
            return InView::kWaiting;
        if (line.kind != form::FileLinePicture::Kind::kPicture)
            return InView::kNoPicture;
    }
    return InView::kPictures;
}

// Runs the event loop until the lines in view show their pictures, and draws them; false when
// a line in view has none, or they do not come within the guard.
bool DrawPicturesInView(ui::FileListBox& list, LinePictures& pictures) {
    QTimer wake;  // the loop wakes at least this often while it waits
    wake.start(20);
    const auto deadline = std::chrono::steady_clock::now() + kPicturesGuard;
    for (;;) {
        const InView state = LinesInView(list, pictures);
        if (state == InView::kNoPicture)
            return false;
        if (state == InView::kPictures)
            break;
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    QApplication::processEvents();  // the lines drawn again with their pictures
    return true;
}

// The window's file list with the pictures of its lines, on the model's browser.
struct PictureList {
    explicit PictureList(const platform::PathSyntax& syntax)
        : thread(receiver),
          pictures(thread, syntax),
          list([this](int line) { return pictures.Line(line); }) {
        list.resize(kFileList.at.width, kFileList.at.height);
        list.show();
    }
    void Restart() {
        pictures.Start([this](int line) { list.RedrawLine(line); });
    }

    QObject receiver;
    ui::QtWindowThread thread;
    LinePictures pictures;
    ui::FileListBox list;
};

void FillWithPictures(benchmark::State& state, const LogoFolder* folder) {
    const std::unique_ptr<platform::FileBrowser> files = platform::MakeHostFileBrowser();
    PictureList shown(files->Syntax());
    FileListView view(shown.list);
    const std::string saved = files->WorkingDirectory();
    files->SetWorkingDirectory(folder->Path());
    form::Browser browser(*files, view);
    shown.pictures.Watch(browser);
    browser.Start(std::string("Logos|") + kDefaultMask);
    bool drawn = true;
    for (auto _ : state) {
        shown.Restart();                // no picture kept yet
        browser.SetMask(kDefaultMask);  // lists the folder anew
        drawn = DrawPicturesInView(shown.list, shown.pictures) && drawn;
    }
    if (!drawn)
        state.SkipWithError("the lines in view did not show their pictures");
    else if (browser.FileNames().size() != kFileCount ||
             shown.list.model()->rowCount() != kFileCount)
        state.SkipWithError("the list does not show every file");
    files->SetWorkingDirectory(saved);
}

// The child of the memory figure: lists `folder` and scrolls the whole list page by page, as
// fast as the list draws, with the pictures of the lines drawn (`pictures`) or names only, and
// waits for the last page's pictures. Exit code 0 when it did all that.
int ScrollChild(const std::string& folder, bool withPictures) {
    const std::unique_ptr<platform::FileBrowser> files = platform::MakeHostFileBrowser();
    PictureList shown(files->Syntax());
    FileListView view(shown.list);
    files->SetWorkingDirectory(folder);
    form::Browser browser(*files, view);
    if (withPictures) {
        shown.pictures.Watch(browser);
        shown.Restart();
    }
    browser.Start(std::string("Logos|") + kDefaultMask);
    QApplication::processEvents();
    ui::FileListBox& list = shown.list;
    const int rows = list.model()->rowCount();
    if (rows != kFileCount)
        return 1;
    const int page = std::max(1, list.viewport()->height() / kFileList.lineHeight);
    for (int top = 0; top < rows; top += page) {
        list.scrollTo(list.model()->index(top, 0), QAbstractItemView::PositionAtTop);
        QApplication::processEvents();
    }
    list.scrollToBottom();
    QApplication::processEvents();
    if (withPictures && !DrawPicturesInView(list, shown.pictures))
        return 1;
    return 0;
}

// The peak resident set of a scroll child, in bytes; an error when it did not do its work.
bench::Quantity ScrollPeak(const std::string& folder, const char* side) {
    long peak = 0;
    for (int run = 0; run < kScrollRuns; ++run) {
        const pid_t child = ::fork();
        if (child < 0)
            return bench::Quantity(0, true, "cannot start the scrolling process");
        if (child == 0) {
            const char* args[] = {"/proc/self/exe", kScrollChildFlag, side, folder.c_str(),
                                  nullptr};
            ::execv(args[0], const_cast<char* const*>(args));
            ::_exit(127);
        }
        int status = 0;
        rusage usage{};
        if (::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0) {
            return bench::Quantity(0, true, std::string("scrolling ") + side + " did not finish");
        }
        // The median would need more runs: the largest of a few is the peak a user meets.
        peak = std::max(peak, usage.ru_maxrss);
    }
    return bench::Quantity(static_cast<double>(peak) * 1024.0, true);
}

void ReaddirSort(benchmark::State& state, const LogoFolder* folder) {
    for (auto _ : state) {
        std::vector<std::string> names;
        DIR* dir = ::opendir(folder->Path().c_str());
        while (const dirent* entry = ::readdir(dir)) {
            if (entry->d_name[0] != '.')
                names.emplace_back(entry->d_name);
        }
        ::closedir(dir);
        std::sort(names.begin(), names.end());
        benchmark::DoNotOptimize(names.data());
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (argc == 4 && std::strcmp(argv[1], kScrollChildFlag) == 0) {
        QApplication application(argc, argv);
        return ScrollChild(argv[3], std::strcmp(argv[2], kWithPictures) == 0);
    }
    bench::BenchOptions options(argc, argv);
    const bool unreadableInput = options.TakeFlag(bench::kUnreadableInputFlag);
    int count = options.Count();
    QApplication application(count, options.Arguments());
    LogoFolder folder(unreadableInput);
    benchmark::RegisterBenchmark("fill_file_list", FillFileList, &folder);
    benchmark::RegisterBenchmark("fill_with_pictures", FillWithPictures, &folder);
    benchmark::RegisterBenchmark("readdir_sort", ReaddirSort, &folder);
    bench::MedianReporter reporter;
    bench::RunWithRepetitions(count, options.Arguments(), reporter);
    bench::PrintFigure("browsing: file list of 100000 files", reporter.Seconds("fill_file_list"),
                       "readdir + sort", reporter.Seconds("readdir_sort"), 1.0);
    bench::PrintFigure(
        "browsing with pictures: the 100000 files' list drawn with the pictures "
        "of the lines in view",
        reporter.Seconds("fill_with_pictures"), "without pictures",
        reporter.Seconds("fill_file_list"), 1.3);
    bench::PrintFigure("browsing with pictures: peak memory scrolling the 100000 files' list",
                       ScrollPeak(folder.Path(), kWithPictures), "without pictures",
                       ScrollPeak(folder.Path(), kNamesOnly), 1.25);
    return bench::ExitCode();
}
