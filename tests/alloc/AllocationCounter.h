// Counts the heap allocations made through operator new while a scope is
// open. This program replaces the global operator new and delete so that
// every allocation of the C++ library passes through the counter.
#pragma once

#include <cstddef>

namespace stvor::test {

// Allocations made through operator new since the process started.
std::size_t AllocationCount() noexcept;

// The allocations made while it lives.
class AllocationScope {
public:
    AllocationScope() noexcept : start_(AllocationCount()) {}
    std::size_t Allocations() const noexcept { return AllocationCount() - start_; }

private:
    std::size_t start_;
};

} // namespace stvor::test
