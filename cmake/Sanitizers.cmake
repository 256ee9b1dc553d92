# The sanitizers of the tree's sanitized build (MCAREA_SANITIZE, the asan
# preset) and of the fuzz targets (fuzz/), which add theirs to this set. The
# options the sanitizers run with are the asan test preset's
# (CMakePresets.json) and, for the fuzzers, scripts/fuzz's.
include_guard(GLOBAL)

set(MCAREA_SANITIZERS address,undefined)
# A report is fatal, and the stacks it shows are whole.
set(MCAREA_SANITIZER_COMPILE_OPTIONS -fno-sanitize-recover=all -fno-omit-frame-pointer)
