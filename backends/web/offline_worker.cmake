# offline_worker.cmake -- writes the page's service worker into the page
# folder: each file it names by "@sha256:NAME@" gets the SHA-256 of
# PAGE/NAME, and "@version@" a hash of the worker's own code and all the
# files', so that any change makes a new version. The worker is written
# only when it changes.
#   cmake -DTEMPLATE=service-worker.js -DPAGE=folder -P offline_worker.cmake

cmake_minimum_required(VERSION 3.25)

file(READ ${TEMPLATE} worker)
string(SHA256 code "${worker}")
set(all "${code}\n")
string(REGEX MATCHALL "@sha256:[A-Za-z0-9._-]+@" names "${worker}")
foreach(mark IN LISTS names)
    string(REGEX REPLACE "^@sha256:(.*)@$" "\\1" name "${mark}")
    if(NOT EXISTS ${PAGE}/${name})
        message(FATAL_ERROR "${PAGE}/${name}: the service worker keeps it, "
                            "but the page has no such file")
    endif()
    file(SHA256 ${PAGE}/${name} hash)
    string(REPLACE "${mark}" "${hash}" worker "${worker}")
    string(APPEND all "${name} ${hash}\n")
endforeach()
string(SHA256 version "${all}")
string(SUBSTRING ${version} 0 16 version)
string(REPLACE "@version@" "${version}" worker "${worker}")

set(out ${PAGE}/service-worker.js)
if(EXISTS ${out})
    file(READ ${out} old)
    if(old STREQUAL worker)
        return()
    endif()
endif()
file(WRITE ${out} "${worker}")
