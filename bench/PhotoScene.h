// A deterministic photo-like test picture: sky with a sun and clouds,
// hazy mountains, a meadow with a lake and trees, and fine grain, so that
// the effects meet smooth gradients, edges and texture as in a real photo.
#pragma once

#include "platform/vcl/Bitmap24.h"

namespace lvxbench {

vcl::TBitmap MakePhoto(int width, int height);

}  // namespace lvxbench
