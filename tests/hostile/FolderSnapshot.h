// A listing of everything below a folder (type, size and modification time of each entry), to
// show which entries a case created, changed or removed.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace hostile {

class FolderSnapshot {
public:
    explicit FolderSnapshot(const std::filesystem::path& root) : root_(root) {
        namespace fs = std::filesystem;
        for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::none);
             it != fs::recursive_directory_iterator(); ++it) {
            struct stat st {};
            // lstat: a symbolic link is listed as itself and never followed.
            if (::lstat(it->path().c_str(), &st) != 0)
                continue;
            if (it->is_symlink())
                it.disable_recursion_pending();
            entries_[fs::relative(it->path(), root).string()] =
                std::to_string(st.st_mode) + "/" + std::to_string(st.st_size) + "/" +
                std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
        }
    }

    // The relative paths that differ between two snapshots.
    std::set<std::string> Changes(const FolderSnapshot& after) const {
        std::set<std::string> changed;
        for (const auto& [path, state] : entries_) {
            auto found = after.entries_.find(path);
            if (found == after.entries_.end() || found->second != state)
                changed.insert(path);
        }
        for (const auto& [path, state] : after.entries_)
            if (!entries_.count(path))
                changed.insert(path);
        return changed;
    }

private:
    std::filesystem::path root_;
    std::map<std::string, std::string> entries_;
};

}  // namespace hostile
