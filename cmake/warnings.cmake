# The warnings of our own code; third-party headers come in as system headers.
# They are errors only where VESKAROD_WERROR asks for it, so a build with
# another compiler or build type, which may warn in new places, still builds.
function(veskarod_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion
    -Wnon-virtual-dtor -Woverloaded-virtual -Wold-style-cast)
  if(VESKAROD_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
