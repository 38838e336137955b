// The controls the window has beyond its designed ones, placed alike by every view. They lie in
// the room the design leaves free in the right-hand panel, inside Bevel1 below ButtonAdd, and
// are centred under the real-size preview Panel1 (client coordinates, pixels):
//
//   EnlargedPanel  a lowered panel holding EnlargedImage: the preview's picture again, each
//                  pixel a square of kEnlargement x kEnlargement, sharp (no smoothing)
//   NetworkLabel   the loaded operator logo's network, FormView::ShowNetwork; centred,
//                  wrapped at blanks
//   OutcomeLabel   what the last "Add to Palm" did, FormView::ShowOutcome, with its detail as
//                  the tooltip; centred, wrapped at blanks
#pragma once

#include "logo/Picture.h"

namespace form::added {

struct Placement {
    int left;
    int top;
    int width;
    int height;
};

// Whole pixels only. Three (216 pixels) would be wider than the panel's 153.
inline constexpr int kEnlargement = 2;

inline constexpr Placement kEnlargedPanel{368, 172, 148, 32};
inline constexpr Placement kEnlargedImage{2, 2, kEnlargement* logo::kWidth,
                                          kEnlargement* logo::kHeight};  // inside the panel
inline constexpr Placement kNetworkLabel{366, 210, 153, 40};
inline constexpr Placement kOutcomeLabel{366, 254, 153, 40};

}  // namespace form::added
