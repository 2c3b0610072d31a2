#include "effects/RasterFx.h"

namespace fx {

int ClampByte(int value) { return value > 255 ? 255 : (value < 0 ? 0 : value); }

}  // namespace fx
