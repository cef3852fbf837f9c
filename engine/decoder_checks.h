// Checks of PNG and JPEG data that the stb decoder (2.27, as Debian ships it) does not
// make itself, for files it would otherwise overrun its tables on or hand a null buffer.
#pragma once
#include <cstddef>
#include <cstdint>

// False when any Huffman table the decoder could read (at any FF C4 marker in the data,
// whatever precedes it) declares more than 256 codes. Well-formed files always pass.
bool jpegHuffmanTablesFit(const uint8_t* data, size_t size);

// False when the first image-data chunk (IDAT), in the chunk order the decoder reads,
// is empty. Encoders do not write one.
bool pngFirstImageDataNotEmpty(const uint8_t* data, size_t size);
