#pragma once

#include <cstddef>

#include <nlohmann/json_fwd.hpp>

namespace engine {

namespace json_memory {
void* Allocate(std::size_t bytes);
void Free(void* at, std::size_t bytes) noexcept;
}  // namespace json_memory

// Where a parsed value keeps its objects, arrays and members. A load builds and drops the trees
// of hundreds of files node by node; a free list for each small size takes a node and gives it
// back in a few instructions (engine/serialize/Json.cpp).
template <class T> struct JsonAllocator {
    using value_type = T;
    JsonAllocator() noexcept = default;
    template <class U> JsonAllocator(const JsonAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(json_memory::Allocate(n * sizeof(T))); }
    void deallocate(T* at, std::size_t n) noexcept { json_memory::Free(at, n * sizeof(T)); }
    template <class U> bool operator==(const JsonAllocator<U>&) const noexcept { return true; }
};

// For headers that only pass JSON values around; the parser is engine/serialize/Json.h.
using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t, std::uint64_t,
                                  double, JsonAllocator>;

}  // namespace engine
