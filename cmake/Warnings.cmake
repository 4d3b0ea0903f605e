# Compiler settings shared by every target of the project.
add_library(tessary_settings INTERFACE)
target_compile_features(tessary_settings INTERFACE cxx_std_23)
target_compile_options(tessary_settings INTERFACE -Wall -Wextra)
if(WIN32)
  # Every processor that runs a supported Windows has SSE2.
  target_compile_options(tessary_settings INTERFACE -msse2)
  target_link_options(tessary_settings INTERFACE -static -Wl,--large-address-aware)
endif()
if(EMSCRIPTEN)
  # SSE2 intrinsics become WebAssembly SIMD; running out of memory is
  # reported through exceptions, which are off there by default.
  target_compile_options(tessary_settings INTERFACE -msse2 -msimd128 -fexceptions)
  target_link_options(tessary_settings INTERFACE -fexceptions -sALLOW_MEMORY_GROWTH=1)
endif()
if(NOT WIN32)
  # 64-bit file offsets and times on 32-bit systems too (i386, armhf):
  # sources and pages past 2 GiB. Directory-wide, so that GoogleTest and every
  # target agree on off_t and time_t.
  add_compile_definitions(_FILE_OFFSET_BITS=64 _TIME_BITS=64)
endif()
