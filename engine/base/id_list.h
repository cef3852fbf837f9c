// How the engine takes a list of ids (the asset working sets) or of scale steps: a view of
// the caller's array, its length known, valid for the call. Games pass an array, a
// braced list or a vector:
//     const int32_t kSamples[] = {23, 24, 25};  useSamples(kSamples);
//     useModels({});  // none
// No end marker is needed; one left in an older list is an id outside the table, which
// every working set ignores.
#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

class IdList {
public:
    constexpr IdList() = default;
    template <size_t N>
    constexpr IdList(const int32_t (&ids)[N]) : data_(ids), size_(N) {}
    // The braced list lives until the end of the call it is written in, which is all an
    // IdList is for; GCC cannot see that and warns.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winit-list-lifetime"
#endif
    IdList(std::initializer_list<int32_t> ids) : data_(ids.begin()), size_(ids.size()) {}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
    IdList(const std::vector<int32_t>& ids) : data_(ids.data()), size_(ids.size()) {}

    const int32_t* begin() const { return data_; }
    const int32_t* end() const { return data_ + size_; }
    size_t size() const { return size_; }

private:
    const int32_t* data_ = nullptr;
    size_t size_ = 0;
};
