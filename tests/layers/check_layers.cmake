# Builds the two layer probes: the one that includes downwards must build, the
# one that includes upwards must fail for want of the header.
#   cmake -DBUILD_DIR=<build tree> -P check_layers.cmake
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target qor_layer_probe_right_way
                RESULT_VARIABLE right_result OUTPUT_VARIABLE right_out ERROR_VARIABLE right_out)
if(NOT right_result EQUAL 0)
  message(FATAL_ERROR "The right-way probe did not build:\n${right_out}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target qor_layer_probe_wrong_way
                RESULT_VARIABLE wrong_result OUTPUT_VARIABLE wrong_out ERROR_VARIABLE wrong_out)
if(wrong_result EQUAL 0)
  message(FATAL_ERROR "The engine could include a world header:\n${wrong_out}")
endif()
if(NOT wrong_out MATCHES "world/qor_rooms.h: No such file")
  message(FATAL_ERROR "The wrong-way probe failed, but not for the missing header:\n${wrong_out}")
endif()
message(STATUS "A wrong-way include fails to build; a right-way one builds.")
