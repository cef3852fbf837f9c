// Checks of JPEG data that the stb decoder (2.27, as Debian ships it) does not make itself
// and would otherwise overrun its tables on.
#pragma once
#include <cstddef>
#include <cstdint>

// False when any Huffman table the decoder could read (at any FF C4 marker in the data,
// whatever precedes it) declares more than 256 codes. Well-formed files always pass.
bool jpegHuffmanTablesFit(const uint8_t* data, size_t size);
