// PNG (with alpha) and JPEG files of a canvas.
#pragma once
#include "tools/assetgen/asset.h"
#include "tools/assetgen/canvas.h"

namespace assetgen {

Bytes writePng(const Canvas& canvas);
Bytes writeJpeg(const Canvas& canvas, int quality = 90);

}  // namespace assetgen
