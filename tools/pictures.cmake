# pictures.cmake -- converts data/pictures/NAME.png to OUT/NAME.sqz for every
# picture and figure frame of the game; a missing PNG gets a stand-in
# (deportment-pack's summary lists them).
#
#   cmake -DSQZ=deportment-sqz -DSOURCE=data/pictures -DOUT=game -P this

set(FULL title border1 border2 border3 border4)
set(PLACES blank place1 place2 place3 place4)
set(FIGURES lady guy man bos girl)

function(picture name kind label)
    set(png ${SOURCE}/${name}.png)
    if(EXISTS ${png})
        set(args encode ${png} ${OUT}/${name}.sqz)
        # A side file NAME.cfg may say more; these are the places.
        if(kind STREQUAL "figure")
            list(APPEND args --figure)
        elseif(kind STREQUAL "place")
            list(APPEND args --column 18 --row 16)
        endif()
    else()
        set(args stand-in ${kind} ${OUT}/${name}.sqz --label ${label})
    endif()
    execute_process(COMMAND ${SQZ} ${args} RESULT_VARIABLE rc
                    OUTPUT_QUIET)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "deportment-sqz ${args} failed")
    endif()
endfunction()

file(MAKE_DIRECTORY ${OUT})
foreach(name ${FULL})
    picture(${name} full ${name})
endforeach()
foreach(name ${PLACES})
    picture(${name} place ${name})
endforeach()
foreach(figure ${FIGURES})
    foreach(frame 0 1 2)
        picture(${figure}${frame} figure ${frame})
    endforeach()
endforeach()
