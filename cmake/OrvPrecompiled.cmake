# What makes a build from nothing cheaper without changing what is built:
# - ORV_UNITY: each library and test executable compiles its sources in
#   batches of ORV_UNITY_BATCH (one translation unit a batch), so headers are
#   read and their inline code instantiated once a batch instead of once a
#   source (a quarter of the test build's time goes at 16 rather than 8;
#   at 32 the sanitized build's test executables of more than 16 sources
#   compile in a quarter less time again, its libraries in a tenth less).
#   File-local names must therefore differ between the sources of a folder
#   (the batches would not compile otherwise).
# - ORV_PCH: the headers most sources share are precompiled once and reused:
#   the standard library's for every library, the test framework's for every
#   test executable, and Qt's for the Qt host.
option(ORV_UNITY "Compile the sources of each library and test executable in batches" ON)
set(ORV_UNITY_BATCH 32 CACHE STRING "Sources a batch of the batched build")
option(ORV_PCH "Precompile the headers the sources share" ON)
if(ORV_PCH)
  # Qt asks every source that uses it for position-independent code; a
  # precompiled header is only taken by sources compiled as it was, so every
  # source is compiled that way.
  add_compile_options(-fPIC)
endif()
if(ORV_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # Inside a batch each source is an included file to GCC, which then takes
  # a class of the file's anonymous namespace used by another of its classes
  # (a test fixture and its tests) for a header's mistake.
  add_compile_options(-Wno-subobject-linkage)
endif()

# orv_precompiled_header(<target> <header> [<libraries...>]): the object
# target that makes <header>'s precompiled header, for others to reuse.
# clang checks the times of the headers a precompiled header was made from
# against the ones on disk; a compiler cache handing it over to another clone
# of the same sources would make every source refuse it, so clang's is made
# without them.
function(orv_precompiled_header target header)
  add_library(${target} OBJECT ${CMAKE_SOURCE_DIR}/cmake/pch/empty.cpp)
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
  if(ARGN)
    target_link_libraries(${target} PRIVATE ${ARGN})
  endif()
  target_precompile_headers(${target} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch/${header})
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_compile_options(${target} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
  endif()
endfunction()

if(ORV_PCH)
  orv_precompiled_header(orv_pch_std std.h)
  if(ORV_TESTS)
    orv_precompiled_header(orv_pch_tests tests.h GTest::gtest GTest::gmock)
    # Compiled as the tests' sources that take it are.
    orv_test_only_code(orv_pch_tests)
  endif()
endif()

# The Qt host's precompiled headers, made once for all its libraries: they
# take Qt Widgets (with Gui and Core) only, which every one of them links;
# a library's other Qt modules (Pdf, WebEngine …) add definitions its
# headers never test, so the one header stays valid for it (-Winvalid-pch
# would say otherwise).
function(orv_qt_precompiled_headers)
  if(ORV_PCH AND NOT TARGET orv_pch_qt)
    orv_precompiled_header(orv_pch_qt qt.h Qt6::Widgets Qt6::Gui)
  endif()
endfunction()

# orv_build_cheaply(<target> LIBRARY|TESTS|QT|NONE): batches the target's
# sources and gives it the precompiled headers of its kind (NONE: none, for a
# target whose definitions differ from every precompiled header's, which GCC
# would refuse).
function(orv_build_cheaply target kind)
  if(ORV_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${ORV_UNITY_BATCH})
  endif()
  if(ORV_PCH)
    if(kind STREQUAL "TESTS")
      target_precompile_headers(${target} REUSE_FROM orv_pch_tests)
    elseif(kind STREQUAL "QT")
      orv_qt_precompiled_headers()
      target_precompile_headers(${target} REUSE_FROM orv_pch_qt)
    elseif(NOT kind STREQUAL "NONE")
      target_precompile_headers(${target} REUSE_FROM orv_pch_std)
    endif()
  endif()
endfunction()

# The LLVM linker, where it is installed, links the large sanitized test
# executables about three times faster than the default one.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld ORV_HAS_LLD)
if(ORV_HAS_LLD)
  add_link_options(-fuse-ld=lld)
endif()
