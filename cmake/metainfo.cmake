# Writes a program's AppStream metadata from its template in packaging/.
# Run as a script, at build time and by the package check:
#
#   cmake -DTEMPLATE=... -DOUTPUT=... -DCHANGELOG=... [-DSCREENSHOT_URL=...] -P metainfo.cmake
#
# @releases@ becomes one <release> for each entry of the Debian changelog,
# newest first, with its date and its items, so the two never disagree.
# @screenshot_url@ is the https address under which the project publishes
# the pictures of docs/. AppStream takes screenshots only as web addresses,
# and the project has none yet: without SCREENSHOT_URL the template's
# <screenshots> are left out rather than pointed at an address that serves
# nothing.
foreach(required TEMPLATE OUTPUT CHANGELOG)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "metainfo.cmake: ${required} is not given")
  endif()
endforeach()

set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)

function(xml_escape text out_var)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  set(${out_var} "${text}" PARENT_SCOPE)
endfunction()

# The changelog as a list of lines; its semicolons (the header's "unstable;
# urgency") stand in as a control character while it is a CMake list.
string(ASCII 1 semicolon)
file(READ ${CHANGELOG} changelog)
string(REPLACE ";" "${semicolon}" changelog "${changelog}")
string(REPLACE "\n" ";" lines "${changelog}")

set(releases "")
set(items "")
set(item "")
set(version "")
foreach(line IN LISTS lines)
  string(REPLACE "${semicolon}" ";" line "${line}")
  if(line MATCHES "^veskarod \\(([^)]+)\\) ")
    set(version "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^  \\* (.*)")
    if(NOT item STREQUAL "")
      list(APPEND items "${item}")
    endif()
    set(item "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^    +(.*)" AND NOT item STREQUAL "")
    string(APPEND item " ${CMAKE_MATCH_1}")
  elseif(line MATCHES "^ -- .*>  [A-Za-z]+, ([0-9]+) ([A-Za-z]+) ([0-9]+) ")
    set(day "${CMAKE_MATCH_1}")
    set(year "${CMAKE_MATCH_3}")
    list(FIND months "${CMAKE_MATCH_2}" month)
    if(version STREQUAL "" OR month EQUAL -1)
      message(FATAL_ERROR "${CHANGELOG}: cannot read the entry signed \"${line}\"")
    endif()
    math(EXPR month "${month} + 1")
    foreach(part day month)
      if(${part} LESS 10)
        set(${part} "0${${part}}")
      endif()
    endforeach()
    if(NOT item STREQUAL "")
      list(APPEND items "${item}")
    endif()
    string(APPEND releases "    <release version=\"${version}\" date=\"${year}-${month}-${day}\">\n"
                           "      <description>\n        <ul>\n")
    foreach(entry IN LISTS items)
      xml_escape("${entry}" entry)
      string(APPEND releases "          <li>${entry}</li>\n")
    endforeach()
    string(APPEND releases "        </ul>\n      </description>\n    </release>\n")
    set(items "")
    set(item "")
    set(version "")
  endif()
endforeach()
if(releases STREQUAL "")
  message(FATAL_ERROR "${CHANGELOG}: no signed entry")
endif()
string(REGEX REPLACE "\n$" "" releases "${releases}")

file(READ ${TEMPLATE} metainfo)
if(NOT DEFINED SCREENSHOT_URL OR SCREENSHOT_URL STREQUAL "")
  string(REGEX REPLACE "  <screenshots>.*</screenshots>\n" "" metainfo "${metainfo}")
elseif(NOT SCREENSHOT_URL MATCHES "^https://")
  message(FATAL_ERROR "the screenshots' address is not an https address: ${SCREENSHOT_URL}")
else()
  string(REGEX REPLACE "/+$" "" screenshot_url "${SCREENSHOT_URL}")
endif()
string(CONFIGURE "${metainfo}" metainfo @ONLY)
file(WRITE ${OUTPUT} "${metainfo}")
