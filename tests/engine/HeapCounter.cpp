#include "HeapCounter.h"

#include <malloc.h>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

// Replaces the global allocator with a counting one. It lives apart from the tests so the
// compiler never pairs these bodies with a new-expression it can see.
namespace {
std::atomic<long> Allocations{0};
std::atomic<long> BytesInUse{0};

void* Counted(void* Block) {
    if (Block) {
        ++Allocations;
        BytesInUse += static_cast<long>(malloc_usable_size(Block));
    }
    return Block;
}

void Free(void* Block) {
    if (Block) BytesInUse -= static_cast<long>(malloc_usable_size(Block));
    std::free(Block);
}
}  // namespace

long HeapAllocations() {
    return Allocations.load();
}

long HeapBytesInUse() {
    return BytesInUse.load();
}

// Every form of new is replaced, and every form of delete, so that whichever pair a library's
// code uses, both halves are these: a runtime's own new (a sanitizer's, say) freed here would be
// a mismatch.
void* operator new(std::size_t Size) {
    if (void* Block = Counted(std::malloc(Size == 0 ? 1 : Size))) return Block;
    throw std::bad_alloc();
}
void* operator new[](std::size_t Size) {
    return operator new(Size);
}
void* operator new(std::size_t Size, const std::nothrow_t&) noexcept {
    return Counted(std::malloc(Size == 0 ? 1 : Size));
}
void* operator new[](std::size_t Size, const std::nothrow_t& NoThrow) noexcept {
    return operator new(Size, NoThrow);
}
void* operator new(std::size_t Size, std::align_val_t Alignment) {
    const auto Align = static_cast<std::size_t>(Alignment);
    // aligned_alloc wants a size that is a multiple of the alignment.
    const std::size_t Rounded = (std::max<std::size_t>(Size, 1) + Align - 1) / Align * Align;
    if (void* Block = Counted(std::aligned_alloc(Align, Rounded))) return Block;
    throw std::bad_alloc();
}
void* operator new[](std::size_t Size, std::align_val_t Alignment) {
    return operator new(Size, Alignment);
}
void* operator new(std::size_t Size, std::align_val_t Alignment, const std::nothrow_t&) noexcept {
    try {
        return operator new(Size, Alignment);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t Size, std::align_val_t Alignment,
                     const std::nothrow_t& NoThrow) noexcept {
    return operator new(Size, Alignment, NoThrow);
}

void operator delete(void* Block) noexcept {
    Free(Block);
}
void operator delete[](void* Block) noexcept {
    Free(Block);
}
void operator delete(void* Block, std::size_t) noexcept {
    Free(Block);
}
void operator delete[](void* Block, std::size_t) noexcept {
    Free(Block);
}
void operator delete(void* Block, const std::nothrow_t&) noexcept {
    Free(Block);
}
void operator delete[](void* Block, const std::nothrow_t&) noexcept {
    Free(Block);
}
void operator delete(void* Block, std::align_val_t) noexcept {
    Free(Block);
}
void operator delete[](void* Block, std::align_val_t) noexcept {
    Free(Block);
}
void operator delete(void* Block, std::size_t, std::align_val_t) noexcept {
    Free(Block);
}
void operator delete[](void* Block, std::size_t, std::align_val_t) noexcept {
    Free(Block);
}
void operator delete(void* Block, std::align_val_t, const std::nothrow_t&) noexcept {
    Free(Block);
}
void operator delete[](void* Block, std::align_val_t, const std::nothrow_t&) noexcept {
    Free(Block);
}
