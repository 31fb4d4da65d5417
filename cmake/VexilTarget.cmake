# Settings every target of ours shares: strict warnings, coroutines, the flavour.
function(vexil_target_defaults target)
  target_compile_options(${target} PRIVATE
    $<$<CXX_COMPILER_ID:GNU,Clang>:-Wall -Wextra -Werror>
    $<$<CXX_COMPILER_ID:MSVC>:/W4 /WX>)
  if(VEXIL_FLAVOR STREQUAL "production")
    target_compile_definitions(${target} PRIVATE VEXIL_FLAVOR_PRODUCTION)
  endif()
  qcoro_enable_coroutines()
endfunction()
