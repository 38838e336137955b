// Stand-ins for a running Wine, for tests of the code that must notice one: a wineserver
// holding a prefix's lock, and a wine launcher that records how it was called.
#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/TempWinePrefix.h"

namespace testing_support {

// Holds the lock a wineserver of `prefix` holds, at the place Debian's or upstream Wine puts
// it (Debian's below the TMPDIR in force when the object is made). The lock is held by a child
// process, since fcntl does not report a process's own locks to itself; the child's current
// folder is the server folder, as a wineserver's is.
class FakeWineServer {
public:
    enum class Layout {
        kDebian,    // "<prefix>/wineserver" names a folder in the temporary folder
        kUpstream,  // /tmp/.wine-<uid>
    };
    friend void PrintTo(Layout layout, std::ostream* out) {
        *out << (layout == Layout::kDebian ? "Debian" : "Upstream");
    }

    FakeWineServer(const std::string& prefix, Layout layout) {
        struct stat st {};
        if (::stat(prefix.c_str(), &st) != 0)
            throw std::runtime_error("no prefix " + prefix);
        char serverName[64];
        std::snprintf(serverName, sizeof serverName, "server-%llx-%llx",
                      static_cast<unsigned long long>(st.st_dev),
                      static_cast<unsigned long long>(st.st_ino));
        std::filesystem::path root;
        if (layout == Layout::kDebian) {
            std::string pattern = std::filesystem::temp_directory_path() / "wine-XXXXXX";
            std::vector<char> buffer(pattern.begin(), pattern.end());
            buffer.push_back('\0');
            if (!::mkdtemp(buffer.data()))
                throw std::runtime_error("mkdtemp failed");
            root = buffer.data();
            removeRoot_ = root;
            tempDir_ = root.parent_path().string();
            WriteFileBytes(prefix + "/wineserver", root.filename().string());
        } else {
            root = "/tmp/.wine-" + std::to_string(::getuid());
            std::filesystem::create_directories(root);
            ::chmod(root.c_str(), 0700);
            removeServerDir_ = root / serverName;
        }
        std::filesystem::create_directories(root / serverName);
        lockPath_ = root / serverName / "lock";
        HoldLock();
    }

    ~FakeWineServer() {
        Release();
        std::error_code ignored;
        if (!removeRoot_.empty())
            std::filesystem::remove_all(removeRoot_, ignored);
        if (!removeServerDir_.empty()) {
            std::filesystem::remove_all(removeServerDir_, ignored);
            std::filesystem::remove(removeServerDir_.parent_path(), ignored);  // when empty
        }
    }

    FakeWineServer(const FakeWineServer&) = delete;
    FakeWineServer& operator=(const FakeWineServer&) = delete;

    const std::string& LockPath() const { return lockPath_; }
    // The TMPDIR under which Debian's Wine finds the server; empty for upstream's layout.
    const std::string& TempDir() const { return tempDir_; }

    // Lets go of the lock, as a wineserver does when it exits.
    void Release() {
        if (child_ <= 0)
            return;
        ::close(release_);
        int status = 0;
        ::waitpid(child_, &status, 0);
        child_ = -1;
    }

private:
    void HoldLock() {
        int ready[2];
        int release[2];
        if (::pipe2(ready, O_CLOEXEC) != 0 || ::pipe2(release, O_CLOEXEC) != 0) {
            throw std::runtime_error("pipe failed");
        }
        child_ = ::fork();
        if (child_ < 0)
            throw std::runtime_error("fork failed");
        if (child_ == 0) {
            ::close(ready[0]);
            ::close(release[1]);
            (void)::chdir(std::filesystem::path(lockPath_).parent_path().c_str());
            int fd = ::open(lockPath_.c_str(), O_RDWR | O_CREAT, 0600);
            struct flock lock {};
            lock.l_type = F_WRLCK;
            lock.l_whence = SEEK_SET;
            char ok = (fd >= 0 && ::fcntl(fd, F_SETLK, &lock) == 0) ? '1' : '0';
            (void)::write(ready[1], &ok, 1);
            char ignored;
            (void)::read(release[0], &ignored, 1);  // returns when the parent closes its end
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        release_ = release[1];
        char ok = '0';
        (void)::read(ready[0], &ok, 1);
        ::close(ready[0]);
        if (ok != '1')
            throw std::runtime_error("could not lock " + lockPath_);
    }

    std::string lockPath_;
    std::string tempDir_;
    std::filesystem::path removeRoot_;
    std::filesystem::path removeServerDir_;
    pid_t child_ = -1;
    int release_ = -1;
};

// A wine launcher stand-in: a script that writes each argument on its own line, then
// "WINEPREFIX=" and "TMPDIR=" with the values it was given, runs the shell commands `then` and
// exits with `exitStatus`.
class FakeWineProgram {
public:
    explicit FakeWineProgram(int exitStatus = 0, const std::string& then = "") {
        path_ = folder_.Path() + "/wine";
        record_ = folder_.Path() + "/calls.txt";
        WriteFileBytes(
            path_,
            "#!/bin/sh\n"
            "for a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '" +
                record_ +
                "'\n"
                "printf 'WINEPREFIX=%s\\nTMPDIR=%s\\n' \"$WINEPREFIX\" \"$TMPDIR\" >> '" +
                record_ + "'\n" + then + "\nexit " + std::to_string(exitStatus) + "\n");
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all);
    }

    const std::string& Path() const { return path_; }
    const std::string& Folder() const { return folder_.Path(); }

    // The recorded lines, or none when the script never ran.
    std::vector<std::string> Calls() const {
        std::istringstream in(ReadFileText(record_));
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

private:
    TestFolder folder_;
    std::string path_;
    std::string record_;
};

}  // namespace testing_support
