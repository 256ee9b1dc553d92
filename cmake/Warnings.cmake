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
