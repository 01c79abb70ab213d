#include "StartupMemory.h"

#include <pthread.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <thread>

namespace {

// Qt starts threads of its own (the X11 event reader; the D-Bus connection that the desktop
// services and the accessibility bridge open; and, to fill a large area while painting, a pool
// of one per CPU the program may run on) and, should one fail to start, waits for it for ever:
// no window, or one never painted, and no message, as happens when the program's address space
// is limited too tightly for a thread's stack. And fontconfig and GLib, which Qt asks while it
// starts and while the window is built, crash or abort where memory runs out. So there must be
// room before each: a thread is started and ended (the C library keeps its stack for the next
// thread, Qt's), and room for the rest, the stacks of every thread Qt may start included, is
// reserved for a moment.
//
// A thread's stack would be the system's default, 8 MB, and ten CPUs would take 80 MB. Qt's
// threads, D-Bus's and GLib's need far less (they run on 512 KB on macOS and 128 KB with musl).
constexpr size_t kThreadStack = 1u << 20;
constexpr size_t kRoomToStartQt = 48u << 20;      // what Qt's start may take at most
constexpr size_t kRoomToBuildWindow = 16u << 20;  // and then building the window
constexpr int kThreadsBesideThePool = 4;          // the X11 reader, D-Bus's, and a margin

// The stacks of every thread Qt may have at once: its painting pool has one for each CPU the
// program may run on.
size_t ThreadsRoom() {
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    const int pool = ::sched_getaffinity(0, sizeof cpus, &cpus) == 0 ? CPU_COUNT(&cpus) : 1;
    return static_cast<size_t>(pool + kThreadsBesideThePool) * kThreadStack;
}

bool RoomFor(size_t bytes) {
    void* room = ::mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (room == MAP_FAILED) return false;
    ::munmap(room, bytes);
    try {
        std::thread([] {}).join();
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

void EnsureRoom(size_t bytes) {
    if (RoomFor(bytes + ThreadsRoom())) return;
    std::fprintf(stderr, "quellar: not enough memory to start%s.\n", AddressSpaceNote().c_str());
    std::_Exit(1);
}

}  // namespace

std::string AddressSpaceNote() {
    rlimit space{};
    if (::getrlimit(RLIMIT_AS, &space) != 0 || space.rlim_cur == RLIM_INFINITY) return {};
    return " (its address space is limited to " + std::to_string(space.rlim_cur >> 20) + " MB)";
}

void BoundThreadStacks() {
    pthread_attr_t attributes;
    if (::pthread_attr_init(&attributes) != 0) return;
    if (::pthread_attr_setstacksize(&attributes, kThreadStack) == 0)
        ::pthread_setattr_default_np(&attributes);
    ::pthread_attr_destroy(&attributes);
}

void EnsureRoomToStartQt() {
    EnsureRoom(kRoomToStartQt);
}

void EnsureRoomToBuildWindow() {
    EnsureRoom(kRoomToBuildWindow);
}
