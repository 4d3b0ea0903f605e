# The one version of everything built here, from project(): the header
# tessary_version.h for the programs and their version resources
# (target tessary_version); the packages take PROJECT_VERSION.
configure_file(${CMAKE_CURRENT_LIST_DIR}/tessary_version.h.in ${PROJECT_BINARY_DIR}/generated/tessary_version.h @ONLY)
add_library(tessary_version INTERFACE)
target_include_directories(tessary_version INTERFACE ${PROJECT_BINARY_DIR}/generated)
