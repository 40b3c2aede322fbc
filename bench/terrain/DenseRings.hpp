// Area rings of one perimeter, 500 m, with 10^4 to 10^6 points: through the generator, through
// the boundary's height walk alone (beside the literal walk where it finishes within the budget),
// and through the mesh placement, with the level data, into the stand-in host, whose polygon check
// counts, and the level data that the pieces of the outline hold between them.
#pragma once

// 0 when every measured answer matched the literal walk's.
int RunDenseRings(double budgetSeconds);
