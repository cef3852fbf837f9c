// Local to the engine; games use engine/audio/audio.h.
// A look over an Ogg Vorbis file before the decoder sees it. The decoder trusts the
// lengths in the comment header and never checks page checksums, and damaged files can
// make it free or write memory it does not own; so the decoder only ever gets the leading
// run of whole pages whose checksums hold, and only when the comment header's lengths fit
// inside their packet.
#pragma once
#include <cstddef>
#include <string>

// Length of the leading run of whole, intact pages of bytes, or 0 when the file cannot be
// handed to the decoder.
size_t checkedOggLength(const std::string& bytes);
