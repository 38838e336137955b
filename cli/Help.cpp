#include "cli/Help.h"

#include "cli/Console.h"
#include "cli/Version.h"
#include "palmdesktop/JPilotQueue.h"

namespace cli {

std::string HelpText() {
    const bool jpilot = palmdesktop::kHostHasJPilot;
    std::string text =
        std::string("Usage: ") + std::string(kProgramName) + " COMMAND [ARGUMENTS]\n";
    text += jpilot ? R"(
Turns Nokia phone logos into Palm logo databases (.pdb, type Icon, creator Sorv) and queues
them for a Palm Desktop user's next HotSync or for J-Pilot's next sync. Logo files: group
)"
                   : R"(
Turns Nokia phone logos into Palm logo databases (.pdb, type Icon, creator Sorv) and queues
them for a Palm Desktop user's next HotSync. Logo files: group
)";
    text +=
        R"(graphics (.ngg), operator logos (.nol), 72 x 14 bitmaps of one bit per pixel (.bmp), and
72 x 14 Nokia Logo Manager (.nlm), OTA (.otb) and WAP (.wbmp) bitmaps; pictures
(.png, .gif, .jpg, .jpeg) of any size, scaled to fit 72 x 14 keeping their aspect, centred
on white, and made black and white; and the logo databases themselves (.pdb), which add
queues as they are.

Commands:
  convert FILE... [-o DIR]  write the database of each logo next to it, or into DIR
                            (made when missing)
    --to FORMAT             write FORMAT instead: pdb (the default), ngg, nol, bmp,
                            nlm, otb or wbmp, named after the logo with that extension
  show FILE                 print the logo, '#' black and '.' white, and an operator
                            logo's MCC and MNC with the network's name where known;
                            for a logo database also its name and date
)";
    text +=
        jpilot
            ? R"(  users                     print the Palm Desktop folder and its users; '*' marks the
                            last user; and J-Pilot's folder when there is one
)"
            : R"(  users                     print the Palm Desktop folder and its users; '*' marks the
                            last user
)";
    text += R"(  add FILE... --user NAME   queue the logos' databases for the Palm Desktop user NAME
                            (or the one user whose name differs from NAME only in case),
                            raising the user's install flag once for them all
  add FILE... --user-id ID  the same for the user of that ID, as 'users' lists it
)";
    if (jpilot) {
        text += R"(  add FILE... --jpilot      queue the logos' databases for J-Pilot's next sync
  queue                     list the files waiting for each Palm Desktop user (and
                            whether the user's install flag is raised) and for J-Pilot
  queue --user NAME | --user-id ID | --jpilot
                            the same for that one target
  remove FILE... --user NAME | --user-id ID | --jpilot
)";
    } else {
        text +=
            R"(  queue                     list the files waiting for each Palm Desktop user (and
                            whether the user's install flag is raised)
  queue --user NAME | --user-id ID
                            the same for that one user
  remove FILE... --user NAME | --user-id ID
)";
    }
    text +=
        R"(                            take each waiting file FILE (as 'queue' lists it) out of that
                            target's queue; a user's flag goes back to 0 when nothing
                            else waits
  send FILE...              install the logos' databases on a handheld at once, by a
                            network HotSync of its own: waits for the handheld on TCP
                            port 14238 (all interfaces); a database of the same name is
                            replaced when it is a logo, left alone otherwise
    --port N                listen on port N instead (0: one the system picks)
    --timeout SECONDS       give up when no handheld comes within SECONDS (default:
                            wait until Ctrl+C)
  --network MCC-MNC         (show, convert, add, send) make the logo an operator logo of that
                            network, such as 244-91; MCC up to 999, MNC up to 255
  --threshold N|auto        (show, convert, add, send; pictures only) how a picture becomes
                            black and white: grey levels below N (0 to 256) are black; auto,
                            the default, chooses N from the picture (Otsu's method)
  --dither                  (pictures only) spread the grey of a picture as a dot pattern
                            (Floyd-Steinberg) instead
  --invert                  swap black and white, in a logo of any kind
  --shift DX,DY             (show, convert, add, send) move the picture DX pixels right and
                            DY down (negative: left and up; -71..71, -13..13), after
                            --invert; what leaves it is lost, the uncovered edge white
  --text TEXT               draw TEXT in black in the middle of the logo, over it, last;
                            at most 12 characters (ASCII and Latin-1; others show as ?)
  -h, --help                print this help
  --version                 print the version

"--" ends the options, for file names that begin with "-".

Environment:
  SOURCE_DATE_EPOCH  seconds since 1970-01-01 00:00:00 UTC: convert and add date the
                     databases with this instant (in local time) instead of the clock
)";
    if (jpilot) {
        text += R"(  WINEPREFIX         outside Windows, the Wine prefix that holds Palm Desktop
                     (default: ~/.wine)
  JPILOT_HOME        the folder that holds J-Pilot's .jpilot (default: $HOME)
  XDG_DATA_HOME      the queued databases wait for J-Pilot in its brivelink/queue
                     (default: ~/.local/share)
)";
    }
    text += R"(
Exit status: 0 success, 1 a file or the queueing failed, 2 a usage error.
)";
    return text;
}

std::string VersionText() {
    return std::string(kProgramName) + " " + kVersion + "\n";
}

std::string HelpHint() {
    return "Try '" + std::string(kProgramName) + " --help' for more information.\n";
}

}  // namespace cli
