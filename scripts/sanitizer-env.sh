# Sanitizer options for running the sanitizer build's tests; scripts/test.sh
# sources it, and so can a shell that runs them by hand:
#   source scripts/sanitizer-env.sh && (cd build-asan && ctest)
# Leak checking is on; scripts/lsan.supp names leaks in system libraries only.
# A report of either sanitizer ends the program, so the test fails.
norvan_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# strndup is not checked: libxkbcommon-x11 (the window on an X server) hands it
# buffers with their length and no terminating NUL, which is allowed and which
# strict_string_checks reports as an overflow.
export ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:strict_string_checks=1:intercept_strndup=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$norvan_root/scripts/lsan.supp
unset norvan_root
