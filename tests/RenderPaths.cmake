# Tests of what draws the players' pictures run in both render paths. As registered, NAME runs
# with the render the program chooses, which under Xvfb (OpenGL on the CPU) is mpv's software
# render; NAME_gl (label gl-render) forces the OpenGL render. Set further properties on both.
include_guard(GLOBAL)

function(quorlin_add_test_in_both_renders name)
  add_test(NAME ${name} ${ARGN})
  add_test(NAME ${name}_gl ${ARGN})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT_MODIFICATION "QUORLIN_MPV_RENDER=unset:")
  set_tests_properties(${name}_gl PROPERTIES
    ENVIRONMENT_MODIFICATION "QUORLIN_MPV_RENDER=set:gl" LABELS gl-render)
endfunction()
