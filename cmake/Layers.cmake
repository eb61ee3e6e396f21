# One static library per layer, made of every source under its folder.
# Includes are rooted at the repository ("quorvane/util/QvColor.h").
function(qv_layer target dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
  if(NOT srcs)
    set(stub "${CMAKE_BINARY_DIR}/generated/${target}_empty.cpp")
    file(WRITE "${stub}" "// ${target} has no sources yet\n")
    set(srcs "${stub}")
  endif()
  add_library(${target} STATIC ${srcs})
  target_include_directories(${target} PUBLIC "${CMAKE_SOURCE_DIR}")
endfunction()
