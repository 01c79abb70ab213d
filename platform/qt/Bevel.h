#pragma once

// The raised and sunken edges that panels, the spin edit's buttons and the grid's border are
// drawn with.

#include "Panel.h"
#include "Types.h"

class QPainter;

// One pixel of edge along the inside of rect, which is not empty: the top and left in one
// colour, the bottom and right in the other.
void DrawEdge(QPainter& painter, TRect rect, TColor topLeft, TColor bottomRight);
// A bevel of the given width inside rect, lit from the top left when raised; the rings stop
// where rect runs out.
void DrawBevel(QPainter& painter, TRect rect, TBevelCut cut, int width);
