# Sourced by the sanitizer and fuzzing scripts: every report stops the program with a failure,
# with its stack; the suppression files hold only what lies in uninstrumented system libraries.
suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/suppressions
export ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$suppressions/fuites.supp:print_suppressions=0"
export TSAN_OPTIONS="suppressions=$suppressions/threads.supp:halt_on_error=1:second_deadlock_stack=1"
# Under Xvfb, Qt Quick would draw through Mesa's software GL driver, which is unloaded before
# the leak report, so what it keeps could not be told apart from our own: the sanitizer run
# draws with Qt Quick's software renderer instead.
export QT_QUICK_BACKEND=software
