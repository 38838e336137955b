/*
 * Turns the browser's selected lines into logos in memory and prepares them for a batch step.
 * ReadSelectedLogos walks the lines once and puts each logo file either in `logos` or, with a
 * reason, in `unread`. ToAdd gives a view of `logos`, which SameDatabaseRefusal searches for
 * clashes, and FirstLines cuts long lists of messages.
 */
#include "form/SelectedLogos.h"

#include <exception>
#include <new>
#include <utility>
#include <variant>

#include "logo/LogoFormats.h"

namespace form {

namespace {

constexpr std::size_t kRefusalsShown = 10;
constexpr const char* kNameSeparator = ": ";
constexpr const char* kFullStop = ".";
// "… and 12 more"
constexpr const char* kAndMore = "\xE2\x80\xA6 and ";
constexpr const char* kMore = " more";

}  // namespace

std::vector<palmdesktop::LogoToAdd> SelectedLogos::ToAdd() const {
    std::vector<palmdesktop::LogoToAdd> toAdd;
    toAdd.reserve(logos.size());
    // By reference, since the entries point at the element itself: a copy made for each round
    // would be gone when the caller uses them. The result is good only while `logos` stays
    // unchanged.
    for (const SelectedLogo& selected : logos)
        toAdd.push_back({selected.logo, selected.name});
    return toAdd;
}

bool SeveralLogosSelected(const Browser& browser) {
    int found = 0;
    for (const int line : browser.SelectedLines()) {
        const std::string& name = browser.FileNames()[static_cast<std::size_t>(line)];
        // The kind is tested first, so other files never raise the count: notes.txt, b.nol, B.ngg
        // count 0, 1, 2.
        if (logo::KindByExtension(name) != logo::LogoKind::kNone && ++found == 2)
            return true;
    }
    return false;
}

SelectedLogos ReadSelectedLogos(const Browser& browser, const platform::PathSyntax& syntax,
                                const logo::Logo* focused, const LogoReader& read) {
    SelectedLogos selected;
    for (const int line : browser.SelectedLines()) {
        const std::string& name = browser.FileNames()[static_cast<std::size_t>(line)];
        const logo::LogoKind kind = logo::KindByExtension(name);
        if (kind == logo::LogoKind::kNone)
            continue;
        // This file is not read at all, so it cannot end up in `unread`. With `focused` null the
        // line is read like the others.
        if (focused && line == browser.ItemIndex()) {
            selected.logos.push_back({*focused, name});
            continue;
        }
        try {
            logo::ReadResult result = read(kind, syntax.Join(browser.Directory(), name));
            if (auto* warning = std::get_if<logo::LogoWarning>(&result))
                selected.unread.push_back({name, std::move(warning->text)});
            else
                selected.logos.push_back({std::get<logo::Logo>(std::move(result)), name});
        } catch (const std::bad_alloc&) {
            // std::bad_alloc is a std::exception too, so it is caught first; otherwise lack of
            // memory would be noted as the file's fault.
            throw;
        } catch (const std::exception& error) {
            selected.unread.push_back({name, error.what()});
        }
    }
    return selected;
}

std::string SameDatabaseRefusal(const SelectedLogos& selected) {
    const std::vector<palmdesktop::LogoToAdd> toAdd = selected.ToAdd();
    std::vector<std::string> lines;
    for (const palmdesktop::SameDatabase& pair : palmdesktop::FindSameDatabases(toAdd)) {
        const palmdesktop::LogoToAdd& later = toAdd[pair.later];
        lines.push_back(later.logoFileName + kNameSeparator +
                        palmdesktop::SameDatabaseText(
                            palmdesktop::DatabaseNameOf(later.logo, later.logoFileName),
                            toAdd[pair.earlier].logoFileName) +
                        kFullStop);
    }
    return FirstLines(lines, kRefusalsShown);
}

std::string FirstLines(const std::vector<std::string>& lines, std::size_t shown) {
    std::string text;
    for (std::size_t i = 0; i < lines.size() && i < shown; ++i) {
        if (i > 0)
            text += '\n';
        text += lines[i];
    }
    // With `shown` 10, thirteen lines end in "… and 3 more" and ten get no tail. The parentheses
    // matter: '\n' + kAndMore alone would add a number to a pointer instead of joining text.
    if (lines.size() > shown)
        text += '\n' + (kAndMore + std::to_string(lines.size() - shown) + kMore);
    return text;
}

}  // namespace form
