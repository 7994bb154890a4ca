// Calls the browser has no way to make, answered as a system without them would answer.
#define _GNU_SOURCE
#include <errno.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>

// No other program can be started from a page (the engine's opener of links).
int posix_spawnp(pid_t* pid, const char* file, const posix_spawn_file_actions_t* actions,
                 const posix_spawnattr_t* attr, char* const argv[], char* const envp[]) {
    (void)pid, (void)file, (void)actions, (void)attr, (void)argv, (void)envp;
    return ENOSYS;
}

// The page may run on what the browser offers; the game asks for more only to size its
// own work, and a page's tier is chosen on other grounds.
int sched_getaffinity(pid_t pid, size_t size, cpu_set_t* set) {
    (void)pid;
    if (size < sizeof(cpu_set_t)) return EINVAL;
    CPU_ZERO(set);
    CPU_SET(0, set);
    return 0;
}

int __sched_cpucount(size_t size, const cpu_set_t* set) {
    int count = 0;
    const unsigned char* bytes = (const unsigned char*)set;
    for (size_t i = 0; i < size; ++i)
        for (int bit = 0; bit < 8; ++bit) count += (bytes[i] >> bit) & 1;
    return count;
}

// No signal reaches a page (the balance's process pool waits for its children with it, and
// a page starts none).
int sigsuspend(const sigset_t* mask) {
    (void)mask;
    errno = ENOSYS;
    return -1;
}
