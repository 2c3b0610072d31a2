// The raster effects on 24-bit bitmaps.
#pragma once

#include "platform/vcl/Bitmap24.h"

namespace fx {

int ClampByte(int value);

}  // namespace fx
