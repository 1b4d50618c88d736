# Nothing ever interposes one of the game's own shared libraries (preloads a
# replacement for one of their functions), so each binds the calls inside it
# to itself: the compiler may inline a library's small functions into each
# other, and a call from one of its source files to another skips the PLT.
# On levels with few bodies the engine's per-frame calls are a measurable
# part of a step (docs/performance.md). The browser build links statically.
function(rookwarden_bind_calls_locally target)
  if(NOT EMSCRIPTEN)
    target_compile_options(${target} PRIVATE -fno-semantic-interposition)
    target_link_options(${target} PRIVATE -Wl,-Bsymbolic-functions)
  endif()
endfunction()
