#pragma once

struct Shared;

namespace reports {

class Surface;

/// Writes the footer of a printed page onto it, 1508 twips above the bottom edge and 1152 from the left:
/// the open station's name with today's date, then the program title with its version. Leaves the
/// surface in Arial 8 points italic with the text position below the second line. Starts no page and
/// ends no document; passes on the errors of the surface.
void PrintFooter(Surface& printer, const Shared& shared);

} // namespace reports
