// Force-included ahead of every engine source file: the engine reaches the host only through
// the platform interfaces (Clock, Random, Files, SerialChannel, Speaker), so a call of the C
// library's clock, random, environment, process or stdio functions is a compile error here,
// naming the function ("ENGINE_MUST_NOT_CALL_getenv was not declared").
//
// The standard headers the engine uses come first, so that their own declarations and inline
// code are read before the names are taken away; an engine file that needs another standard
// header adds it to this list. Only calls are caught (a name followed by "("), so std::abs,
// std::sort and a member named like a C function elsewhere are unaffected; the engine itself
// keeps clear of these names.
#pragma once

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <new>
#include <numbers>
#include <numeric>
#include <optional>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

// The environment and other programs.
#define getenv(...) ENGINE_MUST_NOT_CALL_getenv
#define secure_getenv(...) ENGINE_MUST_NOT_CALL_secure_getenv
#define setenv(...) ENGINE_MUST_NOT_CALL_setenv
#define unsetenv(...) ENGINE_MUST_NOT_CALL_unsetenv
#define putenv(...) ENGINE_MUST_NOT_CALL_putenv
#define system(...) ENGINE_MUST_NOT_CALL_system
#define popen(...) ENGINE_MUST_NOT_CALL_popen
#define pclose(...) ENGINE_MUST_NOT_CALL_pclose
#define fork(...) ENGINE_MUST_NOT_CALL_fork
#define execl(...) ENGINE_MUST_NOT_CALL_execl
#define execv(...) ENGINE_MUST_NOT_CALL_execv
#define execvp(...) ENGINE_MUST_NOT_CALL_execvp

// Ending the process: errors are raised as ZekoError and reach the front end.
#define exit(...) ENGINE_MUST_NOT_CALL_exit
#define quick_exit(...) ENGINE_MUST_NOT_CALL_quick_exit
#define abort(...) ENGINE_MUST_NOT_CALL_abort
#define atexit(...) ENGINE_MUST_NOT_CALL_atexit
#define at_quick_exit(...) ENGINE_MUST_NOT_CALL_at_quick_exit
#define signal(...) ENGINE_MUST_NOT_CALL_signal
// _Exit is a name reserved to the implementation, which a program may not define as a macro:
// it is poisoned instead, and any use of it is refused as a use of a poisoned identifier.
#pragma GCC poison _Exit

// The time of day and waiting: the engine reads the Clock and never sleeps.
#define time(...) ENGINE_MUST_NOT_CALL_time
#define clock(...) ENGINE_MUST_NOT_CALL_clock
#define difftime(...) ENGINE_MUST_NOT_CALL_difftime
#define mktime(...) ENGINE_MUST_NOT_CALL_mktime
#define localtime(...) ENGINE_MUST_NOT_CALL_localtime
#define gmtime(...) ENGINE_MUST_NOT_CALL_gmtime
#define strftime(...) ENGINE_MUST_NOT_CALL_strftime
#define ctime(...) ENGINE_MUST_NOT_CALL_ctime
#define asctime(...) ENGINE_MUST_NOT_CALL_asctime
#define timespec_get(...) ENGINE_MUST_NOT_CALL_timespec_get
#define clock_gettime(...) ENGINE_MUST_NOT_CALL_clock_gettime
#define gettimeofday(...) ENGINE_MUST_NOT_CALL_gettimeofday
#define sleep(...) ENGINE_MUST_NOT_CALL_sleep
#define usleep(...) ENGINE_MUST_NOT_CALL_usleep
#define nanosleep(...) ENGINE_MUST_NOT_CALL_nanosleep

// Random numbers: the engine draws from Random, which a test seeds.
#define rand(...) ENGINE_MUST_NOT_CALL_rand
#define srand(...) ENGINE_MUST_NOT_CALL_srand
#define random(...) ENGINE_MUST_NOT_CALL_random
#define srandom(...) ENGINE_MUST_NOT_CALL_srandom
#define drand48(...) ENGINE_MUST_NOT_CALL_drand48
#define srand48(...) ENGINE_MUST_NOT_CALL_srand48

// Files and the terminal: the engine reads and writes through Files and draws into the Screen.
#define fopen(...) ENGINE_MUST_NOT_CALL_fopen
#define freopen(...) ENGINE_MUST_NOT_CALL_freopen
#define fdopen(...) ENGINE_MUST_NOT_CALL_fdopen
#define fclose(...) ENGINE_MUST_NOT_CALL_fclose
#define fread(...) ENGINE_MUST_NOT_CALL_fread
#define fwrite(...) ENGINE_MUST_NOT_CALL_fwrite
#define fgets(...) ENGINE_MUST_NOT_CALL_fgets
#define fputs(...) ENGINE_MUST_NOT_CALL_fputs
#define fprintf(...) ENGINE_MUST_NOT_CALL_fprintf
#define fscanf(...) ENGINE_MUST_NOT_CALL_fscanf
#define fflush(...) ENGINE_MUST_NOT_CALL_fflush
#define tmpfile(...) ENGINE_MUST_NOT_CALL_tmpfile
#define tmpnam(...) ENGINE_MUST_NOT_CALL_tmpnam
#define rename(...) ENGINE_MUST_NOT_CALL_rename
#define printf(...) ENGINE_MUST_NOT_CALL_printf
#define vprintf(...) ENGINE_MUST_NOT_CALL_vprintf
#define puts(...) ENGINE_MUST_NOT_CALL_puts
#define putchar(...) ENGINE_MUST_NOT_CALL_putchar
#define getchar(...) ENGINE_MUST_NOT_CALL_getchar
#define scanf(...) ENGINE_MUST_NOT_CALL_scanf
#define perror(...) ENGINE_MUST_NOT_CALL_perror
