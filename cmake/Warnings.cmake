# The warnings the project keeps at zero, written once for the three projects
# that build its code: the tree, the fuzz targets (fuzz/) and the page (web/).
# Each includes this file before it adds a folder, so that every target links
# mcarea::warnings; MCAREA_WERROR turns the warnings into errors.
include_guard(GLOBAL)

option(MCAREA_WERROR "Treat compiler warnings as errors" OFF)

add_library(mcarea_warnings INTERFACE)
add_library(mcarea::warnings ALIAS mcarea_warnings)
target_compile_options(mcarea_warnings INTERFACE -Wall -Wextra -Wpedantic
                       $<$<BOOL:${MCAREA_WERROR}>:-Werror>)
link_libraries(mcarea::warnings)

# The core, the analysis and the formats, whose arithmetic is the program's
# results, are held to more: a conversion that may change a value is written
# out, no name hides another and no cast is C's. Their own sources link it
# (PRIVATE), so the headers that others include are not made to.
add_library(mcarea_strict_warnings INTERFACE)
add_library(mcarea::strict_warnings ALIAS mcarea_strict_warnings)
target_compile_options(mcarea_strict_warnings INTERFACE
                       -Wconversion -Wsign-conversion -Wshadow -Wold-style-cast)
