# Runs after a test program is linked (tests/CMakeLists.txt, qjp_test): lists the program's GoogleTest cases once
# and writes the CTest file that runs them. CTest reads that file each time it loads the tests; the program is not
# started for it again.
#
# A program start and exit under the sanitizers costs about a CPU-second, so the cases run in groups: one CTest
# test per GoogleTest suite, named by the suite and run with --gtest_filter=Suite.*; a suite of more than
# GROUP_SIZE cases is cut into parts of at most GROUP_SIZE cases (Suite#1, Suite#2, ...); neighbouring suites of
# a few cases share one (SuiteA+SuiteB+SuiteC). The cases that match one of the ALONE patterns keep a process
# and a CTest test of their own, named by the case (Suite.Case): kill campaigns that start children, tests of
# process-wide state.
#
# With QJP_EACH_CASE=1 in the environment of CTest every case is a CTest test of its own (Suite.Case), so that
# `QJP_EACH_CASE=1 ctest -R Suite.Case` runs one case alone.
#
# Every CTest test runs the program through RUNNER (tests/run-every-case) with the number of cases its filter
# names: it fails unless the program ran every one of them to the end of GoogleTest's run. A disabled case
# (DISABLED_) runs in no group: GoogleTest leaves it out of every run unless it is asked for by name with
# --gtest_also_run_disabled_tests, as a parent test starts its child.
#
#   cmake -D PROGRAM=<program file> -D ALONE=<GoogleTest patterns, ':' between them> -D GROUP_SIZE=<n>
#         -D RUNNER=<tests/run-every-case> -D OUT=<CTest file> -P TestGroups.cmake

foreach(var PROGRAM GROUP_SIZE RUNNER OUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "TestGroups.cmake: ${var} is not given")
  endif()
endforeach()

execute_process(COMMAND "${PROGRAM}" --gtest_list_tests
                OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE rc TIMEOUT 60)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${rc}):\n${listing}\n${errors}")
endif()

# The listing's comments (the values of parameterised cases) may hold any character: only the first word of a
# line counts, and list-breaking characters are taken out before the text is split into lines.
string(REPLACE ";" " " listing "${listing}")
string(REPLACE "[" " " listing "${listing}")
string(REPLACE "]" " " listing "${listing}")
string(REPLACE "\\" " " listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")

set(suites)
set(suite)
foreach(line IN LISTS lines)
  if(line MATCHES "^  ([^ ]+)")
    # A suite's name is compared as a text: a suite named No, Off or N is a suite too.
    if(NOT "${suite}" STREQUAL "")
      list(APPEND cases_${suite_id} "${CMAKE_MATCH_1}")
    endif()
  elseif(line MATCHES "^([^ ]+)\\.( |$)")
    set(suite "${CMAKE_MATCH_1}")
    list(LENGTH suites suite_id)
    list(APPEND suites "${suite}")
    set(cases_${suite_id})
  endif()
endforeach()

# The ALONE patterns as regular expressions: GoogleTest's '*' and '?' wildcards, everything else literal.
string(REPLACE ":" ";" alone_patterns "${ALONE}")
set(alone_regexes)
foreach(pattern IN LISTS alone_patterns)
  if(pattern STREQUAL "")
    continue()
  endif()
  string(REGEX REPLACE "([.+^$()|\\\\])" "\\\\\\1" regex "${pattern}")
  string(REPLACE "*" ".*" regex "${regex}")
  string(REPLACE "?" "." regex "${regex}")
  list(APPEND alone_regexes "^${regex}$")
endforeach()

function(is_alone name out)
  foreach(regex IN LISTS alone_regexes)
    if(name MATCHES "${regex}")
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

# A CTest test of the program with the filter given, which names `cases` cases. The COST, the number of cases,
# puts the biggest groups first on a run without CTest's timings of an earlier one; the cases alone, kill
# campaigns that take as long as a big group, count as GROUP_SIZE. A case of its own that GTEST_SKIP skips is
# reported as not run; in a group it counts as passed.
set(each "")
set(grouped "")
macro(add_one var name filter cases cost)
  string(APPEND ${var}
    "  add_test([==[${name}]==] sh [==[${RUNNER}]==] ${cases} [==[${PROGRAM}]==] [==[--gtest_filter=${filter}]==])\n"
    "  set_tests_properties([==[${name}]==] PROPERTIES COST ${cost}")
  if("${name}" STREQUAL "${filter}")
    string(APPEND ${var} " SKIP_REGULAR_EXPRESSION [==[\\[  SKIPPED \\]]==]")
  endif()
  string(APPEND ${var} ")\n")
endmacro()

# The filter that runs BASE without the cases of the list LEFT_OUT (those that run alone).
function(filter_without out base left_out)
  if(NOT "${left_out}" STREQUAL "")
    list(JOIN left_out ":" minus)
    string(APPEND base "-${minus}")
  endif()
  set(${out} "${base}" PARENT_SCOPE)
endfunction()

# Suites of fewer than PACK_BELOW cases share a process with their neighbours in the listing (mostly suites of
# the same source file): the CTest test is named by the suites it runs, joined by '+', up to PACK_NAME characters.
set(PACK_BELOW 5)
set(PACK_NAME 100)
set(pack_name "")
set(pack_filters)
set(pack_left_out)
set(pack_size 0)
macro(flush_pack)
  if(pack_size GREATER 0)
    list(JOIN pack_filters ":" filter)
    filter_without(filter "${filter}" "${pack_left_out}")
    add_one(grouped "${pack_name}" "${filter}" ${pack_size} ${pack_size})
  endif()
  set(pack_name "")
  set(pack_filters)
  set(pack_left_out)
  set(pack_size 0)
endmacro()

set(count 0)
set(index 0)
foreach(suite IN LISTS suites)
  set(group)
  set(left_out)
  foreach(case IN LISTS cases_${index})
    set(name "${suite}.${case}")
    add_one(each "${name}" "${name}" 1 1)
    math(EXPR count "${count} + 1")
    if(name MATCHES "^DISABLED_|/DISABLED_|\\.DISABLED_")
      # GoogleTest leaves it out of every run but lists it: asked for by name, it is reported as disabled.
      string(APPEND each "  set_tests_properties([==[${name}]==] PROPERTIES DISABLED TRUE)\n")
      continue()
    endif()
    is_alone("${name}" alone)
    if(alone)
      add_one(grouped "${name}" "${name}" 1 ${GROUP_SIZE})
      list(APPEND left_out "${name}")
    else()
      list(APPEND group "${name}")
    endif()
  endforeach()
  math(EXPR index "${index} + 1")
  list(LENGTH group size)
  if(size EQUAL 0)
    continue()
  endif()
  if(size LESS PACK_BELOW)
    string(LENGTH "${pack_name}+${suite}" name_length)
    math(EXPR packed "${pack_size} + ${size}")
    if(name_length GREATER PACK_NAME OR packed GREATER GROUP_SIZE)
      flush_pack()
    endif()
    if(pack_name STREQUAL "")
      set(pack_name "${suite}")
    else()
      string(APPEND pack_name "+${suite}")
    endif()
    list(APPEND pack_filters "${suite}.*")
    list(APPEND pack_left_out ${left_out})
    math(EXPR pack_size "${pack_size} + ${size}")
  elseif(size GREATER GROUP_SIZE)
    # Parts of even size, none empty.
    math(EXPR parts "(${size} + ${GROUP_SIZE} - 1) / ${GROUP_SIZE}")
    math(EXPR per_part "(${size} + ${parts} - 1) / ${parts}")
    math(EXPR parts "(${size} + ${per_part} - 1) / ${per_part}")
    foreach(part RANGE 1 ${parts})
      math(EXPR first "(${part} - 1) * ${per_part}")
      list(SUBLIST group ${first} ${per_part} members)
      list(LENGTH members n)
      list(JOIN members ":" filter)
      add_one(grouped "${suite}#${part}" "${filter}" ${n} ${n})
    endforeach()
  else()
    filter_without(filter "${suite}.*" "${left_out}")
    add_one(grouped "${suite}" "${filter}" ${size} ${size})
  endif()
endforeach()
flush_pack()

file(WRITE "${OUT}"
  "# Written by tests/TestGroups.cmake from `${PROGRAM} --gtest_list_tests`: ${count} cases.\n"
  "if(\"\$ENV{QJP_EACH_CASE}\")\n${each}else()\n${grouped}endif()\n")
