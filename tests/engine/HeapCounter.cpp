#include "HeapCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

// Replaces the global allocator with a counting one. It lives apart from the tests so the
// compiler never pairs these bodies with a new-expression it can see.
namespace {
std::atomic<long> Allocations{0};
}

long HeapAllocations() {
    return Allocations.load();
}

void* operator new(std::size_t Size) {
    ++Allocations;
    if (void* Block = std::malloc(Size == 0 ? 1 : Size)) return Block;
    throw std::bad_alloc();
}
void* operator new[](std::size_t Size) {
    return operator new(Size);
}
void operator delete(void* Block) noexcept {
    std::free(Block);
}
void operator delete[](void* Block) noexcept {
    std::free(Block);
}
void operator delete(void* Block, std::size_t) noexcept {
    std::free(Block);
}
void operator delete[](void* Block, std::size_t) noexcept {
    std::free(Block);
}
