// The sampled sounds by identifier: 14 to 76, with 77 ending every identifier list.
#pragma once
#include <cstdint>

constexpr int32_t kFirstSampleId = 14;
constexpr int32_t kSampleCount = 63;
constexpr int32_t kSampleListEnd = kFirstSampleId + kSampleCount;  // 77

// File name of each identifier, kFirstSampleId first; the last entry (77) is "".
extern const char* const sampleNames[kSampleCount + 1];

// The name of an identifier, or "" outside 14..77.
const char* sampleName(int32_t id);
