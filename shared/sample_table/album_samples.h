// The album's sample files by id, which ferrite plays a few basses of too: the table
// itself, apart from the album's other settings, so both programs link it alone.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The sample files by id, kFirstSampleId (14) first: ids 14 to 76.
std::vector<std::string> albumSampleNames();
constexpr int32_t kAlbumSampleCount = 63;
