#pragma once

#include <concepts>
#include <ostream>

// Prints a table case by its name, so test listings read ".../GarbageBytes" instead of bytes.
// Pull it into the namespace of the case structs with `using casename::PrintTo;`.
namespace casename {
template <typename T>
requires requires(const T& c) {
    { c.name } -> std::convertible_to<const char*>;
}
void PrintTo(const T& c, std::ostream* os) { *os << c.name; }
}  // namespace casename
