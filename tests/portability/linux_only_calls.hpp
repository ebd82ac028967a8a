// Forced into every file of the POSIX build (`make posix-test`, with
// -include): the calls that Linux has and macOS or the BSDs lack are
// poisoned, so that naming one anywhere in the terminal build, its tests
// included, is a compile error. Including one of Linux's own headers
// (<sys/timerfd.h>, <sys/epoll.h>, ...) fails the same way, at its first
// declaration.
//
// g++ and clang++ define _GNU_SOURCE on glibc, and their C++ libraries need
// it (libstdc++'s <memory> and <mutex> call glibc's syscall() and
// pthread_cond_clockwait()), so the system headers that declare these calls
// are read here first, as glibc gives them; the names are poisoned after
// them, and a later #include of those headers reads nothing again. Names
// the C++ libraries use in their own headers are left out.
//
// What the build needs beyond POSIX.1-2008 is kept in the open, not
// poisoned: ioctl() with TIOCGWINSZ (the terminal's width) and, in the
// tests, TIOCSCTTY and openpty(); Linux, macOS and the BSDs all have them.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

// Descriptors for timers, events, signals and file changes; epoll.
#pragma GCC poison timerfd_create timerfd_settime timerfd_gettime
#pragma GCC poison epoll_create epoll_create1 epoll_ctl epoll_wait epoll_pwait
#pragma GCC poison signalfd eventfd eventfd_read eventfd_write
#pragma GCC poison inotify_init inotify_init1 inotify_add_watch inotify_rm_watch fanotify_init fanotify_mark
#pragma GCC poison pidfd_open memfd_create
// The variants with flags (macOS has none of them).
#pragma GCC poison pipe2 dup3 accept4 ppoll execvpe renameat2 statx
// Files and memory.
#pragma GCC poison fallocate copy_file_range sendfile vmsplice syncfs mremap name_to_handle_at open_by_handle_at
// The process, threads and the processor.
#pragma GCC poison prctl gettid getauxval getrandom sched_getcpu sched_setaffinity sched_getaffinity setns
#pragma GCC poison pthread_setaffinity_np pthread_getaffinity_np pthread_tryjoin_np pthread_timedjoin_np
// In POSIX, but not in macOS.
#pragma GCC poison clock_nanosleep timer_create timer_settime timer_gettime timer_getoverrun timer_delete
// glibc's own.
#pragma GCC poison get_current_dir_name canonicalize_file_name euidaccess eaccess secure_getenv strchrnul mempcpy
#pragma GCC poison malloc_trim mallinfo mallinfo2 malloc_usable_size
#undef TEMP_FAILURE_RETRY
#pragma GCC poison TEMP_FAILURE_RETRY
