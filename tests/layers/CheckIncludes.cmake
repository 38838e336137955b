# The include rule's other half: a layer's include path shows only the layers below it, but a
# quoted include is looked for next to the including file first, so "../form/WindowDesign.h" in
# logo/ would build. This script refuses every include that climbs out of its folder: a path
# with a ".." part, an absolute path, or one written with backslashes. Headers are included as
# "FOLDER/Name.h", or by a plain name next to the file.
#
# Usage: cmake -DROOT=<source tree> -P CheckIncludes.cmake
# Every top-level folder of ROOT with a CMakeLists.txt is read (the layers, the windows, the
# command line, tests, benchmarks, fuzz targets), so a build folder is not. Lists each refused
# include and fails when there is one.
if(NOT ROOT)
    message(FATAL_ERROR "CheckIncludes.cmake: ROOT is not set")
endif()

file(GLOB folders LIST_DIRECTORIES true RELATIVE ${ROOT} ${ROOT}/*)
set(refused "")
foreach(folder IN LISTS folders)
    if(NOT IS_DIRECTORY ${ROOT}/${folder} OR NOT EXISTS ${ROOT}/${folder}/CMakeLists.txt)
        continue()
    endif()
    file(GLOB_RECURSE sources RELATIVE ${ROOT}
         ${ROOT}/${folder}/*.cpp ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.in)
    foreach(source IN LISTS sources)
        file(STRINGS ${ROOT}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
        foreach(line IN LISTS includes)
            if(NOT line MATCHES "#[ \t]*include[ \t]*[\"<]([^\">]*)[\">]")
                continue()
            endif()
            set(path "${CMAKE_MATCH_1}")
            if(path MATCHES "(^|/)\\.\\.(/|$)" OR path MATCHES "^/" OR path MATCHES "^[A-Za-z]:"
               OR path MATCHES "\\\\")
                string(APPEND refused "  ${source}: ${line}\n")
            endif()
        endforeach()
    endforeach()
endforeach()

if(refused)
    message(FATAL_ERROR "includes that climb out of their folder (include a layer's header as "
                        "\"FOLDER/Name.h\"):\n${refused}")
endif()
message(STATUS "no include climbs out of its folder")
