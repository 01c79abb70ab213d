// Preloaded into a program, tells it that it may run on ten CPUs, whatever the machine has: a
// program that starts a thread for each CPU (Qt's painting does) then starts ten, as it would
// on a larger machine. Where it really runs is left as it is.
#include <sched.h>

extern "C" int sched_getaffinity(pid_t, size_t size, cpu_set_t* set) {
    CPU_ZERO_S(size, set);
    for (int cpu = 0; cpu < 10; ++cpu)
        CPU_SET_S(cpu, size, set);
    return 0;
}
