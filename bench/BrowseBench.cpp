// Browsing: filling the window's file list for a folder of 100,000 logo files with the default
// mask, the list shown and painted, against reading the same folder with readdir and sorting
// the names.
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
#include "platform/MessageBox.h"
#include "platform/TempFolder.h"
#include "ui/EventGuard.h"
#include "ui/FileListBox.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFileCount = 100000;
constexpr const char* kDefaultMask = "*.ngg;*.nol;*.bmp";
constexpr int kListWidth = 187;  // the window's file list
constexpr int kListHeight = 227;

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

class SilentBoxes : public platform::MessageBoxService {
public:
    void Show(const std::string&, const std::string&, unsigned) override {}
};

void FillFileList(benchmark::State& state, const LogoFolder* folder) {
    SilentBoxes boxes;
    ui::EventGuard guard(boxes);
    ui::FileListBox list(guard);
    list.resize(kListWidth, kListHeight);
    list.show();
    list.SetMask(kDefaultMask);
    for (auto _ : state) {
        list.SetDirectory(folder->Path());
        QApplication::processEvents();  // the view lays the lines out and paints them
    }
    if (list.Items().size() != kFileCount)
        state.SkipWithError("the list does not show every file");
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
    bench::PrintFigure("browsing: file list of 100000 files", {reporter.Seconds("fill_file_list")},
                       "readdir + sort", {reporter.Seconds("readdir_sort")}, 3.0);
    return 0;
}
