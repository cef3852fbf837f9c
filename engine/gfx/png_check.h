// Local to the engine; games use engine/gfx/gfx.h.
// Checks of PNG data that the stb decoder does not make itself, for files it would
// otherwise allocate for without bound or hand a null buffer.
#pragma once
#include <cstddef>
#include <cstdint>

// False when an image-data chunk (IDAT), in the chunk order the decoder reads, claims
// more bytes than the data holds (the decoder would allocate for the claim) or the first
// one is empty (the decoder would copy from a null buffer). Encoders write neither.
bool pngImageChunksFit(const uint8_t* data, size_t size);
