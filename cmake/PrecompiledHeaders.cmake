# Precompiled headers shared by the libraries and programs that show windows: a good part of the compile time of
# such a file goes into reading Qt Widgets, the standard library and GoogleTest again. Two headers are compiled
# once each - the standard library with Qt Widgets, and the same with GoogleTest for the test programs - and
# every target of the build that links Qt reuses the one that fits it. The targets without Qt (the engines and
# their tests) compile as quickly without: their time goes into code generation, and loading a header of
# 100 MB costs them more than it saves. This file also holds qjp_links, which the tests' CMake files use.
#
# A precompiled header is only used by a file compiled with the same options (the position-independent code
# that Qt asks for included), hence one per kind. The headers are included before each file's own includes,
# so no file may depend on a macro defined before its first include changing what these headers declare.
# In a target that links Qt every file sees Qt's keyword macros (signals, slots, emit): no name of ours may be one
# of them. <filesystem> stays out: it declares std::quoted, which an unqualified call of our own quoted() on a string
# would then meet. -DQJP_PCH=ON builds with them.

# Off by default since the unity build: a batch reads the headers once already, and loading the header of 100 MB
# into every batch cost more than it saved (the suite's sanitizer build: 33.1 CPU-minutes without, 34.8 with).
option(QJP_PCH "Compile the common headers once and share them between the targets" OFF)

set(QJP_PCH_STD
  <algorithm> <array> <cmath> <cstdint> <cstdio> <cstdlib> <cstring> <fstream> <functional> <map>
  <memory> <optional> <set> <sstream> <stdexcept> <string> <string_view> <unordered_map> <utility> <variant>
  <vector>)
set(QJP_PCH_QT
  <QAbstractButton> <QAction> <QApplication> <QCheckBox> <QDialog> <QFrame> <QGridLayout> <QGroupBox>
  <QHBoxLayout> <QHeaderView> <QKeyEvent> <QLabel> <QLineEdit> <QMenu> <QMessageBox> <QPainter> <QPushButton>
  <QString> <QTabBar> <QTimer> <QToolButton> <QTreeView> <QVBoxLayout> <QWidget>)
set(QJP_PCH_TEST <gtest/gtest.h>)

# qjp_links(<target> <library> <out>): whether <target> links <library>, directly or through the libraries it
# links.
function(qjp_links target library out)
  set(seen)
  set(queue ${target})
  set(found FALSE)
  while(queue AND NOT found)
    list(POP_FRONT queue t)
    if(t IN_LIST seen OR NOT TARGET ${t})
      continue()
    endif()
    list(APPEND seen ${t})
    get_target_property(aliased ${t} ALIASED_TARGET)
    if(aliased)
      set(t ${aliased})
    endif()
    if(t STREQUAL library)
      set(found TRUE)
      break()
    endif()
    get_target_property(type ${t} TYPE)
    set(libs)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(direct ${t} LINK_LIBRARIES)
      if(direct)
        list(APPEND libs ${direct})
      endif()
    endif()
    get_target_property(iface ${t} INTERFACE_LINK_LIBRARIES)
    if(iface)
      list(APPEND libs ${iface})
    endif()
    foreach(l ${libs})
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" l "${l}")
      if(NOT l MATCHES "^\\$<" AND TARGET ${l})
        list(APPEND queue ${l})
      endif()
    endforeach()
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# The donors: empty libraries whose only work is their precompiled header.
function(qjp_pch_donor name)
  cmake_parse_arguments(D "" "" "HEADERS;LIBS" ${ARGN})
  set(source ${CMAKE_BINARY_DIR}/pch/${name}.cpp)
  if(NOT EXISTS ${source})
    file(WRITE ${source} "// The donor of a precompiled header shared by the build's targets.\n")
  endif()
  add_library(${name} STATIC ${source})
  target_link_libraries(${name} PRIVATE ${D_LIBS})
  list(TRANSFORM D_HEADERS PREPEND "$<$<COMPILE_LANGUAGE:CXX>:")
  list(TRANSFORM D_HEADERS APPEND ">")
  target_precompile_headers(${name} PRIVATE ${D_HEADERS})
endfunction()

# qjp_share_precompiled_headers(<folders...>): every C++ library and program that links Qt under the folders (and
# their subfolders) reuses the donor that fits it.
function(qjp_share_precompiled_headers)
  if(NOT QJP_PCH)
    return()
  endif()
  qjp_pch_donor(qjp_pch_qt HEADERS ${QJP_PCH_STD} ${QJP_PCH_QT} LIBS Qt6::Widgets)
  if(TARGET GTest::gtest)
    qjp_pch_donor(qjp_pch_qt_test HEADERS ${QJP_PCH_STD} ${QJP_PCH_QT} ${QJP_PCH_TEST} LIBS Qt6::Widgets GTest::gtest)
    # Compiled as the tests' own code is (tests/CMakeLists.txt): a header made at another optimisation is not used.
    target_compile_options(qjp_pch_qt_test PRIVATE ${QJP_TEST_OPTIMIZATION})
  endif()
  foreach(folder ${ARGN})
    qjp_pch_apply(${folder})
  endforeach()
endfunction()

function(qjp_pch_apply dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(t ${targets})
    get_target_property(type ${t} TYPE)
    if(t MATCHES "^qjp_pch_" OR NOT type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    get_target_property(sources ${t} SOURCES)
    if(NOT sources MATCHES "\\.cpp")
      continue()
    endif()
    qjp_links(${t} Qt6::Core qt)
    if(NOT qt)
      continue()
    endif()
    qjp_links(${t} GTest::gtest test)
    if(test)
      set(donor qjp_pch_qt_test)
    else()
      set(donor qjp_pch_qt)
    endif()
    if(TARGET ${donor})
      target_precompile_headers(${t} REUSE_FROM ${donor})
    endif()
  endforeach()
  foreach(d ${subdirs})
    qjp_pch_apply(${d})
  endforeach()
endfunction()
