#pragma once
// How much a draw command enlarges its picture, in design pixels per picture pixel: a frame
// of k pixels per design pixel (2 in a 1080x1920 window) shows one picture pixel over k times
// this many pixels. Pictures drawn for large windows keep it at 1/2 or under at rest.
#include "engine/backend.h"

namespace engine {

// The most any part of `c` is enlarged, across both axes; 0 when it draws no picture.
// A sliced panel counts its corners: its edges are as thick as the corners and are only
// stretched along their length, and its middle is stretched both ways, both by design (the
// panels' edges and middles are plain along the stretch).
float DesignPixelsPerPicturePixel(const DrawCmd& c, Vec2 pictureSize);

class World;
// How large each picture of the world's scene is drawn as it stands, shown or not: world
// pictures through the main camera (the one tagged "MainCamera", else the first), UI pictures
// over their rectangles (a sliced one by its corners); the largest of a picture's uses. Masks
// and particles, whose sizes change as they play, are left out.
std::vector<PictureScale> ScenePictureScales(const World& world);

}  // namespace engine
