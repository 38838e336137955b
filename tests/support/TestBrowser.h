// The host's file browser with drives of the test's choosing, some of which may be "not
// ready": entering them fails with the not-ready error, as a drive without its medium does.
// The working directory is put back when the browser goes.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/FileBrowser.h"
#include "platform/HostServices.h"
#include "platform/RunError.h"

namespace testing_support {

class TestBrowser : public platform::FileBrowser {
public:
    // `drives`: the drive roots; none gives the root of the working directory's drive alone.
    explicit TestBrowser(std::vector<std::string> drives = {})
        : host_(platform::MakeHostFileBrowser()), saved_(host_->WorkingDirectory()) {
        if (drives.empty())
            drives.push_back(Syntax().Chain(saved_).front());
        for (std::string& root : drives)
            drives_.push_back({std::move(root), ""});
    }
    ~TestBrowser() override {
        try {
            host_->SetWorkingDirectory(saved_);
        } catch (const platform::InOutError&) {
        }
    }

    // Folders at or below these fail to be entered with the not-ready error.
    std::set<std::string> notReady;

    const platform::PathSyntax& Syntax() const override { return host_->Syntax(); }
    std::vector<std::string> ListFiles(const std::string& folder,
                                       const std::function<bool(std::string_view)>& keep) override {
        return host_->ListFiles(folder, keep);
    }
    std::vector<std::string> ListFolders(const std::string& folder) override {
        return host_->ListFolders(folder);
    }
    std::string WorkingDirectory() override { return host_->WorkingDirectory(); }
    void SetWorkingDirectory(const std::string& folder) override {
        CheckReady(folder);
        host_->SetWorkingDirectory(folder);
    }
    std::vector<platform::DriveInfo> Drives() override { return drives_; }
    void CheckFolder(const std::string& folder) override {
        CheckReady(folder);
        host_->CheckFolder(folder);
    }
    void CheckExists(const std::string& path) override { host_->CheckExists(path); }
    bool IsFolder(const std::string& path) override { return host_->IsFolder(path); }

private:
    void CheckReady(const std::string& folder) const {
        for (const std::string& root : notReady) {
            if (Syntax().Contains(root, folder))
                throw platform::InOutError(platform::io_code::kNotReady);
        }
    }

    std::unique_ptr<platform::FileBrowser> host_;
    std::string saved_;
    std::vector<platform::DriveInfo> drives_;
};

}  // namespace testing_support
