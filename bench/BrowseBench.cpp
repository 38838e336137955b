// Browsing: filling the window's file list for a folder of 100,000 logo files with the default
// mask (the form model lists the folder through the host's file browser and sorts it; the Qt
// list shows and paints it), against reading the same folder with readdir and sorting the
// names.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>
#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "FigureLine.h"
#include "MedianReporter.h"
#include "form/Browser.h"
#include "form/WindowDesign.h"
#include "platform/HostServices.h"
#include "platform/TempFolder.h"
#include "ui/FileListBox.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFileCount = 100000;
constexpr const char* kDefaultMask = "*.ngg;*.nol;*.bmp";
const form::design::Control& kFileList = form::design::Find("FileListBox1");

// A folder of kFileCount empty logo files, a third of each kind, removed at exit.
class LogoFolder {
public:
    LogoFolder() : path_(folder_.Path()) {
        static const char* const kExtensions[] = {"ngg", "nol", "bmp"};
        for (int i = 0; i < kFileCount; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "/logo%06d.%s", i, kExtensions[i % 3]);
            const int fd = ::open((path_ + name).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
            if (fd < 0)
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
    QApplication application(argc, argv);
    LogoFolder folder;
    benchmark::RegisterBenchmark("fill_file_list", FillFileList, &folder);
    benchmark::RegisterBenchmark("readdir_sort", ReaddirSort, &folder);
    bench::MedianReporter reporter;
    bench::RunWithRepetitions(argc, argv, reporter);
    bench::PrintFigure("browsing: file list of 100000 files", reporter.Seconds("fill_file_list"),
                       "readdir + sort", reporter.Seconds("readdir_sort"), 1.0);
    return bench::ExitCode();
}
