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

# What ships: besides the defaults, no Qt keyword macros (they clash with other libraries' names) and no
# implicit conversions from 8-bit text, so every text says which encoding it is in.
function(vexil_product_target target)
  vexil_target_defaults(${target})
  target_compile_definitions(${target} PRIVATE QT_NO_KEYWORDS QT_NO_CAST_FROM_ASCII)
endfunction()
