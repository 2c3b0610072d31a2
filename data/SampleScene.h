// The sample photograph the effect previews are made from: a summer
// landscape (sky with clouds and the sun, snowy mountains, green hills with
// a red barn, a path, a white fence, a meadow with grass and flowers,
// coloured balloons) and a portrait in front (skin tones, hair, eyes, a
// striped shirt). It holds everything an effect needs to show itself:
// smooth gradients, mid tones, saturated colour, hard edges and fine
// texture. Drawn at any size, always the same picture.
#pragma once

#include "platform/g32/Bitmap32.h"

namespace datagen {

// The whole scene, cropped to the requested shape around its middle.
g32::TBitmap32 MakeSampleScene(int w, int h);
// The same portrait in a plain room, in front of an evenly lit wall and
// above a wooden floor, in the soft light of a room: a light thrown on the
// wall shows its shape (the light presets' previews).
g32::TBitmap32 MakeSampleStudio(int w, int h);
// A closer view of the same scene: the face, the hair and the striped
// shirt filling the picture.
g32::TBitmap32 MakeSampleCloseUp(int w, int h);

}  // namespace datagen
