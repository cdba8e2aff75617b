#pragma once
// Smaller copies of a picture for drawing it reduced. Each level is half the size of the one
// before, every pixel the average of the four it covers, weighted by their opacity (so an
// edge keeps its colour instead of darkening towards the transparent pixels beside it).
// Why: linear filtering reads only the four source pixels nearest each drawn pixel, so a
// picture drawn at less than half its size skips pixels and shimmers. Drawn from the smallest
// level still at least as large as the drawing, it is never reduced by more than half.
#include <SDL.h>

#include <vector>

#include "backend/sdl/picture_decoder.h"

namespace backend {

// Gives every transparent or nearly transparent pixel of `s` (ARGB8888) that touches a visible
// one the colour of its neighbourhood, weighted by opacity; its opacity stays as it was.
// Why: linear filtering mixes a pixel with its neighbours' colours as they are, and the
// transparent pixels round a picture are black, so an edge drawn scaled got a dark rim (a
// hairline where two pictures of the same hair meet).
void BleedIntoTransparent(SDL_Surface* s);

// `s` (ARGB8888) at half its size, box filtered; an odd last row or column is averaged with
// itself. Null when `s` is a single pixel or memory runs out.
SurfacePtr HalfSize(const SDL_Surface* s);

// The half-size levels of `full`, while the longer side of the next level stays at least
// `smallest` pixels (a picture under twice that gets none).
std::vector<SurfacePtr> HalfSizes(const SDL_Surface* full, int smallest = 32);

// Which level to draw a w x h picture from over dw x dh pixels (0: the picture itself, k: its
// k-th half), given the sizes of its `levels` halves: the smallest still at least as large.
int LevelFor(int w, int h, float dw, float dh, const std::vector<SDL_Point>& levels);

// Which level to draw a sliced picture (w x h, corners bx x by source pixels) from when its
// corners are drawn over dbx x dby frame pixels: the smallest level still at least as large
// whose corners and size are whole halvings of the picture's, so the pieces are cut exactly
// where they are in the picture.
int SlicedLevelFor(int w, int h, int bx, int by, float dbx, float dby, const std::vector<SDL_Point>& levels);

}  // namespace backend
