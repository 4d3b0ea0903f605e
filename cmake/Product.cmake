# The product as the top CMakeLists.txt declares it, for the code and the
# resource scripts: tessary_version.h (the version) and product_info.h (name,
# description, author, home page), both in target tessary_product.
configure_file(${CMAKE_CURRENT_LIST_DIR}/tessary_version.h.in ${PROJECT_BINARY_DIR}/generated/tessary_version.h @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/product_info.h.in ${PROJECT_BINARY_DIR}/generated/product_info.h @ONLY)
add_library(tessary_product INTERFACE)
target_include_directories(tessary_product INTERFACE ${PROJECT_BINARY_DIR}/generated)
