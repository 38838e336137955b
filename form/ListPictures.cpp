#include "form/ListPictures.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <list>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>

#include "platform/FileIdentity.h"

namespace form {

namespace {

// A reading the worker is asked for: the file, its line in the listing it was asked for, and
// the stamp of the picture kept for it (to be checked), if any.
struct Job {
    std::string path;
    logo::LogoKind kind;
    int line;
    std::uint64_t listing;
    std::optional<platform::FileStamp> kept;
};

// What the worker found.
struct Found {
    std::optional<platform::FileStamp> stamp;
    bool unchanged = false;  // the kept picture is the file's still
    FileLinePicture::Kind kind = FileLinePicture::Kind::kUnreadable;
    logo::Picture picture;
    std::string tip;
};

// The readings waiting for the worker at most: lines scrolled past long ago are dropped first.
constexpr std::size_t kMaxQueued = 256;

Found Read(const ListPictures::Reader& read, const Job& job) {
    Found found;
    found.stamp = platform::StampOf(job.path);
    if (found.stamp && job.kept && *found.stamp == *job.kept) {
        found.unchanged = true;
        return found;
    }
    try {
        logo::ReadResult result = read(job.kind, job.path);
        if (const auto* warning = std::get_if<logo::LogoWarning>(&result)) {
            found.tip = warning->text;
        } else {
            found.kind = FileLinePicture::Kind::kPicture;
            found.picture = std::get<logo::Logo>(result).picture;
        }
    } catch (const std::exception& error) {
        found.tip = error.what();
    }
    return found;
}

}  // namespace

// Shared by the window's side and the worker: the queue under the mutex; the cache, the
// listing and `alive` on the window's thread only.
struct ListPictures::State {
    // The worker's side.
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> queue;  // the newest first
    bool stopping = false;
    std::thread worker;

    // The window's side.
    WindowThread* window = nullptr;
    Reader read;
    std::function<void(int)> changed;
    std::size_t capacity = 0;
    bool alive = true;

    struct Kept {
        std::string path;
        std::optional<platform::FileStamp> stamp;
        FileLinePicture::Kind kind = FileLinePicture::Kind::kUnreadable;
        logo::Picture picture;
        std::string tip;
        std::uint64_t checkedIn = 0;  // the listing it was last checked in
    };
    std::list<Kept> kept;  // the most recently used first
    std::unordered_map<std::string, std::list<Kept>::iterator> byPath;
    std::unordered_set<std::string> asked;  // queued or being read for this listing
    std::function<std::string(int)> pathOf;
    int count = 0;
    std::uint64_t listing = 1;

    void Keep(const Job& job, Found found) {
        asked.erase(job.path);
        auto at = byPath.find(job.path);
        if (at == byPath.end() && found.unchanged)
            return;  // let go of meanwhile: read again when drawn again
        if (at == byPath.end()) {
            kept.push_front(Kept{job.path});
            at = byPath.emplace(job.path, kept.begin()).first;
            if (kept.size() > capacity) {
                byPath.erase(kept.back().path);
                kept.pop_back();
            }
        } else {
            kept.splice(kept.begin(), kept, at->second);
        }
        Kept& entry = *at->second;
        entry.checkedIn = job.listing;
        if (!found.unchanged) {
            entry.stamp = found.stamp;
            entry.kind = found.kind;
            entry.picture = found.picture;
            entry.tip = std::move(found.tip);
        }
        if (job.listing == listing && !found.unchanged && changed)
            changed(job.line);
    }
};

ListPictures::ListPictures(WindowThread& window, Reader read, std::function<void(int)> changed,
                           std::size_t capacity)
    : state_(std::make_shared<State>()) {
    state_->window = &window;
    state_->read = std::move(read);
    state_->changed = std::move(changed);
    state_->capacity = capacity;
    state_->worker = std::thread([state = state_] {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(state->mutex);
                state->wake.wait(lock, [&] { return state->stopping || !state->queue.empty(); });
                if (state->stopping)
                    return;
                job = std::move(state->queue.front());
                state->queue.pop_front();
            }
            Found found = Read(state->read, job);
            std::lock_guard lock(state->mutex);
            if (state->stopping)
                return;
            // The task holds the state, so that it outlives this object if it runs later.
            state->window->Post([state, job = std::move(job), found = std::move(found)]() mutable {
                if (state->alive)
                    state->Keep(job, std::move(found));
            });
        }
    });
}

ListPictures::~ListPictures() {
    state_->alive = false;
    {
        std::lock_guard lock(state_->mutex);
        state_->stopping = true;
    }
    state_->wake.notify_all();
    state_->worker.join();
}

void ListPictures::Show(std::function<std::string(int)> pathOf, int count) {
    state_->pathOf = std::move(pathOf);
    state_->count = count;
    ++state_->listing;
    state_->asked.clear();
    std::lock_guard lock(state_->mutex);
    state_->queue.clear();
}

std::size_t ListPictures::Kept() const {
    return state_->kept.size();
}

void ListPictures::Queue(int line) {
    State& state = *state_;
    if (line < 0 || line >= state.count)
        return;
    std::string path = state.pathOf(line);
    const logo::LogoKind kind = logo::KindByExtension(path);
    if (kind == logo::LogoKind::kNone || state.asked.contains(path))
        return;
    std::optional<platform::FileStamp> keptStamp;
    if (auto at = state.byPath.find(path); at != state.byPath.end()) {
        if (at->second->checkedIn == state.listing)
            return;
        keptStamp = at->second->stamp;
        if (!keptStamp)
            keptStamp = platform::FileStamp{};  // never equal to a file's: read again
    }
    state.asked.insert(path);
    {
        std::lock_guard lock(state.mutex);
        state.queue.push_front(Job{std::move(path), kind, line, state.listing, keptStamp});
        if (state.queue.size() > kMaxQueued) {
            state.asked.erase(state.queue.back().path);
            state.queue.pop_back();
        }
    }
    state.wake.notify_one();
}

FileLinePicture ListPictures::Line(int line) {
    State& state = *state_;
    if (line < 0 || line >= state.count)
        return {};
    const std::string path = state.pathOf(line);
    if (logo::KindByExtension(path) == logo::LogoKind::kNone)
        return {};
    Queue(line);
    auto at = state.byPath.find(path);
    if (at == state.byPath.end()) {
        for (int ahead = 1; ahead <= kLinesAhead; ++ahead)
            Queue(line + ahead);
        return {FileLinePicture::Kind::kWaiting, nullptr, {}};
    }
    state.kept.splice(state.kept.begin(), state.kept, at->second);
    const State::Kept& entry = *at->second;
    if (entry.kind == FileLinePicture::Kind::kPicture)
        return {entry.kind, &entry.picture, {}};
    return {entry.kind, nullptr, entry.tip};
}

}  // namespace form
