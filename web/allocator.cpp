// The module's allocator, in place of wasi-libc's dlmalloc (about 10 KB of
// the module): blocks in powers of two from 16 bytes, each size with a list
// of freed blocks to use again, new ones from the end of the memory, which
// grows as needed. A keystroke's pass allocates the same sizes each time,
// so the lists serve it once the first has run; nothing is given back to
// the memory, which a page's module keeps anyway.
// Only in the WebAssembly build; the native library keeps the C library's.
#ifdef __wasm__

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" unsigned char __heap_base;

namespace {

// A block: its size class (an int) at 0, while free the next free block at
// 8, the payload at 16, which keeps it 16-aligned.
constexpr std::size_t Header = 16;
constexpr std::size_t Link = 8;
constexpr int Classes = 32;         // 16 B << 0 .. 16 B << 27 fit a 4 GiB memory
void* FreeBlocks[Classes];          // each list's first block; a freed block holds the next
std::uintptr_t End = 0;             // of what has been handed out

int ClassOf(std::size_t size) {
    int c = 0;
    for (std::size_t room = 16; room < size + Header; room <<= 1)
        if (++c == Classes)
            return -1;
    return c;
}

}  // namespace

extern "C" {

void* malloc(std::size_t size) {
    const int c = ClassOf(size);
    if (c < 0)
        return nullptr;
    if (void* block = FreeBlocks[c]) {
        std::memcpy(&FreeBlocks[c], static_cast<unsigned char*>(block) + Link, sizeof(void*));
        return static_cast<unsigned char*>(block) + Header;
    }
    if (End == 0)
        End = (reinterpret_cast<std::uintptr_t>(&__heap_base) + 15) & ~std::uintptr_t(15);
    const std::uintptr_t bytes = std::uintptr_t(16) << c;
    const std::uintptr_t have = __builtin_wasm_memory_size(0) * 65536;
    if (End + bytes > have) {
        const std::uintptr_t pages = (End + bytes - have + 65535) / 65536;
        if (__builtin_wasm_memory_grow(0, pages) == std::size_t(-1))
            return nullptr;
    }
    auto* block = reinterpret_cast<unsigned char*>(End);
    End += bytes;
    *reinterpret_cast<int*>(block) = c;
    return block + Header;
}

void free(void* payload) {
    if (!payload)
        return;
    unsigned char* block = static_cast<unsigned char*>(payload) - Header;
    const int c = *reinterpret_cast<int*>(block);
    std::memcpy(block + Link, &FreeBlocks[c], sizeof(void*));
    FreeBlocks[c] = block;
}

void* calloc(std::size_t count, std::size_t size) {
    if (size && count > std::size_t(-1) / size)
        return nullptr;
    void* p = malloc(count * size);
    if (p)
        std::memset(p, 0, count * size);
    return p;
}

void* realloc(void* payload, std::size_t size) {
    if (!payload)
        return malloc(size);
    const int c = *reinterpret_cast<int*>(static_cast<unsigned char*>(payload) - Header);
    const std::size_t room = (std::size_t(16) << c) - Header;
    if (size <= room)
        return payload;
    void* moved = malloc(size);
    if (moved) {
        std::memcpy(moved, payload, room);
        free(payload);
    }
    return moved;
}

void* aligned_alloc(std::size_t alignment, std::size_t size) { return alignment <= 16 ? malloc(size) : nullptr; }

int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    if (alignment > 16)
        return 22;  // EINVAL
    *out = malloc(size);
    return *out ? 0 : 12;  // ENOMEM
}

// The names wasi-libc's own functions call it by, and its size query.
void* __libc_malloc(std::size_t size) { return malloc(size); }
void __libc_free(void* payload) { free(payload); }
void* __libc_calloc(std::size_t count, std::size_t size) { return calloc(count, size); }
std::size_t malloc_usable_size(void* payload) {
    return payload ? (std::size_t(16) << *reinterpret_cast<int*>(static_cast<unsigned char*>(payload) - Header)) - Header
                   : 0;
}

}  // extern "C"

#endif
