// The logos that several selected lines of the file list stand for, for a step that takes them
// all at once (Add to Palm, and whatever else queues or sends a selection): each selected file
// of a logo kind, in the list's order, the focused one as the window holds it (an edited
// picture as it stands now), the others as their files read now. A file that cannot be read is
// left out, with why; files of no logo kind are not logos and are passed over.
//
//   Browser::SelectedLines -> ReadSelectedLogos (the window's logo, or `read`) -> SelectedLogos
//   -> SameDatabaseRefusal (refused before anything goes) -> ToAdd -> palmdesktop::AddAllToPalm
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "form/Browser.h"
#include "logo/Logo.h"
#include "logo/LogoKind.h"
#include "logo/ReadLogo.h"
#include "palmdesktop/AddToPalm.h"
#include "platform/PathSyntax.h"

namespace form {

// A selected logo file, read.
struct SelectedLogo {
    logo::Logo logo;
    std::string name;  // the file's name without folder, which its database is named after
};

// A selected logo file that could not be read.
struct UnreadLogo {
    std::string name;  // without folder
    std::string why;   // as its box would say: the refusal's warning, or the error's text
};

struct SelectedLogos {
    std::vector<SelectedLogo> logos;  // in the list's order
    std::vector<UnreadLogo> unread;   // in the list's order

    // The logos as palmdesktop's batch steps take them; they point into `logos`.
    std::vector<palmdesktop::LogoToAdd> ToAdd() const;
};

using LogoReader = std::function<logo::ReadResult(logo::LogoKind, const std::string&)>;

// Whether two or more of the browser's selected lines name files of a logo kind: then a step
// on the selection takes them all, else the window's one logo. Stops at the second one found.
bool SeveralLogosSelected(const Browser& browser);

// Reads the logo files among the browser's selected lines through `read` (on the calling
// thread), but for the focused line (Browser::ItemIndex) when `focused` is given: that is the
// logo the window holds for it. An error `read` raises is that file's; an error of memory goes
// on up.
SelectedLogos ReadSelectedLogos(const Browser& browser, const platform::PathSyntax& syntax,
                                const logo::Logo* focused, const LogoReader& read);

// The refusal when two of the logos would make one database (palmdesktop::FindSameDatabases),
// one line for each later logo ("b.nol: b.pdb is already the database of B.ngg, so nothing was
// queued."), the first few only with a count of the rest; "" when there is no such pair.
std::string SameDatabaseRefusal(const SelectedLogos& selected);

// `lines` joined by "\n", the first `shown` of them only and then "… and 12 more", so that a
// box or a tooltip about a selection of thousands of files stays on the screen.
std::string FirstLines(const std::vector<std::string>& lines, std::size_t shown);

}  // namespace form
