// The pictures of the file list's lines: each logo file's picture, read on a worker thread of
// its own only when its line is drawn (and for a few lines ahead), and kept in a cache bounded
// to a few thousand pictures, by path, with the file's stamp (identity, size and last change,
// platform::FileStamp). A listing shown anew has every kept picture checked once more as its
// line is drawn: a file changed meanwhile is read again, so the list never shows a picture its
// file no longer holds for longer than one reading.
//
//   view draws line i -> FormModel::FileLine(i) -> Line(i): kept picture, or waiting and queued
//   worker thread: stamp, read (logo::ReadLogoFile) -> WindowThread -> kept; `changed(i)`
//   -> FormView::ShowFileLinePicture(i) -> the view draws line i again
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "form/WindowThread.h"
#include "logo/LogoKind.h"
#include "logo/Picture.h"
#include "logo/ReadLogo.h"

namespace form {

// What a line of the file list shows before its name.
struct FileLinePicture {
    enum class Kind {
        kNone,        // a file of no logo kind: nothing, the name in its place
        kWaiting,     // a logo file not read yet: an empty frame
        kPicture,     // the logo's picture at real size
        kUnreadable,  // a file that could not be read: an empty frame with a mark
    };
    Kind kind = Kind::kNone;
    const logo::Picture* picture = nullptr;  // kPicture: good until the next call of the model
    std::string tip;                         // kUnreadable: why, as its box would say
};

class ListPictures {
public:
    // The pictures kept at most: a few screens of a large folder many times over, some 1.5 MiB.
    static constexpr std::size_t kCapacity = 4096;
    // Lines read ahead of a line drawn that has no picture yet.
    static constexpr int kLinesAhead = 8;

    using Reader = std::function<logo::ReadResult(logo::LogoKind, const std::string&)>;

    // `read` runs on the worker thread; `changed(line)` on the window's thread, when the
    // picture of a line of the current listing has come or changed. `window` must outlive this.
    ListPictures(WindowThread& window, Reader read, std::function<void(int)> changed,
                 std::size_t capacity = kCapacity);
    // Stops the worker, waiting for the file it reads.
    ~ListPictures();
    ListPictures(const ListPictures&) = delete;
    ListPictures& operator=(const ListPictures&) = delete;

    // A new listing of `count` lines, `pathOf(line)` the full name of each (called on the
    // window's thread only). The readings queued for the last listing are dropped.
    void Show(std::function<std::string(int)> pathOf, int count);

    // What line `line` shows now; queues its reading (and that of the lines ahead) when its
    // picture is not kept, or not checked since the listing was shown.
    FileLinePicture Line(int line);

    // The pictures kept now.
    std::size_t Kept() const;

private:
    struct State;
    void Queue(int line);

    std::shared_ptr<State> state_;
};

}  // namespace form
