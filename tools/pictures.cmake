# pictures.cmake -- converts data/pictures/NAME.png to OUT/NAME.sqz for every
# picture and figure frame of the game; a missing PNG gets a stand-in
# (deportment-pack's summary lists them).
#
#   cmake -DSQZ=deportment-sqz -DSOURCE=data/pictures -DOUT=game -P this

set(FULL title border1 border2 border3 border4)
set(PLACES blank place1 place2 place3 place4)
set(FIGURES lady guy man bos girl)

# Builds picture name of kind (full, place or figure); sets drawn_size to
# its size, "WxH", when it is drawn from a PNG, to "" for a stand-in.
function(picture name kind label)
    set(png ${SOURCE}/${name}.png)
    if(EXISTS ${png})
        # The kind gives the size and the place; a side file NAME.cfg may
        # say more.
        set(args encode ${png} ${OUT}/${name}.sqz --${kind})
    else()
        set(args stand-in ${kind} ${OUT}/${name}.sqz --label ${label})
    endif()
    execute_process(COMMAND ${SQZ} ${args} RESULT_VARIABLE rc
                    OUTPUT_VARIABLE out)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "${name}.sqz is not built")
    endif()
    set(drawn_size "" PARENT_SCOPE)
    if(EXISTS ${png} AND out MATCHES ": ([0-9]+x[0-9]+) pixels")
        set(drawn_size ${CMAKE_MATCH_1} PARENT_SCOPE)
    endif()
endfunction()

file(MAKE_DIRECTORY ${OUT})
foreach(name ${FULL})
    picture(${name} full ${name})
endforeach()
foreach(name ${PLACES})
    picture(${name} place ${name})
endforeach()
# Each frame of a figure is drawn over the one before: the frames drawn
# are all of one size, or a larger one would still show round a smaller.
foreach(figure ${FIGURES})
    set(first "")
    foreach(frame 0 1 2)
        picture(${figure}${frame} figure ${frame})
        if(drawn_size AND NOT first)
            set(first ${figure}${frame})
            set(first_size ${drawn_size})
        elseif(drawn_size AND NOT drawn_size STREQUAL first_size)
            message(NOTICE "${SOURCE}/${figure}${frame}.png: "
                "${figure}${frame} is ${drawn_size} pixels and ${first} "
                "${first_size}; the frames of a figure are all of one size")
            message(FATAL_ERROR "${figure}${frame}.sqz is not built")
        endif()
    endforeach()
endforeach()
